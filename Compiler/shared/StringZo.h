#pragma once
// StringZo: the kernel's string operations. Texts are byte strings; lengths
// and offsets count bytes.

#include <cstdint>
#include <string>
#include <string_view>

#include "Util/List.h"

namespace StringZo {

// ---- trimming -------------------------------------------------------------
// White space: space, tab, line feed, form feed, carriage return.
std::string trimLeadingWhitespace(std::string_view s);
std::string trimTrailingWhitespace(std::string_view s);
std::string trimTrailingHorizontalSpace(std::string_view s);

// ---- splitting and joining -----------------------------------------------
// Pieces between separators; one leading separator is skipped and a trailing
// one yields no empty last piece.
List<std::string> split(std::string_view separator, std::string_view s);
std::string append(const List<std::string>& texts);

// ---- replacement templates ------------------------------------------------
// A replacement template that inserts exactly the given text.
std::string escapedReplacement(std::string_view s);

// ---- escapes --------------------------------------------------------------
// Decodes conventional backslash escapes; returns the text unchanged when it
// is not a well-formed literal body. Never fails.
std::string unescaped(std::string_view s);

}  // namespace StringZo
