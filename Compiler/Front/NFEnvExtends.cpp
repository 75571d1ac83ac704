#include "Front/NFEnvExtends.h"

#include <tuple>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "Back/Error.h"
#include "Back/ErrorUtil.h"
#include "Back/MSystem.h"
#include "Front/AbsynUtil.h"
#include "Front/Dump.h"
#include "Front/NFSCodeCheck.h"
#include "Front/NFSCodeLookup.h"
#include "Front/SCodeFuncs.h"
#include "Util/AbsynCompare.h"
#include "Util/Failure.h"
#include "Util/Flags.h"
#include "Util/MDebug.h"

namespace NFEnvExtends {

using namespace NFSCodeEnv;

namespace {
Absyn::path pathOf(const std::vector<std::string>& ids, std::size_t from, std::size_t to) {
  Absyn::path p = Absyn::IDENT{ids[to - 1]};
  for (std::size_t i = to - 1; i-- > from;) p = Absyn::QUALIFIED{ids[i], p};
  return p;
}
}  // namespace

std::pair<Absyn::path, Absyn::path> splitExtendsErrorPath(const Absyn::path& p) {
  std::vector<std::string> ids;
  const Absyn::path* cur = &p;
  for (;;) {
    if (const auto* q = cur->get<Absyn::QUALIFIED>()) {
      ids.push_back(q->name);
      cur = &q->path;
    } else if (const auto* id = cur->get<Absyn::IDENT>()) {
      ids.push_back(id->name);
      break;
    } else {
      throw InternalFailure("NFEnvExtends.splitExtendsErrorPath: invalid input\n");
    }
  }
  for (std::size_t i = 1; i < ids.size(); ++i)
    if (ids[i] == "$bc") {
      if (i + 1 >= ids.size()) break;
      return {pathOf(ids, i + 1, ids.size()), pathOf(ids, 0, i)};
    }
  throw InternalFailure("NFEnvExtends.splitExtendsErrorPath: invalid input\n");
}

bool printExtendsError(const Absyn::path& errorPath, const env& e, const Absyn::info& info) {
  if (const auto* q = errorPath.get<Absyn::QUALIFIED>(); q && q->name == "$E")
    if (const auto* c = q->path.get<Absyn::QUALIFIED>()) {
      auto [base, part] = splitExtendsErrorPath(c->path);
      if (std::optional<env> e2 = removeExtendFromLocalScope(errorPath, e))
        if (printExtendsError2(c->name, base, part, *e2, info)) return true;
      return false;
    }
  if (Flags::isSet(Flags::FAILTRACE))
    MDebug::traceln("- NFEnvExtends.printExtendsError failed to print error " + Dump::pathString(errorPath));
  return false;
}

bool printExtendsError2(const std::string& code, const Absyn::path& baseClass, const Absyn::path& part, const env& e,
                        const Absyn::info& info) {
  std::string b = Dump::pathString(baseClass);
  if (code == code1) {
    ErrorUtil::addSourceMessage(Error::MSG_39, {b, getEnvName(e)}, info);
    return true;
  }
  if (code == code2) {
    if (const auto* id = part.get<Absyn::IDENT>()) {
      ErrorUtil::addSourceMessage(Error::MSG_59, {b}, info);
      return printInheritedExtendsError(id->name, getEnvExtendsFromTable(e), e);
    }
    return false;
  }
  if (code == code4) {
    std::optional<NFSCodeLookup::lookupResult> r = NFSCodeLookup::lookupFullyQualified(part, e);
    if (!r) return false;
    const auto* v = r->i.get<VAR>();
    const auto* c = v ? v->var.get<SCode::COMPONENT>() : nullptr;
    if (!c) return false;
    ErrorUtil::addSourceMessage(Error::MSG_174, {}, c->info);
    ErrorUtil::addSourceMessage(Error::MSG_60, {c->name, b}, info);
    return true;
  }
  return false;
}

bool printInheritedExtendsError(const std::string& name, const List<extends>& entries, const env& e) {
  for (const extends& x : entries) {
    std::optional<NFSCodeLookup::scopeResult> r =
        NFSCodeLookup::lookupInBaseClasses3(name, x, e, e, NFSCodeLookup::redeclareStrategy::SKIP_REDECLARES, {});
    if (!r || !r->found) continue;
    ErrorUtil::addSourceMessage(Error::MSG_174, {}, getItemInfo(r->found->i));
    ErrorUtil::addSourceMessage(Error::MSG_164, {name, Dump::pathString(AbsynUtil::makeNotFullyQualified(x.baseClass))},
                                x.info);
  }
  return true;
}

}  // namespace NFEnvExtends

