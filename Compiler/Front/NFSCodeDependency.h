#pragma once
// NFSCodeDependency: marks everything a class needs in the simplified-code
// environment (its types, base classes, the names its equations and
// modifiers use, the classes that enclose them) and rebuilds the program
// from the marks, dropping every unused class and constant.
//
// An operation that gives false has failed: the caller tries its next
// alternative; marks already set stay.

#include <optional>
#include <string>
#include <utility>

#include "Back/ErrorTypes.h"
#include "Front/NFSCodeEnv.h"

namespace NFSCodeDependency {

using NFSCodeEnv::env;
using NFSCodeEnv::item;

// Marks what the class needs, then collects the used program and a fresh
// environment for it; none when the class cannot be analysed.
std::optional<std::pair<SCode::program, env>> analyse(const Absyn::path& className, const env& e,
                                                      const SCode::program& program);

bool analyseClass(const Absyn::path& className, const env& e, const Absyn::info& info);
bool checkItemIsClass(const item& i);
bool analyseItem(const item& i, const env& e);
bool analyseItemNoStopOnUsed(const item& i, const env& e);
void markItemAsUsed(const item& i, const env& e);
void markEnvAsUsed(const env& e);
void markAsUsedOnRestriction(const std::string& name, const SCode::restriction& r, const env& e);
bool analyseClassDef(const SCode::classDef& def, const SCode::restriction& r, const env& e, bool inModifierScope,
                     const Absyn::info& info);
item updateItemEnv(const item& i, const SCode::element& cls, const env& e);

// Class lookup that analyses every class or component a qualified name passes.
std::optional<std::pair<item, env>> lookupClass(const Absyn::path& p, const env& e, bool builtin,
                                                const Absyn::info& info, const std::optional<ErrorTypes::message>& msg);

// Succeeds for a class body that is a valid external object (message 169 for
// a malformed one); fails without a message when it is none.
bool isExternalObject(const List<SCode::element>& elements, const env& e, const Absyn::info& info);

void analyseExp(const Absyn::exp& exp, const env& e, const Absyn::info& info);
void analyseEquation(const SCode::equation& eq, const env& e);
void analyseAlgorithm(const SCode::algorithmSection& alg, const env& e);

// Marks the class-extends classes and redeclaring classes whose bases are used.
void analyseClassExtends(const env& e);

// The used program and the environment built for it.
std::optional<std::pair<SCode::program, env>> collectUsedProgram(const env& marked, const SCode::program& program,
                                                                 const Absyn::path& className);

}  // namespace NFSCodeDependency
