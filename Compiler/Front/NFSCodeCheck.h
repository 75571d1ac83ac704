#pragma once
// NFSCodeCheck: the checks of redeclarations and declarations that the
// dependency pass runs: recursive short definitions, duplicate
// redeclarations, the prefixes of redeclared elements and components that
// contain their own class.

#include <string>

#include "Front/NFSCodeEnv.h"

namespace NFSCodeCheck {

using NFSCodeEnv::env;
using NFSCodeEnv::item;

// The type path names the class itself, seen from the scope path.
bool isSelfReference(const std::string& name, const Absyn::path& scope, const Absyn::path& typePath);
// True (message 153 given) when a short class redeclaration defines the
// class through the base class it modifies.
bool checkRedeclareModifier(const NFSCodeEnv::redeclaration& r, const Absyn::path& basePath);
// Fails (false) after the messages of an invalid redeclaration in a modification.
bool checkModifierIfRedeclare(const item& replaced, const SCode::mod_& m, const Absyn::info& info);
bool checkRedeclaredElementPrefix(const item& replaced, const SCode::element& replacement, const Absyn::info& info);
// Fails (message 92 when the declaring class is no function) for a component
// declared inside its own type.
bool checkRecursiveComponentDeclaration(const std::string& name, const Absyn::info& info, const env& typeEnv,
                                        const item& typeItem, const env& compEnv);
bool checkClassExtendsReplaceability(const item& i);

}  // namespace NFSCodeCheck