// ---- qualification ------------------------------------------------------------------

namespace NFEnvExtends {

namespace {

namespace L = NFSCodeLookup;

enum class CellState { EMPTY, UNQUALIFIED, QUALIFIED };
struct TableCell {
  CellState state = CellState::EMPTY;
  std::optional<extends> clause;
};

// An answer of the base-class name search: found (item, path and
// environment), or found but unusable (all absent), which ends the search.
struct Answer {
  std::optional<item> i;
  std::optional<Absyn::path> p;
  std::optional<env> e;
  bool inBase = false;
};

enum class Outcome { QUALIFIED, IN_PROGRESS, FAILED };

class Qualifier {
public:
  explicit Qualifier(std::int64_t) {}

  env qualify2(const env& e, classType ct) {
    env e1 = qualifyLocalScope(e, ct);
    if (e1.empty()) throw InternalFailure("empty environment");
    frame f = e1.head();
    avlTree t = f.clsAndVars;
    for (const treeEntry& en : avlTreePreOrder(f.clsAndVars)) {
      const auto* c = en.value.get<CLASS>();
      if (!c || c->env.size() != 1) continue;
      env r = qualify2(env::cons(c->env.head(), e1), c->classType);
      if (r.empty()) throw InternalFailure("empty environment");
      t = avlTreeReplace(t, en.key, CLASS{c->cls, env{r.head()}, c->classType});
    }
    f.clsAndVars = t;
    return env::cons(std::move(f), e1.tail());
  }

private:
  std::unordered_map<std::int64_t, TableCell> table_;
  std::unordered_set<const void*> active_;  // base classes being searched (cycles)

  env qualifyLocalScope(const env& e, classType ct) {
    if (e.empty()) throw InternalFailure("empty environment");
    const List<extends>& xs = e.head().extendsTable.baseClasses;
    List<extends> out;
    bool first = true;
    std::optional<extends> kept;
    for (const extends& x : xs) {
      if (first && ct == classType::CLASS_EXTENDS) {
        kept = x;
      } else {
        out = List<extends>::cons(qualifyExtends(x, e), out);
      }
      first = false;
    }
    if (kept) out = List<extends>::cons(*kept, out);
    frame f = e.head();
    f.extendsTable.baseClasses = out;
    return env::cons(std::move(f), e.tail());
  }

  extends qualifyExtends(const extends& x, const env& e) {
    if (const auto* id = x.baseClass.get<Absyn::IDENT>(); id && L::lookupBuiltinType(true, id->name)) return x;
    extends q;
    if (qualifyExtends2(x, e, q) == Outcome::QUALIFIED) return q;
    if (Flags::isSet(Flags::FAILTRACE)) {
      std::string buf;
      MDebug::traceln("- NFEnvExtends.qualifyExtends failed on " + Dump::pathString2(buf, '.', x.baseClass) + "\n");
    }
    throw InternalFailure("NFEnvExtends.qualifyExtends\n");
  }

  Outcome qualifyExtends2(const extends& x, const env& e, extends& out) {
    TableCell& cell = table_[x.index];
    if (cell.state == CellState::QUALIFIED) {
      out = *cell.clause;
      return Outcome::QUALIFIED;
    }
    if (cell.state == CellState::UNQUALIFIED) return Outcome::IN_PROGRESS;
    cell.state = CellState::UNQUALIFIED;
    cell.clause = x;
    std::optional<env> reduced = removeExtendFromLocalScope(x.baseClass, e);
    if (!reduced) return Outcome::FAILED;
    std::optional<Absyn::path> p = qualifyExtends3(x.baseClass, *reduced, true, x.baseClass, x.info, std::nullopt);
    if (!p) return Outcome::FAILED;
    for (const redeclaration& r : x.redeclareModifiers)
      if (NFSCodeCheck::checkRedeclareModifier(r, *p)) return Outcome::FAILED;
    out = extends{*p, x.redeclareModifiers, x.index, x.info};
    TableCell& again = table_[x.index];  // the table may have grown meanwhile
    again.state = CellState::QUALIFIED;
    again.clause = out;
    return Outcome::QUALIFIED;
  }

