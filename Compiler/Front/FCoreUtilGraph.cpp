// FCoreUtil: the auxiliary nodes of imports, types, units and iterators, and
// the graph level: numbering nodes, the scope stack and its paths.

#include <vector>

#include "Back/Error.h"
#include "Back/ErrorUtil.h"
#include "Back/MListOld.h"
#include "Back/MSystem.h"
#include "Front/AbsynUtil.h"
#include "Front/ClassInf.h"
#include "Front/DAE.h"
#include "Front/Dump.h"
#include "Front/FCoreData.h"
#include "Front/FCoreUtil.h"
#include "Front/FNode.h"
#include "Front/SCodeFuncs.h"
#include "shared/MList.h"
#include "Util/Failure.h"

namespace FCoreUtil {

namespace {
constexpr const char* kSource = "Compiler/Front/FCoreUtil";
}

// ---- imports, types, units and iterators ----------------------------------------------------

Absyn::import fNode__translateQualifiedImportToNamed(const Absyn::import& i) {
  if (const auto* q = i.get<Absyn::QUAL_IMPORT>())
    return Absyn::NAMED_IMPORT{AbsynUtil::pathLastIdent(q->path), q->path};
  if (i.get<Absyn::NAMED_IMPORT>()) return i;
  fail();
}

bool fNode__compareQualifiedImportNames(const Absyn::import& a, const Absyn::import& b) {
  const auto* na = a.get<Absyn::NAMED_IMPORT>();
  const auto* nb = b.get<Absyn::NAMED_IMPORT>();
  return na && nb && na->name == nb->name;
}

bool fNode__checkUniqueQualifiedImport(const Absyn::import& i, const List<Absyn::import>& l, const Absyn::info& info) {
  for (const Absyn::import& x : l)
    if (fNode__compareQualifiedImportNames(i, x)) {
      ErrorUtil::addSourceMessage(Error::MSG_163, {i.as<Absyn::NAMED_IMPORT>().name}, info);
      return true;
    }
  return false;
}

FCore::importTable fNode__addImport(const SCode::element& e, const FCore::importTable& t) {
  const auto* im = e.get<SCode::IMPORT>();
  if (!im) fail();
  FCore::importTable out = t;
  if (im->imp.get<Absyn::UNQUAL_IMPORT>()) {
    out.unqualifiedImports = MListOld::unique(List<Absyn::import>::cons(im->imp, t.unqualifiedImports));
    return out;
  }
  Absyn::import named = fNode__translateQualifiedImportToNamed(im->imp);
  if (fNode__checkUniqueQualifiedImport(named, t.qualifiedImports, im->info)) fail();
  out.qualifiedImports = MListOld::unique(List<Absyn::import>::cons(named, t.qualifiedImports));
  return out;
}

void fNode__addImportToRef(const ref_& r, const SCode::element& e) {
  const node& n = r.get();
  FCore::importTable t = fNode__addImport(e, fNode__importTable(n));
  r.set(fNode__setData(n, FCore::IM{std::move(t)}));
}

const FCore::importTable& fNode__importTable(const node& n) {
  const auto* im = n.data_.get<FCore::IM>();
  if (!im) fail();
  return im->i;
}

ref_ fNode__refImport(const ref_& r) { return fNode__child(r, FNode::imNodeName); }

std::pair<List<Absyn::import>, List<Absyn::import>> fNode__imports(const node& n) {
  if (auto c = FCore::avlTreeGet(n.children_, FNode::imNodeName))
    if (const auto* im = c->get().data_.get<FCore::IM>()) return {im->i.qualifiedImports, im->i.unqualifiedImports};
  return {{}, {}};
}

void fNode__addTypesToRef(const ref_& r, const List<DAE::type_>& tys) {
  const node& n = r.get();
  const auto* ft = n.data_.get<FCore::FT>();
  if (!ft) fail();
  r.set(fNode__setData(n, FCore::FT{MListOld::unique(MList::append(tys, ft->tys))}));
}

void fNode__addDefinedUnitToRef(const ref_& r, const SCode::element& du) {
  const node& n = r.get();
  const auto* d = n.data_.get<FCore::DU>();
  if (!d) fail();
  r.set(fNode__setData(n, FCore::DU{List<SCode::element>::cons(du, d->els)}));
}

void fNode__addIteratorsToRef(const ref_& r, const Absyn::forIterators& its) {
  const node& n = r.get();
  const auto* fs = n.data_.get<FCore::FS>();
  if (!fs) fail();
  r.set(fNode__setData(n, FCore::FS{MList::append(fs->fis, its)}));
}

std::string fNode__mkExtendsName(const Absyn::path& p) {
  std::string buf;
  return FNode::extendsPrefix + Dump::pathString2(buf, '.', p);
}

// ---- graphs -------------------------------------------------------------------------------------

namespace {

const FCore::G& nonEmpty(const FCore::graph& g) {
  const auto* gg = g.get<FCore::G>();
  if (!gg) fail();
  return *gg;
}

FCore::graph withScope(const FCore::G& g, scope s) {
  FCore::G out = g;
  out.scope = std::move(s);
  return out;
}

// The names of the scope's nodes, outermost first.
std::vector<std::string> scopeNames(const FCore::graph& g) {
  std::vector<std::string> names;
  for (const ref_& r : fGraph__currentScope(g)) names.push_back(r.get().name_);
  return {names.rbegin(), names.rend()};
}

}  // namespace

FCore::graph fGraph__new_(const name& graphName, const Absyn::path& topModel) {
  return FCore::newGraph(graphName, topModel);
}

std::pair<FCore::graph, FCore::next> fGraph__nextId(const FCore::graph& g) {
  const auto* gg = g.get<FCore::G>();
  if (!gg) failLocated(kSource, "fGraph__nextId", __LINE__, "FGraph.nextId: cannot get the next\n");
  FCore::G out = *gg;
  out.next = next(gg->next);
  return {out, gg->next};
}

std::pair<FCore::graph, node> fGraph__node(const FCore::graph& g, const name& n, const FCore::parents& p,
                                           const data& d) {
  auto [g2, unused] = fGraph__nextId(g);
  (void)unused;
  return {g2, fNode__new_(n, MSystem::tmpTickIndex(22), p, d)};
}

bool fGraph__isEmpty(const FCore::graph& g) { return g.get<FCore::EG>() != nullptr; }
bool fGraph__isNotEmpty(const FCore::graph& g) { return g.get<FCore::G>() != nullptr; }

std::optional<ref_> fGraph__top(const FCore::graph& g) {
  if (const auto* gg = g.get<FCore::G>()) return gg->top_;
  return std::nullopt;
}

scope fGraph__currentScope(const FCore::graph& g) {
  if (const auto* gg = g.get<FCore::G>()) return gg->scope;
  return {};
}

ref_ fGraph__lastScopeRef(const FCore::graph& g) {
  scope s = fGraph__currentScope(g);
  if (s.empty()) fail();
  return s.head();
}

bool fGraph__isTopScope(const FCore::graph& g) {
  scope s = fGraph__currentScope(g);
  return !s.empty() && fNode__isRefTop(s.head());
}

std::string fGraph__printGraphStr(const FCore::graph&) { return "NOT IMPLEMENTED YET"; }

FCore::graph fGraph__setScope(const FCore::graph& g, const scope& s) { return withScope(nonEmpty(g), s); }

FCore::graph fGraph__pushScopeRef(const FCore::graph& g, const ref_& r) {
  const FCore::G& gg = nonEmpty(g);
  return withScope(gg, scope::cons(r, gg.scope));
}

FCore::graph fGraph__pushScope(const FCore::graph& g, const scope& s) {
  const FCore::G& gg = nonEmpty(g);
  return withScope(gg, MList::append(s, gg.scope));
}

std::pair<FCore::graph, ref_> fGraph__stripLastScopeRef(const FCore::graph& g) {
  const FCore::G& gg = nonEmpty(g);
  if (gg.scope.empty()) fail();
  return {withScope(gg, gg.scope.tail()), gg.scope.head()};
}

FCore::graph fGraph__topScope(const FCore::graph& g) {
  const FCore::G& gg = nonEmpty(g);
  return withScope(gg, scope{gg.top_});
}

FCore::graph fGraph__cloneLastScopeRef(const FCore::graph& g) {
  auto [g2, r] = fGraph__stripLastScopeRef(g);
  return fGraph__pushScopeRef(g2, fNode__copy(r.get()));
}

FCore::graph fGraph__selectScope(const FCore::graph& g, const Absyn::path& p) {
  std::optional<Absyn::path> prefix = AbsynUtil::pathStripLast(p);
  if (!prefix) fail();
  Absyn::path scopePath = fGraph__getGraphName(g);
  if (!AbsynUtil::pathPrefixOf(*prefix, scopePath)) fail();
  scope s = fGraph__currentScope(g);
  std::int64_t drop =
      static_cast<std::int64_t>(s.size()) - 1 - static_cast<std::int64_t>(AbsynUtil::pathLength(*prefix));
  for (std::int64_t i = 0; i < drop; ++i) s = s.tail();
  return fGraph__setScope(g, s);
}

FCore::graph fGraph__openScope(const FCore::graph& g, const std::optional<name>& n,
                               const std::optional<FCore::scopeType>& st) {
  scope s = fGraph__currentScope(g);
  if (s.empty() || !n) {
    ErrorUtil::addCompilerError("openScope: failed to open new scope in scope: " + fGraph__getGraphNameStr(g) +
                                " name: " + n.value_or("") + "\n");
    failLocated(kSource, "fGraph__openScope", __LINE__, "FGraph.openScope\n");
  }
  const ref_& r = s.head();
  if (auto c = FCore::avlTreeGet(r.get().children_, *n)) {
    if (fNode__isInstance(c->get())) {
      // An instance scope is shared: entered again and pushed itself.
      fNode__addChildRef(r, *n, *c);
      return fGraph__pushScopeRef(g, *c);
    }
    // A copy, so what the opened scope adds does not reach the class node.
    return fGraph__pushScopeRef(g, fNode__copy(c->get()));
  }
  auto [g2, nd] = fGraph__node(g, *n, FCore::parents{r}, FCore::ND{st});
  return fGraph__pushScopeRef(g2, fNode__toRef(nd));
}

Absyn::path fGraph__getGraphName(const FCore::graph& g) {
  std::vector<std::string> names = scopeNames(g);
  if (names.size() < 2) fail();
  return AbsynUtil::buildPathFromStringList(List<std::string>::fromRange(names.begin() + 1, names.end()));
}

std::optional<Absyn::path> fGraph__getScopePath(const FCore::graph& g) {
  if (fGraph__currentScope(g).size() < 2) return std::nullopt;
  return fGraph__getGraphName(g);
}

Absyn::path fGraph__joinScopePath(const FCore::graph& g, const Absyn::path& p) {
  if (auto sp = fGraph__getScopePath(g)) return AbsynUtil::joinPaths(*sp, p);
  return p;
}

std::string fGraph__getGraphNameStr(const FCore::graph& g) {
  try {
    std::string buf;
    return Dump::pathString2(buf, '.', fGraph__getGraphName(g));
  } catch (const KernelFailure&) {
    return ".";
  }
}

std::string fGraph__printGraphPathStr(const FCore::graph& g) {
  std::vector<std::string> names = scopeNames(g);
  if (names.size() < 2) return "<global scope>";
  std::string out;
  for (std::size_t i = 1; i < names.size(); ++i) out += (i > 1 ? "." : "") + names[i];
  return out;
}

std::optional<Absyn::path> fGraph__getGraphPathNoImplicitScope_dispatch(const scope& s) {
  // The non-implicit names below the top, outermost first.
  std::vector<std::string> names;
  for (const ref_& r : s) {
    const node& n = r.get();
    if (fNode__isTop(n)) break;
    if (!fGraph__isImplicitScope(n.name_)) names.push_back(n.name_);
  }
  if (names.empty()) return std::nullopt;
  return AbsynUtil::buildPathFromStringList(List<std::string>::fromRange(names.rbegin(), names.rend()));
}

std::optional<Absyn::path> fGraph__getGraphPathNoImplicitScope(const FCore::graph& g) {
  return fGraph__getGraphPathNoImplicitScope_dispatch(fGraph__currentScope(g));
}

bool fGraph__isImplicitScope(const name& n) {
  if (n.empty()) fail();
  return n[0] == '$';
}
bool isImplicitScope(const name& n) { return fGraph__isImplicitScope(n); }

bool fGraph__inForLoopScope(const FCore::graph& g) {
  return fNode__refName(fGraph__lastScopeRef(g)) == FCore::forScopeName;
}

bool fGraph__inForOrParforIterLoopScope(const FCore::graph& g) {
  const name& n = fNode__refName(fGraph__lastScopeRef(g));
  return n == FCore::forIterScopeName || n == FCore::parForIterScopeName;
}

std::optional<FCore::scopeType> fGraph__restrictionToScopeType(const SCode::restriction& r) {
  return r.get<SCode::R_FUNCTION>() ? FCore::scopeType::FUNCTION_SCOPE : FCore::scopeType::CLASS_SCOPE;
}

std::optional<FCore::scopeType> fGraph__classInfToScopeType(const ClassInf::state& s) {
  return s.get<ClassInf::FUNCTION>() ? FCore::scopeType::FUNCTION_SCOPE : FCore::scopeType::CLASS_SCOPE;
}

bool fGraph__checkScopeType(const scope& s, const std::optional<FCore::scopeType>& st) {
  for (const ref_& r : s) {
    const node& n = r.get();
    if (const auto* cl = n.data_.get<FCore::CL>()) {
      if (auto res = SCodeFuncs::sCode::getClassRestriction(cl->e))
        if (fGraph__restrictionToScopeType(*res) == st) return true;
    } else if (const auto* nd = n.data_.get<FCore::ND>()) {
      if (nd->scopeType == st) return true;
    }
  }
  return false;
}

bool fGraph__inFunctionScope(const FCore::graph& g) {
  if (fGraph__isEmpty(g)) return false;
  scope s = fGraph__currentScope(g);
  bool fn = fGraph__checkScopeType(s, FCore::scopeType::FUNCTION_SCOPE);
  bool par = fGraph__checkScopeType(s, FCore::scopeType::PARALLEL_SCOPE);
  return fn || par;
}

bool fGraph__isTargetClassBuiltin(const FCore::graph& g, const SCode::element& e) {
  scope s = fGraph__currentScope(g);
  if (s.empty()) return false;
  std::optional<std::string> n = SCodeFuncs::sCode::elementName(e);
  if (!n) return false;
  auto c = FCore::avlTreeGet(s.head().get().children_, *n);
  if (!c) return false;
  const node& cn = c->get();
  return fNode__isBasicType(cn) || fNode__isBuiltin(cn);
}

}  // namespace FCoreUtil
