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

// Rewrites every extends clause of the environment to the fully qualified
// path of its base class, or to an error path that a later lookup through
// the clause reports; frames then list their clauses in declaration order.
// A clause that cannot be qualified at all ends with an internal failure.
NFSCodeEnv::env qualify(const NFSCodeEnv::env& e);

// Connects every class-extends class to the inherited class it extends
// (message 162 when there is none) and attaches the redeclared elements of
// each class to the extends clauses through which they are inherited
// (message 228 when none is, then an internal failure).
NFSCodeEnv::env update(const NFSCodeEnv::env& e);

// The error path "$E".code.part."$bc".baseClass.
Absyn::path makeExtendsError(const std::string& code, const Absyn::path& part, const Absyn::path& baseClass);

// (base-class path, part path) of the part of an error path behind its code.
std::pair<Absyn::path, Absyn::path> splitExtendsErrorPath(const Absyn::path& p);
// Reports the error that the path encodes; false when it was not reported.
bool printExtendsError(const Absyn::path& errorPath, const NFSCodeEnv::env& e, const Absyn::info& info);
bool printExtendsError2(const std::string& code, const Absyn::path& baseClass, const Absyn::path& part,
                        const NFSCodeEnv::env& e, const Absyn::info& info);
bool printInheritedExtendsError(const std::string& name, const List<NFSCodeEnv::extends>& entries,
                                const NFSCodeEnv::env& e);

}  // namespace NFEnvExtends