  std::optional<Absyn::path> qualifyExtends3(const Absyn::path& p, const env& e, bool isFirst,
                                             const Absyn::path& written, const Absyn::info& info,
                                             const std::optional<Absyn::path>& early) {
    if (early) return early;
    if (const auto* id = p.get<Absyn::IDENT>()) {
      auto [own, cont, err] = qualifyExtendsPart(id->name, e, isFirst, written);
      return makeExtendsPath(own, cont, err, std::nullopt, isFirst);
    }
    if (const auto* q = p.get<Absyn::QUALIFIED>()) {
      auto [own, cont, err] = qualifyExtendsPart(q->name, e, isFirst, written);
      std::optional<Absyn::path> rest = qualifyExtends3(q->path, cont, false, written, info, err);
      if (!rest) return std::nullopt;
      return makeExtendsPath(own, cont, err, rest, isFirst);
    }
    std::optional<env> top = getEnvTopScope(e);
    if (!top) return std::nullopt;
    const Absyn::path& inner = p.as<Absyn::FULLYQUALIFIED>().path;
    return qualifyExtends3(inner, *top, isFirst, inner, info, std::nullopt);
  }

  std::tuple<std::optional<Absyn::path>, env, std::optional<Absyn::path>> qualifyExtendsPart(
      const std::string& id, const env& e, bool isFirst, const Absyn::path& written) {
    std::optional<Answer> a = lookupSimpleName(id, e);
    if (!a || !a->i || !a->e)
      return {a ? a->p : std::nullopt, env(), makeExtendsError(code1, Absyn::IDENT{id}, written)};
    std::optional<Absyn::path> err;
    if (isFirst && a->inBase)
      err = makeExtendsError(code2, Absyn::IDENT{id}, written);
    else if (a->i->is<CLASS>())
      err = std::nullopt;
    else if (a->i->is<VAR>())
      err = makeExtendsError(code4, mergePathWithEnvPath(Absyn::IDENT{id}, *a->e), written);
    else
      err = makeExtendsError(code5, Absyn::IDENT{id}, written);
    return {a->p, mergeItemEnv(*a->i, *a->e), err};
  }

  static std::optional<Absyn::path> makeExtendsPath(const std::optional<Absyn::path>& own, const env& cont,
                                                    const std::optional<Absyn::path>& err,
                                                    const std::optional<Absyn::path>& rest, bool isFirst) {
    if (err) return err;
    if (rest) {
      if (rest->is<Absyn::FULLYQUALIFIED>()) return rest;
      if (AbsynUtil::pathFirstIdent(*rest) == "$E") return rest;
    }
    if (isFirst) {
      std::optional<Absyn::path> ep = getEnvPath(cont);
      if (!ep) return std::nullopt;
      return AbsynUtil::makeFullyQualified(rest ? AbsynUtil::joinPaths(*ep, *rest) : *ep);
    }
    if (!own) return std::nullopt;
    return rest ? AbsynUtil::joinPaths(*own, *rest) : *own;
  }

  // ---- the base-class name search ----

  std::optional<Answer> lookupSimpleName(const std::string& id, const env& e0) {
    env e = e0;
    bool first = true;
    for (;;) {
      if (std::optional<Answer> a = lookupInLocalScope(id, e)) {
        if (!first) a->inBase = false;
        return a;
      }
      if (e.empty() || e.head().frameType.is<ENCAPSULATED_SCOPE>()) return std::nullopt;
      e = e.tail();
      first = false;
    }
  }

  std::optional<Answer> lookupInLocalScope(const std::string& id, const env& e) {
    if (e.empty()) return std::nullopt;
    if (auto r = L::lookupInClass(id, e)) return Answer{r->first, Absyn::path(Absyn::IDENT{id}), r->second, false};
    if (!e.head().extendsTable.baseClasses.empty())
      if (auto r = lookupInBaseClasses(id, e)) return Answer{r->first, Absyn::path(Absyn::IDENT{id}), r->second, true};
    const importTable& it = e.head().importTable;
    if (it.hidden) return std::nullopt;
    for (const Absyn::import& imp : it.qualifiedImports) {
      const auto* n = imp.get<Absyn::NAMED_IMPORT>();
      if (!n) break;
      if (n->name != id) continue;
      std::optional<std::pair<item, env>> r = lookupFullyQualified(n->path, e);
      if (!r) return Answer{};
      // The path of what the import names: the scope it was found in and its own name.
      std::optional<Absyn::path> p = prefixIdentWithEnv(AbsynUtil::pathLastIdent(n->path), r->second);
      if (!p) return Answer{};
      return Answer{r->first, AbsynUtil::makeFullyQualified(*p), r->second, false};
    }
    for (const Absyn::import& imp : it.unqualifiedImports) {
      const auto* u = imp.get<Absyn::UNQUAL_IMPORT>();
      if (!u) continue;
      std::optional<std::pair<item, env>> pkg = lookupFullyQualified(u->path, e);
      if (!pkg) continue;
      std::optional<Answer> a = lookupInLocalScope(id, mergeItemEnv(pkg->first, pkg->second));
      if (!a || !a->i || !a->e) continue;
      std::optional<Absyn::path> p = prefixIdentWithEnv(id, *a->e);
      if (!p) continue;
      return Answer{a->i, AbsynUtil::makeFullyQualified(*p), a->e, false};
    }
    return std::nullopt;
  }

