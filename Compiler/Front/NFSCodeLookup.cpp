#include "Front/NFSCodeLookup.h"

#include <unordered_set>

#include "Back/Error.h"
#include "Back/ErrorUtil.h"
#include "Front/AbsynUtil.h"
#include "Front/Dump.h"
#include "Front/NFEnvExtends.h"
#include "Front/NFSCodeFlattenImports.h"
#include "Front/NFSCodeFlattenRedeclare.h"
#include "Util/AbsynCompare.h"
#include "Util/Flags.h"
#include "Util/MDebug.h"
#include "Util/Failure.h"

namespace NFSCodeLookup {

using namespace NFSCodeEnv;

namespace {

std::uint64_t steps = 0;

// Base classes being searched for a name, by the class's use cell (shared by
// every copy of the class's frame) and the name. A base class reached again
// while it is being searched (cyclic inheritance) holds nothing new.
struct ActiveKey {
  const void* cls;
  std::string name;
  bool operator==(const ActiveKey& o) const { return cls == o.cls && name == o.name; }
};
struct ActiveKeyHash {
  std::size_t operator()(const ActiveKey& k) const {
    return std::hash<const void*>()(k.cls) ^ (std::hash<std::string>()(k.name) * 31);
  }
};
std::unordered_set<ActiveKey, ActiveKeyHash>& activeBases() {
  static std::unordered_set<ActiveKey, ActiveKeyHash> s;
  return s;
}

// Nested lookups through components and base classes. The bound is far
// above what real libraries need; it ends a runaway chain that the cycle
// test cannot see with a clear error instead of a stack overflow.
int maxDepth = defaultMaxLookupDepth;
int depth = 0;
struct DepthGuard {
  DepthGuard() {
    if (++depth > maxDepth) {
      --depth;
      throw InternalFailure("NFSCodeLookup: names nested through more than " + std::to_string(maxDepth) +
                            " base classes and components");
    }
  }
  ~DepthGuard() { --depth; }
};

// ---- the built-in types ----

SCode::element baseTypeClass(const std::string& name, const SCode::restriction& r) {
  SCode::CLASS c = SCode::emptyClass.as<SCode::CLASS>();
  c.name = name;
  c.restriction = r;
  return c;
}

SCode::element attrComponent(const std::string& name, const std::string& type, bool constant) {
  SCode::attributes a{Absyn::arrayDim(), SCode::connectorType::POTENTIAL,
                      constant ? Absyn::variability::CONST : Absyn::variability::VAR, Absyn::direction::BIDIR};
  return SCode::COMPONENT{name,
                          SCode::plainPrefixes,
                          a,
                          Absyn::typeSpec{Absyn::IDENT{type}, {}},
                          SCode::NOMOD{},
                          SCode::emptyComment,
                          std::nullopt,
                          Absyn::dummyInfo()};
}

struct AttrSpec {
  const char* name;
  const char* type;
  int height;
  bool constant;
};

// A frame holding the attributes; given in the pre-order of the tree's
// fixed shape, which inserting them in that order reproduces.
frame typeFrame(const std::string& name, std::initializer_list<AttrSpec> attrs) {
  frame f{name, NORMAL_SCOPE{}, avlTree(), extendsTable{}, importTable{}, nullptr};
  for (const AttrSpec& a : attrs)
    f.clsAndVars =
        avlTreeAddWithHeight(f.clsAndVars, a.name, VAR{attrComponent(a.name, a.type, a.constant), nullptr}, a.height);
  return f;
}

struct Builtins {
  std::vector<std::pair<std::string, item>> types;  // answered by lookupBuiltinType
  item clock;
  env stateSelect;
};

const Builtins& builtins() {
  static const Builtins b = [] {
    Builtins r;
    frame real = typeFrame("Real", {{"nominal", "$RealType", 4, false},
                                    {"max", "$RealType", 3, false},
                                    {"fixed", "$BooleanType", 2, false},
                                    {"displayUnit", "$StringType", 1, false},
                                    {"min", "$RealType", 1, false},
                                    {"start", "$RealType", 3, false},
                                    {"quantity", "$StringType", 1, false},
                                    {"stateSelect", "StateSelect", 2, false},
                                    {"unit", "$StringType", 1, false}});
    frame integer = typeFrame("Integer", {{"quantity", "$StringType", 3, false},
                                          {"max", "$IntegerType", 2, false},
                                          {"fixed", "$BooleanType", 1, false},
                                          {"min", "$IntegerType", 1, false},
                                          {"start", "$IntegerType", 1, false}});
    frame boolean = typeFrame("Boolean", {{"quantity", "$StringType", 2, false},
                                          {"fixed", "$BooleanType", 1, false},
                                          {"start", "$BooleanType", 1, false}});
    frame ternary = typeFrame("__Vantrel_Ternary", {{"quantity", "$StringType", 2, false},
                                                    {"fixed", "$BooleanType", 1, false},
                                                    {"start", "$TernaryType", 1, false}});
    frame string = typeFrame("String", {{"quantity", "$StringType", 2, false}, {"start", "$StringType", 1, false}});
    frame stateSelect = typeFrame("StateSelect", {{"max", "$EnumType", 4, false},
                                                  {"default", "$EnumType", 3, true},
                                                  {"avoid", "$EnumType", 2, true},
                                                  {"always", "$EnumType", 1, true},
                                                  {"fixed", "$BooleanType", 1, false},
                                                  {"never", "$EnumType", 3, true},
                                                  {"min", "$EnumType", 1, false},
                                                  {"quantity", "$StringType", 2, false},
                                                  {"prefer", "$EnumType", 1, true},
                                                  {"start", "$EnumType", 1, false}});
    auto typeClass = [](const std::string& n, const SCode::restriction& res, const SCode::classDef& def,
                        SCode::partial partial) {
      SCode::CLASS c = SCode::emptyClass.as<SCode::CLASS>();
      c.name = n;
      c.restriction = res;
      c.classDef = def;
      c.partial = partial;
      return SCode::element(c);
    };
    SCode::classDef emptyDef = SCode::PARTS{SCode::parts{}};
    for (auto* f : {&real, &integer, &boolean, &ternary, &string})
      r.types.emplace_back(*f->name, CLASS{typeClass(*f->name, SCode::R_TYPE{}, emptyDef, SCode::partial::NOT_PARTIAL),
                                           env{*f}, classType::BASIC_TYPE});
    List<SCode::enum_> lits;
    for (const char* l : {"always", "prefer", "default", "avoid", "never"})
      lits = List<SCode::enum_>::cons(SCode::enum_{l, SCode::emptyComment}, lits);
    r.stateSelect = env{stateSelect};
    r.types.emplace_back("StateSelect", CLASS{typeClass("StateSelect", SCode::R_CLASS{}, SCode::ENUMERATION{lits},
                                                        SCode::partial::NOT_PARTIAL),
                                              r.stateSelect, classType::BASIC_TYPE});
    r.types.emplace_back("ExternalObject",
                         CLASS{typeClass("ExternalObject", SCode::R_CLASS{}, emptyDef, SCode::partial::PARTIAL), env(),
                               classType::BASIC_TYPE});
    r.clock =
        CLASS{typeClass("Clock", SCode::R_CLASS{}, emptyDef, SCode::partial::PARTIAL), env(), classType::BASIC_TYPE};
    std::pair<const char*, SCode::restriction> bases[] = {
        {"$RealType", SCode::R_PREDEFINED_REAL{}},       {"$IntegerType", SCode::R_PREDEFINED_INTEGER{}},
        {"$BooleanType", SCode::R_PREDEFINED_BOOLEAN{}}, {"$TernaryType", SCode::R_PREDEFINED_TERNARY{}},
        {"$StringType", SCode::R_PREDEFINED_STRING{}},   {"$EnumType", SCode::R_PREDEFINED_ENUMERATION{}}};
    for (auto& [n, res] : bases) r.types.emplace_back(n, VAR{baseTypeClass(n, res), nullptr});
    return r;
  }();
  return b;
}

std::optional<scopeResult> found(const item& i, const Absyn::path& p, const env& e) {
  return scopeResult{lookupResult{i, p, e}};
}
std::optional<scopeResult> unresolvable() { return scopeResult{std::nullopt}; }

std::optional<lookupResult> toLookup(const std::optional<scopeResult>& r) {
  if (!r || !r->found) return std::nullopt;
  return r->found;
}

}  // namespace

void setMaxLookupDepth(int levels) { maxDepth = levels; }

std::uint64_t lookupSteps() { return steps; }
void resetLookupSteps() { steps = 0; }

// ---- built-in names ----

std::optional<item> lookupBuiltinType(bool clock, const std::string& name) {
  const Builtins& b = builtins();
  if (name == "Clock") return clock ? std::optional<item>(b.clock) : std::nullopt;
  for (const auto& [n, i] : b.types)
    if (n == name) return i;
  return std::nullopt;
}

const env& stateSelectEnv() { return builtins().stateSelect; }

std::optional<lookupResult> lookupBuiltinName(bool clock, const Absyn::path& name) {
  if (const auto* id = name.get<Absyn::IDENT>()) {
    std::optional<item> i = lookupBuiltinType(clock, id->name);
    if (!i) return std::nullopt;
    return lookupResult{*i, name, env()};
  }
  if (const auto* q = name.get<Absyn::QUALIFIED>(); q && q->name == "StateSelect") {
    const auto* lit = q->path.get<Absyn::IDENT>();
    if (!lit) return std::nullopt;
    std::optional<item> i = avlTreeGet(stateSelectEnv().head().clsAndVars, lit->name);
    if (!i) return std::nullopt;
    return lookupResult{*i, name, stateSelectEnv()};
  }
  return std::nullopt;
}

SCode::element makeDummyMetaType(const std::string& name) {
  SCode::CLASS c = SCode::emptyClass.as<SCode::CLASS>();
  c.name = name;
  c.restriction = SCode::R_TYPE{};
  return c;
}

bool checkBuiltinItem(const std::optional<item>& i) {
  if (!i) return true;
  const auto* c = i->get<CLASS>();
  return c && c->classType == classType::BUILTIN;
}

// ---- one scope ----

std::optional<scopeResult> lookupInBaseClasses3(const std::string& name, const extends& x, const env& searchEnv,
                                                const env& e, redeclareStrategy s, const List<std::string>& visited) {
  const Absyn::path& bc = x.baseClass;
  if (const auto* q = bc.get<Absyn::QUALIFIED>(); q && q->name == "$E") {
    if (NFEnvExtends::printExtendsError(bc, e, x.info)) return unresolvable();
    return std::nullopt;
  }
  std::optional<lookupResult> base = lookupBaseClassName(bc, searchEnv, x.info);
  if (!base) return std::nullopt;
  if (!checkVisitedScopes(visited, searchEnv, base->path)) return std::nullopt;
  item hidden = setImportsInItemHidden(base->i, true);
  auto [ri, re] = NFSCodeFlattenRedeclare::replaceRedeclares(x.redeclareModifiers, hidden, base->e, e, s);
  if (ri && re) {
    // A base class already being searched for this name adds nothing.
    const void* key = nullptr;
    if (const auto* c = ri->get<CLASS>(); c && c->env.size() == 1) key = c->env.head().isUsed.get();
    if (!key) key = ri->identity();
    ActiveKey k{key, name};
    if (!activeBases().insert(k).second) return std::nullopt;
    struct Erase {
      ActiveKey k;
      ~Erase() { activeBases().erase(k); }
    } erase{k};
    std::optional<lookupResult> r = lookupNameInItem(Absyn::IDENT{name}, *ri, *re);
    if (!r) return std::nullopt;
    return scopeResult{r};
  }
  if (!ri && !re) return unresolvable();
  return std::nullopt;
}

std::optional<std::pair<item, env>> lookupInClass(const std::string& name, const env& e) {
  ++steps;
  if (e.empty()) return std::nullopt;
  std::optional<item> i = avlTreeGet(e.head().clsAndVars, name);
  if (!i) return std::nullopt;
  return resolveAlias(*i, e);
}

std::optional<std::pair<item, env>> resolveAlias(const item& i0, const env& e0) {
  item i = i0;
  env e = e0;
  // An alias chain longer than any real one leads back to itself.
  for (int n = 0; n < 10000; ++n) {
    const auto* a = i.get<ALIAS>();
    if (!a) return std::make_pair(i, e);
    if (a->path) {
      std::optional<env> top = getEnvTopScope(e);
      if (!top) return std::nullopt;
      std::optional<env> entered = enterScopePath(*top, *a->path);
      if (!entered) return std::nullopt;
      e = *entered;
    } else if (e.empty()) {
      return std::make_pair(i, e);
    }
    std::optional<item> next = avlTreeGet(e.head().clsAndVars, a->name);
    if (!next) return std::nullopt;
    i = *next;
  }
  throw InternalFailure("NFSCodeLookup.resolveAlias: an alias refers to itself");
}

std::optional<scopeResult> lookupInLocalScope(const std::string& name, const env& e0,
                                              const List<std::string>& visited) {
  env e = e0;
  // Implicit scopes are transparent: the search goes on below them.
  for (;;) {
    if (e.empty()) return std::nullopt;
    if (auto r = lookupInClass(name, e)) return found(r->first, Absyn::IDENT{name}, r->second);
    if (auto r = lookupInBaseClasses(name, e, redeclareStrategy::APPLY_REDECLARES, visited)) return r;
    const importTable& it = e.head().importTable;
    if (!it.hidden) {
      if (auto r = lookupInQualifiedImports(name, it.qualifiedImports, e)) return r;
      if (auto r = lookupInUnqualifiedImports(name, it.unqualifiedImports, e)) return scopeResult{r};
    }
    if (!e.head().frameType.is<IMPLICIT_SCOPE>()) return std::nullopt;
    e = e.tail();
  }
}

std::optional<scopeResult> lookupInBaseClasses(const std::string& name, const env& e, redeclareStrategy s,
                                               const List<std::string>& visited) {
  if (e.empty() || e.head().extendsTable.baseClasses.empty()) return std::nullopt;
  env searchEnv = setImportTableHidden(*removeExtendsFromLocalScope(e), false);
  for (const extends& x : e.head().extendsTable.baseClasses)
    if (auto r = lookupInBaseClasses3(name, x, searchEnv, e, s, visited)) return r;
  return std::nullopt;
}

std::optional<scopeResult> lookupInQualifiedImports(const std::string& name, const List<Absyn::import>& imports,
                                                    const env& e) {
  for (const Absyn::import& imp : imports) {
    const auto* n = imp.get<Absyn::NAMED_IMPORT>();
    if (!n) return std::nullopt;
    if (n->name != name) continue;
    if (auto r = lookupFullyQualified(n->path, e)) return scopeResult{r};
    return unresolvable();
  }
  return std::nullopt;
}

std::optional<lookupResult> lookupInUnqualifiedImports(const std::string& name, const List<Absyn::import>& imports,
                                                       const env& e) {
  for (const Absyn::import& imp : imports) {
    const auto* u = imp.get<Absyn::UNQUAL_IMPORT>();
    if (!u) continue;
    std::optional<lookupResult> pkg = lookupFullyQualified(u->path, e);
    if (!pkg) continue;
    std::optional<lookupResult> r = lookupNameInItem(Absyn::IDENT{name}, pkg->i, pkg->e);
    if (!r) continue;
    return lookupResult{r->i, joinPaths(pkg->path, r->path), r->e};
  }
  return std::nullopt;
}

std::optional<std::pair<item, env>> lookupInheritedName(const std::string& name, const env& e) {
  std::optional<lookupResult> r = toLookup(lookupInBaseClasses(name, e, redeclareStrategy::APPLY_REDECLARES, {}));
  if (!r) return std::nullopt;
  return std::make_pair(r->i, r->e);
}

std::optional<lookupResult> lookupBaseClassName(const Absyn::path& p, const env& e, const Absyn::info& info) {
  if (const auto* q = p.get<Absyn::QUALIFIED>()) {
    if (q->name == "$ce" && q->path.is<Absyn::IDENT>() && !e.empty()) {
      const std::string& n = q->path.as<Absyn::IDENT>().name;
      auto r = lookupInheritedName(n, e.tail());
      if (!r) return std::nullopt;
      return lookupResult{r->first, Absyn::IDENT{n}, r->second};
    }
    if (q->name == "$E") {
      NFEnvExtends::printExtendsError(p, e, info);
      return std::nullopt;
    }
  }
  return lookupName(p, e, true, info, Error::MSG_39);
}

std::optional<List<Absyn::path>> lookupBaseClasses(const std::string& name, const env& e) {
  if (e.empty() || e.head().extendsTable.baseClasses.empty()) return std::nullopt;
  std::vector<Absyn::path> paths;
  for (const extends& x : e.head().extendsTable.baseClasses) {
    std::optional<lookupResult> base = lookupBaseClassName(x.baseClass, e, x.info);
    if (!base) continue;
    item hidden = setImportsInItemHidden(base->i, true);
    if (!lookupNameInItem(Absyn::IDENT{name}, hidden, base->e)) continue;
    paths.push_back(x.baseClass);
  }
  if (paths.empty()) return std::nullopt;
  return List<Absyn::path>::fromVector(std::move(paths));
}

std::optional<lookupResult> lookupClassName(const Absyn::path& p, const env& e, const Absyn::info& info) {
  return lookupName(p, e, true, info, Error::MSG_3);
}

std::optional<lookupResult> lookupFullyQualified(const Absyn::path& p, const env& e) {
  std::optional<env> top = getEnvTopScope(e);
  if (!top) return std::nullopt;
  std::optional<lookupResult> r = lookupNameInPackage(p, *top);
  if (!r) return std::nullopt;
  r->path = AbsynUtil::makeFullyQualified(r->path);
  return r;
}

bool checkVisitedScopes(const List<std::string>& visited, const env& e, const Absyn::path& p) {
  if (visited.empty()) return true;
  std::optional<Absyn::path> envPath = getEnvPath(e);
  if (!envPath) return true;
  Absyn::path stripped = AbsynUtil::makeNotFullyQualified(p);
  if (!AbsynUtil::pathTruePrefixOf(*envPath, stripped)) return true;
  std::optional<Absyn::path> rest = AbsynUtil::pathStripPrefix(*envPath, stripped);
  if (!rest) return true;
  std::vector<std::string> names;
  for (const std::string& n : visited)
    if (!n.empty()) names.push_back(n);
  if (names.empty()) return true;
  Absyn::path v = AbsynUtil::buildPathFromStringList(List<std::string>::fromVector(names));
  return !AbsynUtil::pathPrefixOf(v, *rest);
}

Absyn::path joinPaths(const Absyn::path& a, const Absyn::path& b) {
  if (b.is<Absyn::FULLYQUALIFIED>()) return b;
  if (const auto* fq = a.get<Absyn::FULLYQUALIFIED>()) return AbsynUtil::makeFullyQualified(joinPaths(fq->path, b));
  return AbsynUtil::joinPaths(a, b);
}

bool frameIsNotEncapsulated(const frameType& t) { return !t.is<ENCAPSULATED_SCOPE>(); }

// ---- general lookup ----

std::optional<lookupResult> lookupName(const Absyn::path& name, const env& e, bool builtin, const Absyn::info& info,
                                       const std::optional<ErrorTypes::message>& msg) {
  if (builtin)
    if (auto r = lookupBuiltinName(false, name)) return r;
  if (const auto* id = name.get<Absyn::IDENT>())
    if (auto r = lookupSimpleName(id->name, e)) return r;
  if (builtin)
    if (auto r = lookupBuiltinName(true, name)) return r;
  if (const auto* q = name.get<Absyn::QUALIFIED>()) {
    if (auto first = lookupSimpleName(q->name, e))
      if (auto rest = lookupNameInItem(q->path, first->i, first->e))
        return lookupResult{rest->i, joinPaths(first->path, rest->path), rest->e};
  }
  if (const auto* fq = name.get<Absyn::FULLYQUALIFIED>())
    if (auto r = lookupFullyQualified(fq->path, e)) return r;
  if (msg) ErrorUtil::addSourceMessage(*msg, {Dump::pathString(name), getEnvName(e)}, info);
  return std::nullopt;
}

std::optional<lookupResult> lookupNameSilent(const Absyn::path& name, const env& e, const Absyn::info& info) {
  return lookupName(name, e, true, info, std::nullopt);
}

std::optional<lookupResult> lookupNameSilentNoBuiltin(const Absyn::path& name, const env& e, const Absyn::info& info) {
  return lookupName(name, e, false, info, std::nullopt);
}

std::optional<lookupResult> lookupSimpleName(const std::string& name, const env& e) {
  return toLookup(lookupSimpleName2(name, e, {}));
}

std::optional<scopeResult> lookupSimpleName2(const std::string& name, const env& e0,
                                             const List<std::string>& visited0) {
  // The outward walk, one frame at a time.
  env e = e0;
  List<std::string> visited = visited0;
  for (;;) {
    if (auto r = lookupInLocalScope(name, e, visited)) return r;
    if (e.empty()) return std::nullopt;
    const frame& f = e.head();
    if (f.frameType.is<ENCAPSULATED_SCOPE>()) {
      std::optional<env> top = getEnvTopScope(e.tail());
      if (!top) return std::nullopt;
      std::optional<scopeResult> r = lookupSimpleName2(name, *top, {});
      if (!r) return std::nullopt;
      if (!checkBuiltinItem(r->found ? std::optional<item>(r->found->i) : std::nullopt)) return std::nullopt;
      return r;
    }
    if (!f.name) return std::nullopt;
    visited = List<std::string>::cons(*f.name, visited);
    e = e.tail();
  }
}

std::optional<lookupResult> lookupNameInItem(const Absyn::path& name, const item& i, const env& e) {
  DepthGuard guard;
  switch (i.index()) {
    case item::index_of<VAR>: {
      const auto* c = i.as<VAR>().var.get<SCode::COMPONENT>();
      if (!c) return std::nullopt;
      std::optional<typeSpecResult> t = lookupTypeSpec(c->typeSpec, e, c->info);
      if (!t) return std::nullopt;
      List<redeclaration> redecls = extractRedeclaresFromModifier(c->modifications);
      auto r = NFSCodeFlattenRedeclare::replaceRedeclaredElementsInEnv(redecls, t->i, t->e, e);
      if (!r) return std::nullopt;
      return lookupNameInItem(name, std::get<0>(*r), std::get<1>(*r));
    }
    case item::index_of<CLASS>: {
      const env& ce = i.as<CLASS>().env;
      if (ce.size() != 1) return std::nullopt;
      return lookupNameInPackage(name, env::cons(ce.head(), e));
    }
    case item::index_of<REDECLARED_ITEM>: {
      const auto& r = i.as<REDECLARED_ITEM>();
      return lookupNameInItem(name, r.item, r.declaredEnv);
    }
    default: return std::nullopt;
  }
}

std::optional<lookupResult> lookupNameInPackage(const Absyn::path& name, const env& e) {
  if (const auto* id = name.get<Absyn::IDENT>()) {
    std::optional<lookupResult> r = toLookup(lookupInLocalScope(id->name, e, {}));
    if (!r) return std::nullopt;
    r->e = setImportTableHidden(r->e, false);
    return r;
  }
  if (const auto* q = name.get<Absyn::QUALIFIED>()) {
    if (e.empty()) return std::nullopt;
    std::optional<lookupResult> first = toLookup(lookupInLocalScope(q->name, e, {}));
    if (!first) return std::nullopt;
    env fe = setImportTableHidden(first->e, false);
    std::optional<lookupResult> rest = lookupNameInItem(q->path, first->i, fe);
    if (!rest) return std::nullopt;
    return lookupResult{rest->i, joinPaths(first->path, rest->path), rest->e};
  }
  return std::nullopt;
}

std::optional<typeSpecResult> lookupTypeSpec(const Absyn::typeSpec& ts, const env& e, const Absyn::info& info) {
  std::optional<lookupResult> r = lookupName(ts.first, e, true, info, Error::MSG_3);
  if (!r) return std::nullopt;
  return typeSpecResult{r->i, Absyn::typeSpec{r->path, ts.second}, r->e};
}

// ---- redeclared classes ----

namespace {

std::optional<std::pair<item, env>> lookupInBasesSkipping(const std::string& name, const env& e) {
  std::optional<lookupResult> r = toLookup(lookupInBaseClasses(name, e, redeclareStrategy::SKIP_REDECLARES, {}));
  if (!r) return std::nullopt;
  return std::make_pair(r->i, r->e);
}

std::optional<std::pair<item, env>> lookupRedeclaredClass2(const item& cand, SCode::redeclare rd,
                                                           const SCode::replaceable& rp, const env& e,
                                                           const Absyn::info& info) {
  bool replaceable = rp.is<SCode::REPLACEABLE>();
  if (rd == SCode::redeclare::NOT_REDECLARE && replaceable) return std::make_pair(cand, e);
  const auto* c = cand.get<CLASS>();
  const SCode::CLASS* cls = c ? c->cls.get<SCode::CLASS>() : nullptr;
  if (cls && rd == SCode::redeclare::REDECLARE && replaceable && !e.empty()) {
    if (auto next = lookupInBasesSkipping(cls->name, e)) {
      const SCode::prefixes& p = getItemPrefixes(next->first);
      if (auto r = lookupRedeclaredClass2(next->first, p.redeclare, p.replaceable, next->second, info)) return r;
    }
  } else if (const auto* ri = cand.get<REDECLARED_ITEM>()) {
    return lookupRedeclaredClass2(ri->item, rd, rp, ri->declaredEnv, info);
  } else if (cls && !replaceable) {
    ErrorUtil::addSourceMessage(Error::MSG_174, {}, info);
    ErrorUtil::addSourceMessage(Error::MSG_41, {"class", cls->name}, cls->info);
  } else if (const auto* v = cand.get<VAR>()) {
    if (const auto* comp = v->var.get<SCode::COMPONENT>()) {
      ErrorUtil::addSourceMessage(Error::MSG_174, {}, info);
      ErrorUtil::addSourceMessage(Error::MSG_40, {"component", comp->name, "a class"}, comp->info);
    }
  }
  MDebug::traceln("- NFSCodeLookup.lookupRedeclaredClass2 failed on " + getItemName(cand) + " in " + getEnvName(e));
  return std::nullopt;
}

}  // namespace

std::optional<std::pair<item, env>> lookupRedeclaredClassByItem(const item& i, const env& e, const Absyn::info& info) {
  const auto* c = i.get<CLASS>();
  const SCode::CLASS* cls = c ? c->cls.get<SCode::CLASS>() : nullptr;
  if (!cls || e.empty()) return std::nullopt;
  std::optional<std::pair<item, env>> found = lookupInBasesSkipping(cls->name, e);
  if (!found) return std::nullopt;
  const SCode::prefixes& p = getItemPrefixes(found->first);
  return lookupRedeclaredClass2(found->first, p.redeclare, p.replaceable, found->second, info);
}

// ---- component references ----

namespace {

struct crefResult {
  item i;
  Absyn::componentRef cref;
};

std::optional<crefResult> lookupCrefInItem(const Absyn::componentRef& rest, const item& i, const env& e);

std::optional<Absyn::componentRef> joinCrefsFQ(const Absyn::componentRef& first, const Absyn::componentRef& rest) {
  if (rest.is<Absyn::CREF_FULLYQUALIFIED>()) return rest;
  return AbsynUtil::joinCrefs(first, rest);
}

std::optional<crefResult> lookupCrefInPackage(const Absyn::componentRef& cref, const env& e) {
  if (const auto* id = cref.get<Absyn::CREF_IDENT>()) {
    std::optional<lookupResult> r = toLookup(lookupInLocalScope(id->name, e, {}));
    if (!r) return std::nullopt;
    return crefResult{r->i, AbsynUtil::pathToCrefWithSubs(r->path, id->subscripts)};
  }
  if (const auto* q = cref.get<Absyn::CREF_QUAL>()) {
    std::optional<lookupResult> r = toLookup(lookupInLocalScope(q->name, e, {}));
    if (!r) return std::nullopt;
    std::optional<crefResult> rest = lookupCrefInItem(q->componentRef, r->i, r->e);
    if (!rest) return std::nullopt;
    if (rest->cref.is<Absyn::CREF_FULLYQUALIFIED>()) return rest;
    std::optional<Absyn::componentRef> joined =
        AbsynUtil::joinCrefs(AbsynUtil::pathToCrefWithSubs(r->path, q->subscripts), rest->cref);
    if (!joined) return std::nullopt;
    return crefResult{rest->i, *joined};
  }
  return std::nullopt;
}

std::optional<crefResult> lookupCrefInItem(const Absyn::componentRef& rest, const item& i, const env& e) {
  DepthGuard guard;
  if (const auto* v = i.get<VAR>()) {
    const auto* c = v->var.get<SCode::COMPONENT>();
    if (!c) return std::nullopt;
    std::optional<typeSpecResult> t = lookupTypeSpec(c->typeSpec, e, c->info);
    if (!t) return std::nullopt;
    auto r = NFSCodeFlattenRedeclare::replaceRedeclaredElementsInEnv(extractRedeclaresFromModifier(c->modifications),
                                                                     t->i, t->e, e);
    if (!r) return std::nullopt;
    return lookupCrefInItem(rest, std::get<0>(*r), std::get<1>(*r));
  }
  if (const auto* c = i.get<CLASS>()) {
    if (c->env.size() != 1) return std::nullopt;
    return lookupCrefInPackage(rest, env::cons(c->env.head(), e));
  }
  if (const auto* r = i.get<REDECLARED_ITEM>()) return lookupCrefInItem(rest, r->item, r->declaredEnv);
  return std::nullopt;
}

bool isStateSelectLiteral(const Absyn::componentRef& cref) {
  const auto* q = cref.get<Absyn::CREF_QUAL>();
  return q && q->name == "StateSelect" && q->subscripts.empty() && q->componentRef.is<Absyn::CREF_IDENT>();
}

std::optional<Absyn::componentRef> crefStripEnvPrefix2(const Absyn::componentRef& cref, const Absyn::path& p0) {
  Absyn::componentRef c = cref;
  Absyn::path p = p0;
  for (;;) {
    const auto* q = c.get<Absyn::CREF_QUAL>();
    if (!q || !q->subscripts.empty()) return std::nullopt;
    if (const auto* pq = p.get<Absyn::QUALIFIED>()) {
      if (q->name != pq->name) return std::nullopt;
      c = q->componentRef;
      p = pq->path;
      continue;
    }
    const auto* pi = p.get<Absyn::IDENT>();
    if (!pi) return std::nullopt;
    if (q->name == pi->name) return q->componentRef;
    return c;
  }
}

}  // namespace

std::optional<Absyn::componentRef> lookupComponentRef2(const Absyn::componentRef& cref, const env& e) {
  if (const auto* fq = cref.get<Absyn::CREF_FULLYQUALIFIED>()) {
    std::optional<env> top = getEnvTopScope(e);
    if (!top) return std::nullopt;
    std::optional<crefResult> r = lookupCrefInPackage(fq->componentRef, *top);
    if (!r) return std::nullopt;
    return AbsynUtil::crefMakeFullyQualified(r->cref);
  }
  if (const auto* id = cref.get<Absyn::CREF_IDENT>()) {
    std::optional<lookupResult> r = lookupSimpleName(id->name, e);
    if (!r) return std::nullopt;
    return AbsynUtil::pathToCrefWithSubs(r->path, id->subscripts);
  }
  if (const auto* q = cref.get<Absyn::CREF_QUAL>()) {
    std::optional<lookupResult> r = lookupSimpleName(q->name, e);
    if (!r) return std::nullopt;
    Absyn::componentRef first = AbsynUtil::pathToCrefWithSubs(r->path, q->subscripts);
    std::optional<crefResult> rest = lookupCrefInItem(q->componentRef, r->i, r->e);
    if (!rest) return std::nullopt;
    return joinCrefsFQ(first, rest->cref);
  }
  return std::nullopt;
}

Absyn::componentRef crefStripEnvPrefix(const Absyn::componentRef& cref, const env& e) {
  if (!Flags::isSet(Flags::STRIP_PREFIX)) return cref;
  if (Flags::isSet(Flags::SCODE_INST)) return cref;
  std::optional<Absyn::path> p = getEnvPath(e);
  if (!p) return cref;
  Absyn::componentRef r0 = cref;
  if (const auto* fq = cref.get<Absyn::CREF_FULLYQUALIFIED>())
    r0 = AbsynUtil::crefMakeNotFullyQualified(fq->componentRef);
  std::optional<Absyn::componentRef> r1 = crefStripEnvPrefix2(r0, *p);
  if (!r1 || AbsynCompare::crefEqual(*r1, r0)) return cref;
  return *r1;
}

Absyn::componentRef lookupComponentRef(const Absyn::componentRef& cref, const env& e, const Absyn::info& info) {
  if (cref.is<Absyn::WILD>() || isStateSelectLiteral(cref)) return cref;
  Absyn::componentRef withSubs = NFSCodeFlattenImports::flattenComponentRefSubs(cref, e, info);
  std::optional<Absyn::componentRef> r = lookupComponentRef2(withSubs, e);
  if (!r) return cref;
  return crefStripEnvPrefix(*r, e);
}

// ---- entering scopes ----

env enterScope(const env& e, const std::string& name) {
  std::optional<std::pair<item, env>> r = lookupInClass(name, e);
  if (r) {
    const env& ce = getItemEnv(r->first);
    if (ce.size() == 1) return env::cons(ce.head(), e);
  }
  throw InternalFailure("Failed to enterScope: " + name + " in env: " + printEnvStr(e) + "\n");
}

std::optional<env> enterScopePath(const env& e0, const Absyn::path& p0) {
  env e = e0;
  Absyn::path p = p0;
  for (;;) {
    if (const auto* fq = p.get<Absyn::FULLYQUALIFIED>()) {
      std::optional<env> top = getEnvTopScope(e);
      if (!top) return std::nullopt;
      e = *top;
      p = fq->path;
      continue;
    }
    if (const auto* q = p.get<Absyn::QUALIFIED>()) {
      e = enterScope(e, q->name);
      p = q->path;
      continue;
    }
    return enterScope(e, p.as<Absyn::IDENT>().name);
  }
}

}  // namespace NFSCodeLookup
