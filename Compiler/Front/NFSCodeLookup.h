#pragma once
// NFSCodeLookup: name lookup in the simplified-code environment. A lookup
// that finds nothing gives no value (the caller tries its next alternative);
// messages come only from the lookups that are asked to report.

#include <optional>
#include <string>

#include "Back/ErrorTypes.h"
#include "Front/NFSCodeEnv.h"
#include "Front/NFSCodeFlattenRedeclare.h"

namespace NFSCodeLookup {

using NFSCodeEnv::env;
using NFSCodeEnv::item;

// The item found, the path under which it was reached, and the environment
// of the scope that holds it.
struct lookupResult {
  item i;
  Absyn::path path;
  env e;
};

// The result of searching one scope: found, or (no value inside) a name the
// scope binds but cannot resolve, which ends the outward search.
struct scopeResult {
  std::optional<lookupResult> found;
};

using redeclareStrategy = NFSCodeFlattenRedeclare::redeclareStrategy;

// ---- built-in names ------------------------------------------------------------
std::optional<item> lookupBuiltinType(bool clock, const std::string& name);
std::optional<lookupResult> lookupBuiltinName(bool clock, const Absyn::path& name);
// The StateSelect enumeration's one-frame environment.
const env& stateSelectEnv();
// A new type class of that name with an empty body.
SCode::element makeDummyMetaType(const std::string& name);
// The absent item (the marker) or a class item of class type BUILTIN.
bool checkBuiltinItem(const std::optional<item>& i);

// ---- one scope -------------------------------------------------------------------
std::optional<std::pair<item, env>> lookupInClass(const std::string& name, const env& e);
std::optional<std::pair<item, env>> resolveAlias(const item& i, const env& e);
std::optional<scopeResult> lookupInLocalScope(const std::string& name, const env& e, const List<std::string>& visited);
std::optional<scopeResult> lookupInBaseClasses(const std::string& name, const env& e, redeclareStrategy s,
                                               const List<std::string>& visited);
std::optional<scopeResult> lookupInBaseClasses3(const std::string& name, const NFSCodeEnv::extends& x,
                                                const env& searchEnv, const env& e, redeclareStrategy s,
                                                const List<std::string>& visited);
std::optional<scopeResult> lookupInQualifiedImports(const std::string& name, const List<Absyn::import>& imports,
                                                    const env& e);
std::optional<lookupResult> lookupInUnqualifiedImports(const std::string& name, const List<Absyn::import>& imports,
                                                       const env& e);
std::optional<std::pair<item, env>> lookupInheritedName(const std::string& name, const env& e);
std::optional<lookupResult> lookupBaseClassName(const Absyn::path& p, const env& e, const Absyn::info& info);
std::optional<List<Absyn::path>> lookupBaseClasses(const std::string& name, const env& e);
std::optional<lookupResult> lookupClassName(const Absyn::path& p, const env& e, const Absyn::info& info);
std::optional<lookupResult> lookupFullyQualified(const Absyn::path& p, const env& e);
bool checkVisitedScopes(const List<std::string>& visited, const env& e, const Absyn::path& p);
Absyn::path joinPaths(const Absyn::path& a, const Absyn::path& b);
bool frameIsNotEncapsulated(const NFSCodeEnv::frameType& t);

// ---- general lookup ----------------------------------------------------------------
std::optional<lookupResult> lookupName(const Absyn::path& name, const env& e, bool builtin, const Absyn::info& info,
                                       const std::optional<ErrorTypes::message>& msg);
std::optional<lookupResult> lookupNameSilent(const Absyn::path& name, const env& e, const Absyn::info& info);
std::optional<lookupResult> lookupNameSilentNoBuiltin(const Absyn::path& name, const env& e, const Absyn::info& info);
std::optional<lookupResult> lookupSimpleName(const std::string& name, const env& e);
std::optional<scopeResult> lookupSimpleName2(const std::string& name, const env& e, const List<std::string>& visited);
std::optional<lookupResult> lookupNameInItem(const Absyn::path& name, const item& i, const env& e);
std::optional<lookupResult> lookupNameInPackage(const Absyn::path& name, const env& e);
// The item, the type specification with the resolved path, the environment.
struct typeSpecResult {
  item i;
  Absyn::typeSpec typeSpec;
  env e;
};
std::optional<typeSpecResult> lookupTypeSpec(const Absyn::typeSpec& ts, const env& e, const Absyn::info& info);

// The class that a redeclaring class replaces: the first declaration up the
// base classes that is replaceable and no redeclaration itself (messages 41
// and 40 when it is not replaceable or a component).
std::optional<std::pair<item, env>> lookupRedeclaredClassByItem(const item& i, const env& e, const Absyn::info& info);

// ---- component references ----------------------------------------------------------
// The reference with every name resolved (imported names fully qualified)
// and made relative to the scope it stands in; the reference as given when
// it cannot be resolved.
Absyn::componentRef lookupComponentRef(const Absyn::componentRef& cref, const env& e, const Absyn::info& info);
std::optional<Absyn::componentRef> lookupComponentRef2(const Absyn::componentRef& cref, const env& e);
Absyn::componentRef crefStripEnvPrefix(const Absyn::componentRef& cref, const env& e);

// ---- entering scopes by name ------------------------------------------------------------
env enterScope(const env& e, const std::string& name);
std::optional<env> enterScopePath(const env& e, const Absyn::path& p);

// The bound on names nested through base classes and components; a deeper
// chain ends the lookup with an internal failure that names the bound.
inline constexpr int defaultMaxLookupDepth = 20000;
void setMaxLookupDepth(int levels);

// Lookups done since the last reset (tests measure work with it).
std::uint64_t lookupSteps();
void resetLookupSteps();

}  // namespace NFSCodeLookup
