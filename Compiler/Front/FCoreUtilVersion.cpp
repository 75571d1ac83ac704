// FCoreUtil: version scopes of modified components, cloning graphs, the
// store of initial graphs, and stripping the scope path from names.

#include <map>

#include "Back/ErrorUtil.h"
#include "Front/AbsynUtil.h"
#include "Front/DAE.h"
#include "Front/DAEDump.h"
#include "Front/FCoreData.h"
#include "Front/FCoreUtil.h"
#include "Front/Prefix.h"
#include "Front/SCodeFuncs.h"
#include "Util/AbsynCompare.h"
#include "Util/Failure.h"
#include "Util/Flags.h"

namespace FCoreUtil {

// ---- version scopes -------------------------------------------------------------------------------

std::pair<name, Prefix::prefix> fGraph__mkVersionName(const name& srcName, const Prefix::prefix& pre,
                                                      const name& className) {
  return Prefix::versionName(className, srcName, pre);
}

std::pair<graph, SCode::element> fGraph__createVersionScope(const graph& source, const name& srcName,
                                                            const Prefix::prefix& pre, const DAE::mod_& mod,
                                                            const graph& target, const SCode::element& cls) {
  if (mod.get<DAE::NOMOD>()) return {target, cls};
  if (const auto* m = mod.get<DAE::MOD>())
    if (m->subModLst.empty()) return {target, cls};
  if (fGraph__isTargetClassBuiltin(target, cls) || fGraph__inFunctionScope(source) ||
      SCodeFuncs::sCode::isOperatorRecord(cls))
    return {target, cls};
  return fGraph__mkVersionNode(source, srcName, pre, mod, target, cls);
}

std::pair<graph, SCode::element> fGraph__mkVersionNode(const graph& source, const name& srcName,
                                                       const Prefix::prefix& pre, const DAE::mod_& mod,
                                                       const graph& target, const SCode::element& cls) {
  std::optional<std::string> c = SCodeFuncs::sCode::elementName(cls);
  if (!c) fail();
  auto [v, extended] = fGraph__mkVersionName(srcName, pre, *c);
  // Everything is looked up before anything is changed.
  scope srcScope = fGraph__currentScope(source);
  scope tgtScope = fGraph__currentScope(target);
  std::optional<ref_> x, t, k;
  if (!srcScope.empty()) x = FCore::avlTreeGet(srcScope.head().get().children_, srcName);
  if (!tgtScope.empty()) {
    t = tgtScope.head();
    k = FCore::avlTreeGet(t->get().children_, *c);
  }
  if (x && k && k->get().data_.get<FCore::CL>()) {
    ref_ n = fNode__copy(k->get());
    const SCode::element& e = n.get().data_.as<FCore::CL>().e;
    SCode::element e2 = SCodeFuncs::sCode::elementName(e) == v ? e : SCodeFuncs::sCode::setClassName(v, e);
    if (fGraph__updateClassElement(n, e2, extended, mod, FCore::CLS_INSTANCE{*c})) {
      // The version keeps the class's own node name; it is listed under the version name.
      node nn = n.get();
      nn.name_ = k->get().name_;
      n.set(std::move(nn));
      fNode__addChildRef(*t, v, n);
      fGraph__updateSourceTargetScope(*x, scope::cons(n, tgtScope));
      return {target, e2};
    }
  }
  ErrorUtil::addCompilerWarning("FGraph.mkVersionNode: failed to create version node:\nInstance: CL(" +
                                fGraph__getGraphNameStr(source) + ").CO(" + srcName + ").CL(" +
                                fGraph__getGraphNameStr(target) + "." + *c + DAEDump::printModStr(mod) + ")\n" + v +
                                "\n");
  return {target, cls};
}

// ---- cloning and the initial-graph store --------------------------------------------------------------

graph fGraph__clone(const graph& g) {
  const auto* gg = g.get<FCore::G>();
  if (!gg) return g;
  FCore::G provisional = *gg;
  provisional.visited_ = new_();
  provisional.top_ = fNode__toRef(gg->top_.get());
  ref_ r = fNode__copy(gg->top_.get());
  fNode__updateRefs(r, provisional);
  std::vector<ref_> sc;
  for (const ref_& s : gg->scope) sc.push_back(fNode__lookupRef(r, fNode__originalScope(s)));
  FCore::G out = *gg;
  out.scope = scope::fromVector(std::move(sc));
  out.visited_ = new_();
  out.top_ = r;
  return out;
}

// The store of initial graphs by grammar key, newest first; a root of the
// cell collection so its graphs live for the whole process.
std::optional<std::vector<std::pair<std::int64_t, graph>>>& initialGraphStore() {
  static std::optional<std::vector<std::pair<std::int64_t, graph>>> store;
  static std::size_t root = FCore::addRoot([](std::vector<ref_>& out) {
    if (!store) return;
    for (const auto& [key, g] : *store)
      if (const auto* gg = g.get<FCore::G>()) {
        out.push_back(gg->top_);
        for (const ref_& r : gg->scope) out.push_back(r);
      }
  });
  (void)root;
  return store;
}

namespace {

std::int64_t grammarKey() {
  switch (Flags::getConfigEnum(Flags::GRAMMAR)) {
    case 2: return 2;   // MetaModelica
    case 3: return 3;   // ParModelica
    default: return 1;  // Modelica and Optimica
  }
}

}  // namespace

graph fGraph__getSetInitialGraph(const std::optional<graph>& g) {
  auto& store = initialGraphStore();
  if (!store) store.emplace();
  std::int64_t key = grammarKey();
  if (!g) {
    for (const auto& [k, h] : *store)
      if (k == key) return fGraph__clone(h);
    fail();
  }
  store->insert(store->begin(), {key, *g});
  return *g;
}

// ---- implicit scopes --------------------------------------------------------------------------------

std::pair<graph, scope> fGraph__splitGraphScope_dispatch(const graph& g, const scope& removed) {
  graph cur = g;
  scope acc = removed;
  while (true) {
    if (fGraph__isEmpty(cur)) return {cur, acc.reverse()};
    scope s = fGraph__currentScope(cur);
    if (s.empty()) fail();
    if (!fNode__isImplicitRefName(s.head())) return {cur, acc.reverse()};
    acc = scope::cons(s.head(), acc);
    cur = fGraph__stripLastScopeRef(cur).first;
  }
}

std::pair<graph, scope> fGraph__splitGraphScope(const graph& g) { return fGraph__splitGraphScope_dispatch(g, {}); }

// ---- scope prefixes --------------------------------------------------------------------------------

Absyn::componentRef fGraph__crefStripGraphScopePrefix2(const Absyn::componentRef& c, const Absyn::path& scopePath,
                                                       bool stripPartial) {
  Absyn::componentRef r = c;
  Absyn::path s = scopePath;
  while (true) {
    const auto* q = r.get<Absyn::CREF_QUAL>();
    if (!q || !q->subscripts.empty()) fail();
    if (const auto* sq = s.get<Absyn::QUALIFIED>(); sq && sq->name == q->name) {
      Absyn::componentRef nr = q->componentRef;
      Absyn::path ns = sq->path;
      r = std::move(nr);
      s = std::move(ns);
      continue;
    }
    if (const auto* si = s.get<Absyn::IDENT>(); si && si->name == q->name) return q->componentRef;
    if (stripPartial && q->name != AbsynUtil::pathFirstIdent(s)) return r;
    fail();
  }
}

Absyn::componentRef fGraph__crefStripGraphScopePrefix(const Absyn::componentRef& c, const graph& g, bool stripPartial) {
  if (!Flags::isSet(Flags::STRIP_PREFIX)) return c;
  std::optional<Absyn::path> sp = fGraph__getScopePath(g);
  if (!sp) return c;
  Absyn::componentRef r0 = AbsynUtil::crefMakeNotFullyQualified(c);
  try {
    Absyn::componentRef r1 =
        fGraph__crefStripGraphScopePrefix2(r0, AbsynUtil::makeNotFullyQualified(*sp), stripPartial);
    return AbsynCompare::crefEqual(r1, r0) ? c : r1;
  } catch (const KernelFailure&) {
    return c;
  }
}

Absyn::path fGraph__pathStripGraphScopePrefix2(const Absyn::path& p, const Absyn::path& scopePath, bool stripPartial) {
  Absyn::path r = p;
  Absyn::path s = scopePath;
  while (true) {
    const auto* q = r.get<Absyn::QUALIFIED>();
    if (!q) fail();
    if (const auto* sq = s.get<Absyn::QUALIFIED>(); sq && sq->name == q->name) {
      Absyn::path nr = q->path;
      Absyn::path ns = sq->path;
      r = std::move(nr);
      s = std::move(ns);
      continue;
    }
    if (const auto* si = s.get<Absyn::IDENT>(); si && si->name == q->name) return q->path;
    if (stripPartial && q->name != AbsynUtil::pathFirstIdent(s)) return r;
    fail();
  }
}

Absyn::path fGraph__pathStripGraphScopePrefix(const Absyn::path& p, const graph& g, bool stripPartial) {
  if (!Flags::isSet(Flags::STRIP_PREFIX)) return p;
  std::optional<Absyn::path> sp = fGraph__getScopePath(g);
  if (!sp) return p;
  Absyn::path q0 = AbsynUtil::makeNotFullyQualified(p);
  try {
    Absyn::path q1 = fGraph__pathStripGraphScopePrefix2(q0, AbsynUtil::makeNotFullyQualified(*sp), stripPartial);
    return AbsynCompare::pathEqualIgnoreFQ(q1, q0) ? p : q1;
  } catch (const KernelFailure&) {
    return p;
  }
}

}  // namespace FCoreUtil

namespace Global_builtinGraphIndex {

std::optional<List<entry>> getGlobalRoot() {
  const auto& store = FCoreUtil::initialGraphStore();
  if (!store) return std::nullopt;
  return List<entry>::fromVector(*store);
}

void setGlobalRoot(const List<entry>& value) { FCoreUtil::initialGraphStore() = value.toVector(); }

}  // namespace Global_builtinGraphIndex