  std::optional<std::pair<item, env>> lookupInBaseClasses(const std::string& id, const env& e) {
    env visible = setImportTableHidden(e, false);
    for (const extends& x : e.head().extendsTable.baseClasses) {
      extends q;
      if (qualifyExtends2(x, visible, q) != Outcome::QUALIFIED) continue;
      const auto* fq = q.baseClass.get<Absyn::FULLYQUALIFIED>();
      if (!fq) continue;
      std::optional<std::pair<item, env>> base = lookupFullyQualified(fq->path, e);
      if (!base) continue;
      env be = setImportTableHidden(mergeItemEnv(base->first, base->second), true);
      // A base class already being searched (cyclic inheritance) adds nothing.
      const void* key = be.empty() ? nullptr : static_cast<const void*>(be.head().isUsed.get());
      if (key && !active_.insert(key).second) continue;
      std::optional<Answer> a = lookupInLocalScope(id, be);
      if (key) active_.erase(key);
      if (a && a->i && a->e) return std::make_pair(*a->i, *a->e);
    }
    return std::nullopt;
  }

  std::optional<std::pair<item, env>> lookupFullyQualified(const Absyn::path& p0, const env& e) {
    std::optional<env> top = getEnvTopScope(e);
    if (!top) return std::nullopt;
    env cur = *top;
    Absyn::path p = p0;
    for (;;) {
      if (const auto* id = p.get<Absyn::IDENT>()) {
        std::optional<Answer> a = lookupInLocalScope(id->name, cur);
        if (!a || !a->i || !a->e) return std::nullopt;
        return std::make_pair(*a->i, *a->e);
      }
      const auto* q = p.get<Absyn::QUALIFIED>();
      if (!q) return std::nullopt;
      std::optional<Answer> a = lookupInLocalScope(q->name, cur);
      if (!a || !a->i || !a->e) return std::nullopt;
      cur = mergeItemEnv(*a->i, *a->e);
      p = q->path;
    }
  }
};

// ---- the class-extends and redeclaration update ----

std::optional<std::pair<Absyn::path, item>> lookupClassExtendsBaseClass(const std::string& name, const env& enclosing,
                                                                        const Absyn::info& info) {
  std::string base = name + std::string(baseClassSuffix);
  if (auto r = L::lookupInheritedName(base, enclosing))
    return std::make_pair(Absyn::path(Absyn::QUALIFIED{"$ce", Absyn::IDENT{base}}), r->first);
  if (auto r = L::lookupInheritedName(name, enclosing))
    return std::make_pair(Absyn::path(Absyn::IDENT{name}), r->first);
  ErrorUtil::addSourceMessage(Error::MSG_162, {name}, info);
  return std::nullopt;
}

std::pair<SCode::element, env> updateClassExtends(const SCode::element& cls, const env& e, classType ct) {
  if (e.empty() || !e.head().name || ct != classType::CLASS_EXTENDS) return {cls, e};
  const std::optional<SCode::element>& ce = e.head().extendsTable.classExtendsInfo;
  const auto* x = ce ? ce->get<SCode::EXTENDS>() : nullptr;
  if (!x) return {cls, e};
  const std::string& name = *e.head().name;
  if (e.tail().empty()) return {cls, e};
  std::optional<std::pair<Absyn::path, item>> base = lookupClassExtendsBaseClass(name, e.tail(), x->info);
  if (!base) return {cls, e};
  const auto* bc = base->second.get<CLASS>();
  const auto* bcls = bc ? bc->cls.get<SCode::CLASS>() : nullptr;
  if (!bcls || !bcls->prefixes.replaceable.is<SCode::REPLACEABLE>()) return {cls, e};
  SCode::element ext = SCode::EXTENDS{base->first, SCode::visibility::PUBLIC,         x->modifications, std::nullopt,
                                      x->info,     SCode::extends_type::NormalExtends};
  env own = extendEnvWithExtends(ext, env{e.head()});
  if (own.size() != 1) return {cls, e};
  std::optional<SCode::element> extended = SCodeFuncs::sCode::addElementToClass(ext, cls);
  if (!extended) return {cls, e};
  return {*extended, env::cons(own.head(), e.tail())};
}

std::optional<List<extends>> addRedeclareToEnvExtendsTable2(const item& i, const List<Absyn::path>& paths,
                                                            const List<extends>& clauses) {
  std::vector<extends> out;
  List<Absyn::path> ps = paths;
  List<extends> cs = clauses;
  for (;;) {
    if (ps.empty()) {
      for (const extends& x : cs) out.push_back(x);
      return List<extends>::fromVector(std::move(out));
    }
    if (cs.empty()) return std::nullopt;
    const extends& x = cs.head();
    if (AbsynCompare::pathEqualIgnoreFQ(ps.head(), x.baseClass)) {
      redeclaration r = PROCESSED_MODIFIER{i};
      auto [n, info] = getRedeclarationNameInfo(r);
      bool duplicate = false;
      for (const redeclaration& old : x.redeclareModifiers) {
        auto [on, oinfo] = getRedeclarationNameInfo(old);
        if (on == n) {
          ErrorUtil::addSourceMessage(Error::MSG_174, {}, oinfo);
          ErrorUtil::addSourceMessage(Error::MSG_197, {n}, info);
          duplicate = true;
          break;
        }
      }
      if (!duplicate) {
        out.push_back(extends{x.baseClass, List<redeclaration>::cons(r, x.redeclareModifiers), x.index, x.info});
        ps = ps.tail();
        cs = cs.tail();
        continue;
      }
    }
    out.push_back(x);
    cs = cs.tail();
  }
}

env addElementRedeclarationsToEnv2(const SCode::element& el, const env& e) {
  std::optional<std::string> name = SCodeFuncs::sCode::elementName(el);
  if (name) {
    Absyn::info info = SCodeFuncs::sCode::elementInfo(el);
    std::optional<List<Absyn::path>> paths = L::lookupBaseClasses(*name, e);
    if (!paths) ErrorUtil::addSourceMessage(Error::MSG_228, {*name}, info);
    std::optional<Absyn::path> envPath = getEnvPath(e);
    if (paths && envPath) {
      if (e.empty()) throw InternalFailure("empty environment");
      extendsTable t = e.head().extendsTable;
      if (auto xs = addRedeclareToEnvExtendsTable2(ALIAS{*name, envPath, info}, *paths, t.baseClasses)) {
        t.baseClasses = *xs;
        return setEnvExtendsTable(t, e);
      }
    }
    if (Flags::isSet(Flags::FAILTRACE))
      MDebug::traceln("- NFSCodeFlattenRedeclare.addElementRedeclarationsToEnv failed for " + *name + " in " +
                      getEnvName(e) + "\n");
  }
  throw InternalFailure("NFSCodeFlattenRedeclare.addElementRedeclarationsToEnv2\n");
}

env update2(const env& e) {
  if (e.empty()) throw InternalFailure("empty environment");
  frame f = e.head();
  avlTree t = f.clsAndVars;
  for (const treeEntry& en : avlTreePreOrder(f.clsAndVars)) {
    const auto* c = en.value.get<CLASS>();
    if (!c || c->env.size() != 1) continue;
    auto [cls, ce] = updateClassExtends(c->cls, env::cons(c->env.head(), e), c->classType);
    env r = update2(ce);
    if (r.empty()) throw InternalFailure("empty environment");
    t = avlTreeReplace(t, en.key, CLASS{cls, env{r.head()}, c->classType});
  }
  frame nf = f;
  nf.clsAndVars = t;
  nf.extendsTable = extendsTable{{}, f.extendsTable.baseClasses, std::nullopt};
  env out = env::cons(std::move(nf), e.tail());
  for (const SCode::element& el : f.extendsTable.redeclaredElements) out = addElementRedeclarationsToEnv2(el, out);
  return out;
}

}  // namespace

env update(const env& e) { return update2(e); }

Absyn::path makeExtendsError(const std::string& code, const Absyn::path& part, const Absyn::path& baseClass) {
  Absyn::path tail = AbsynUtil::joinPaths(part, Absyn::QUALIFIED{"$bc", AbsynUtil::makeNotFullyQualified(baseClass)});
  return Absyn::QUALIFIED{"$E", Absyn::QUALIFIED{code, tail}};
}

env qualify(const env& e) {
  Qualifier q(MSystem::tmpTickIndex(extendsCounter));
  return q.qualify2(e, classType::USERDEFINED);
}

}  // namespace NFEnvExtends
