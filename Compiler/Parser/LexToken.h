#pragma once
// Text builders of the token printers: the normal form (the token as written)
// and the verbose form (the token's kind with its segment).

#include <string>

#include "Parser/Pos.h"

namespace LexToken {

std::string general(bool offsets, bool verbose, const std::string& shortText, const std::string& longText,
                    const Pos::segment& seg);
std::string symbol(bool offsets, bool verbose, const std::string& shortText, const std::string& longText,
                   const Pos::segment& seg);
std::string vtoken(bool offsets, bool verbose, const std::string& name, const Pos::segment& seg);
std::string keyword(bool offsets, bool verbose, const std::string& word, const Pos::segment& seg);
std::string literal(bool offsets, bool verbose, const std::string& text, const std::string& kindName,
                    const Pos::segment& seg);
std::string string(bool offsets, bool verbose, const std::string& text, const Pos::segment& seg);

}  // namespace LexToken
