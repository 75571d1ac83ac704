#pragma once
// NFEnvExtends: the extends-error paths that extends qualification leaves in
// place of a base class it could not resolve ("$E", code, part, "$bc",
// base class), and their messages.

#include <optional>
#include <string>
#include <utility>

#include "Front/NFSCodeEnv.h"

namespace NFEnvExtends {

// The codes of an extends error; "$3" is never produced.
inline const std::string code1 = "$1";
inline const std::string code2 = "$2";
inline const std::string code3 = "$3";
inline const std::string code4 = "$4";
inline const std::string code5 = "$5";

// (base-class path, part path) of the part of an error path behind its code.
std::pair<Absyn::path, Absyn::path> splitExtendsErrorPath(const Absyn::path& p);
// Reports the error that the path encodes; false when it was not reported.
bool printExtendsError(const Absyn::path& errorPath, const NFSCodeEnv::env& e, const Absyn::info& info);
bool printExtendsError2(const std::string& code, const Absyn::path& baseClass, const Absyn::path& part,
                        const NFSCodeEnv::env& e, const Absyn::info& info);
bool printInheritedExtendsError(const std::string& name, const List<NFSCodeEnv::extends>& entries,
                                const NFSCodeEnv::env& e);

}  // namespace NFEnvExtends
