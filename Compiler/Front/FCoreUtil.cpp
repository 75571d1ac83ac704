#include "Front/FCoreUtil.h"

#include <algorithm>
#include <vector>

#include "Back/Error.h"
#include "Back/ErrorZo.h"
#include "Front/FCoreData.h"
#include "Front/FNode.h"
#include "Util/Failure.h"
#include "Util/Flags.h"

namespace FCoreUtil {

using FCore::CAVLTREENODE;

// ---- creation and fields ------------------------------------------------------

node fNode__new_(const name& n, FCore::id i, const FCore::parents& p, const data& d) {
  return node{n, i, FCore::emptyChildren(), d, p};
}
const name& fNode__getName(const node& n) { return n.name_; }
FCore::id fNode__id(const node& n) { return n.id_; }
const FCore::parents& fNode__parents(const node& n) { return n.parents_; }
const children& fNode__children(const node& n) { return n.children_; }
const data& fNode__data(const node& n) { return n.data_; }
bool fNode__hasParents(const node& n) { return !n.parents_.empty(); }

node fNode__setData(const node& n, const data& d) {
  node out = n;
  out.data_ = d;
  return out;
}

node fNode__setChildren(const node& n, const children& c) {
  node out = n;
  out.children_ = c;
  return out;
}

// ---- references -------------------------------------------------------------------

ref_ fNode__toRef(const node& n) { return FCore::newRef(n); }
const node& fNode__fromRef(const ref_& r) { return r.get(); }

ref_ fNode__updateRef(const ref_& r, const node& n) {
  r.set(n);
  return r;
}

const name& fNode__refName(const ref_& r) { return r.get().name_; }
const data& fNode__refData(const ref_& r) { return r.get().data_; }

void fNode__addChildRef(const ref_& parent, const name& childName, const ref_& child) {
  const node& p = parent.get();
  parent.set(fNode__setChildren(p, fNode__avlTreeAdd(p.children_, childName, child)));
}

ref_ fNode__childFromNode(const node& nd, const name& n) { return fNode__avlTreeGet(nd.children_, n); }
ref_ fNode__child(const ref_& r, const name& n) { return fNode__childFromNode(r.get(), n); }
ref_ fNode__refRef(const ref_& r) { return fNode__child(r, FNode::refNodeName); }
ref_ fNode__refInstance(const ref_& r) { return fNode__child(r, FNode::itNodeName); }

DAE::var fNode__refInstVar(const ref_& r) {
  const auto* it = fNode__refInstance(r).get().data_.get<FCore::IT>();
  if (!it) fail();
  return it->i;
}

const scope& fNode__targetScope(const node& n) {
  const auto* ref = n.data_.get<FCore::REF>();
  if (!ref) fail();
  return ref->target;
}

scope fNode__refRefTargetScope(const ref_& r) { return fNode__targetScope(fNode__refRef(r).get()); }

const SCode::element& fNode__getElement(const node& n) {
  if (const auto* cl = n.data_.get<FCore::CL>()) return cl->e;
  if (const auto* co = n.data_.get<FCore::CO>()) return co->e;
  fail();
}

SCode::element fNode__getElementFromRef(const ref_& r) { return fNode__getElement(r.get()); }

// ---- the children tree --------------------------------------------------------------

namespace {

children mk(const CAVLTREENODE& n, const children& l, const children& r) {
  return CAVLTREENODE{n.key, n.value, n.height, l, r};
}

}  // namespace

std::int64_t fNode__getHeight(const children& t) {
  if (const auto* n = t.get<CAVLTREENODE>()) return n->height;
  return 0;
}

children fNode__avlTreeAdd(const children& t, const name& key, const ref_& value) {
  // The path from the root down to the insertion point, then rebuilt upwards.
  std::vector<std::pair<const CAVLTREENODE*, bool>> path;  // node, went left
  const CAVLTREENODE* n = t.get<CAVLTREENODE>();
  children sub;
  while (true) {
    if (!n) {
      sub = CAVLTREENODE{key, value, 1, FCore::emptyChildren(), FCore::emptyChildren()};
      break;
    }
    int c = key.compare(n->key);  // std::string compares bytes as unsigned chars
    if (c == 0) {
      sub = CAVLTREENODE{n->key, value, n->height, n->left, n->right};
      // Replacing a value changes no height: the rest of the path is only copied.
      for (auto it = path.rbegin(); it != path.rend(); ++it)
        sub = it->second ? mk(*it->first, sub, it->first->right) : mk(*it->first, it->first->left, sub);
      return sub;
    }
    path.emplace_back(n, c < 0);
    n = (c < 0 ? n->left : n->right).get<CAVLTREENODE>();
  }
  for (auto it = path.rbegin(); it != path.rend(); ++it)
    sub = fNode__balance(it->second ? mk(*it->first, sub, it->first->right) : mk(*it->first, it->first->left, sub));
  return sub;
}

ref_ fNode__avlTreeGet(const children& t, const name& key) {
  if (auto r = FCore::avlTreeGet(t, key)) return *r;
  fail();
}

children fNode__balance(const children& t) {
  const auto* n = t.get<CAVLTREENODE>();
  if (!n) return t;
  std::int64_t hl = fNode__getHeight(n->left), hr = fNode__getHeight(n->right);
  std::int64_t d = hl - hr;
  if (d >= -1 && d <= 1) {
    std::int64_t h = 1 + std::max(hl, hr);
    if (h == n->height) return t;
    return CAVLTREENODE{n->key, n->value, h, n->left, n->right};
  }
  if (d >= 2) {
    const auto* l = n->left.get<CAVLTREENODE>();
    if (!l) return t;
    if (fNode__getHeight(l->left) >= fNode__getHeight(l->right)) {
      children nn = fNode__balance(mk(*n, l->right, n->right));
      return fNode__balance(mk(*l, l->left, nn));
    }
    children l2 = fNode__exchangeLeft(l->right, n->left);
    return fNode__exchangeRight(l2, mk(*n, l2, n->right));
  }
  const auto* r = n->right.get<CAVLTREENODE>();
  if (!r) return t;
  if (fNode__getHeight(r->left) <= fNode__getHeight(r->right)) {
    children nn = fNode__balance(mk(*n, n->left, r->left));
    return fNode__balance(mk(*r, nn, r->right));
  }
  children r2 = fNode__exchangeRight(r->left, n->right);
  return fNode__exchangeLeft(r2, mk(*n, n->left, r2));
}

children fNode__exchangeLeft(const children& a, const children& b) {
  const auto* an = a.get<CAVLTREENODE>();
  const auto* bn = b.get<CAVLTREENODE>();
  if (!an || !bn) fail("Invalid arugment to fNode__exchangeLeft");
  children b2 = fNode__balance(mk(*bn, bn->left, an->left));
  return fNode__balance(mk(*an, b2, an->right));
}

children fNode__exchangeRight(const children& a, const children& b) {
  const auto* an = a.get<CAVLTREENODE>();
  const auto* bn = b.get<CAVLTREENODE>();
  if (!an || !bn) fail("Invalid argument to fNode__exchangeRight");
  children b2 = fNode__balance(mk(*bn, an->right, bn->right));
  return fNode__balance(mk(*an, an->left, b2));
}

FCore::refs fNode__getAvlTreeValues(List<children> todo, FCore::refs acc) {
  while (!todo.empty()) {
    children t = todo.head();
    todo = todo.tail();
    if (const auto* n = t.get<CAVLTREENODE>()) {
      acc = FCore::refs::cons(n->value, std::move(acc));
      todo = List<children>::cons(n->left, List<children>::cons(n->right, std::move(todo)));
    }
  }
  return acc.reverse();
}

FCore::refs fNode__getAvlValues(const children& t) { return fNode__getAvlTreeValues(List<children>{t}, {}); }

FCore::refs fNode__filter(const ref_& r, const std::function<bool(const ref_&)>& keep) {
  std::vector<ref_> out;
  for (const ref_& c : fNode__getAvlValues(r.get().children_))
    if (keep(c)) out.push_back(c);
  return FCore::refs::fromVector(std::move(out));
}

// ---- what a node stands for ------------------------------------------------------------

bool fNode__isTop(const node& n) { return n.data_.get<FCore::TOP>() != nullptr; }
bool fNode__isRefTop(const ref_& r) { return fNode__isTop(r.get()); }
bool fNode__isClass(const node& n) { return n.data_.get<FCore::CL>() != nullptr; }
bool fNode__isRefClass(const ref_& r) { return fNode__isClass(r.get()); }
bool fNode__isComponent(const node& n) { return n.data_.get<FCore::CO>() != nullptr; }
bool fNode__isRefComponent(const ref_& r) { return fNode__isComponent(r.get()); }

bool fNode__isInstance(const node& n) {
  const auto* cl = n.data_.get<FCore::CL>();
  return cl && cl->status.get<FCore::CLS_INSTANCE>() != nullptr;
}

bool fNode__isBuiltin(const node& n) {
  if (const auto* cl = n.data_.get<FCore::CL>()) return cl->kind == FCore::kind::BUILTIN;
  if (const auto* co = n.data_.get<FCore::CO>()) return co->kind == FCore::kind::BUILTIN;
  return false;
}
bool fNode__isRefBuiltin(const ref_& r) { return fNode__isBuiltin(r.get()); }

bool fNode__isBasicType(const node& n) {
  const auto* cl = n.data_.get<FCore::CL>();
  return cl && cl->kind == FCore::kind::BASIC_TYPE;
}
bool fNode__isRefBasicType(const ref_& r) { return fNode__isBasicType(r.get()); }
bool fNode__isDims(const node& n) { return n.data_.get<FCore::DIMS>() != nullptr; }
bool fNode__isRefDims(const ref_& r) { return fNode__isDims(r.get()); }
bool fNode__isMod(const node& n) { return n.data_.get<FCore::MO>() != nullptr; }
bool fNode__isRefMod(const ref_& r) { return fNode__isMod(r.get()); }
bool fNode__isSection(const node& n) { return n.data_.get<FCore::AL>() || n.data_.get<FCore::EQ>(); }
bool fNode__isRefSection(const ref_& r) { return fNode__isSection(r.get()); }

bool fNode__isClassExtends(const node& n) {
  const auto* cl = n.data_.get<FCore::CL>();
  if (!cl) return false;
  const auto* c = cl->e.get<SCode::CLASS>();
  return c && c->classDef.get<SCode::CLASS_EXTENDS>() != nullptr;
}

bool fNode__isEncapsulated(const node& n) {
  if (const auto* cl = n.data_.get<FCore::CL>()) {
    const auto* c = cl->e.get<SCode::CLASS>();
    return c && c->encapsulated == SCode::encapsulated::ENCAPSULATED;
  }
  if (n.data_.get<FCore::CO>()) return !Flags::isSet(Flags::GRAPH_INST);
  return false;
}

bool fNode__isImplicitRefName(const ref_& r) {
  const node& n = r.get();
  if (fNode__isTop(n)) return false;
  if (n.name_.empty()) fail();
  return n.name_[0] == '$';
}

bool fNode__isIn(const node& n, const std::function<bool(const ref_&)>& p) {
  ref_ r = fNode__toRef(n);
  for (const ref_& x : fNode__originalScope(r))
    if (p(x)) return true;
  for (const ref_& x : fNode__contextualScope(r))
    if (p(x)) return true;
  return false;
}

// ---- names and paths ---------------------------------------------------------------------

std::string fNode__dataStr(const data& d) {
  using namespace FCore;
  if (d.get<TOP>()) return "TOP";
  if (d.get<IT>()) return "I";
  if (d.get<IM>()) return "IM";
  if (const auto* cl = d.get<CL>()) {
    const auto* c = cl->e.get<SCode::CLASS>();
    return c && c->classDef.get<SCode::CLASS_EXTENDS>() ? "CE" : "C";
  }
  if (d.get<CO>()) return "c";
  if (d.get<EX>()) return "E";
  if (d.get<DU>()) return "U";
  if (d.get<FT>()) return "FT";
  if (d.get<AL>()) return "ALG";
  if (d.get<EQ>()) return "EQ";
  if (d.get<ED>()) return "ED";
  if (d.get<FS>()) return "FS";
  if (d.get<FI>()) return "FI";
  if (d.get<MS>()) return "MS";
  if (d.get<MO>()) return "M";
  if (const auto* e = d.get<EXP>()) return e->name;
  if (d.get<CR>()) return "r";
  if (const auto* dm = d.get<DIMS>()) return dm->name;
  if (d.get<CC>()) return "CC";
  if (d.get<REF>()) return "REF";
  if (d.get<ND>()) return "ND";
  if (d.get<VR>()) return "VR";
  if (const auto* a = d.get<ASSERT>()) return "assert(" + a->message + ")";
  return "UKNOWN NODE DATA";
}

std::string fNode__toPathStr(const node& n) {
  // Walk up the contextual parents, then join from the outermost down.
  std::vector<const std::string*> names{&n.name_};
  const node* cur = &n;
  while (!cur->parents_.empty()) {
    const node& p = cur->parents_.head().get();
    if (p.parents_.empty()) break;  // p is the top: its name is not part of the path
    names.push_back(&p.name_);
    cur = &p;
  }
  if (n.parents_.empty()) return n.name_;
  std::string out;
  for (auto it = names.rbegin(); it != names.rend(); ++it) out += "." + **it;
  return out;
}

std::string fNode__scopeStr(const scope& s) {
  std::vector<const std::string*> names;
  for (const ref_& r : s) names.push_back(&r.get().name_);
  std::string out;
  for (auto it = names.rbegin(); it != names.rend(); ++it) {
    if (it != names.rbegin()) out += "/";
    out += **it;
  }
  return out;
}

// ---- parent chains -----------------------------------------------------------------------

ref_ fNode__contextual(const FCore::parents& p) {
  if (p.empty()) fail();
  return p.head();
}

ref_ fNode__original(const FCore::parents& p) {
  if (p.empty()) fail();
  ref_ last;
  for (const ref_& r : p) last = r;
  return last;
}

scope fNode__contextualScope_dispatch(const ref_& r, scope acc) {
  ref_ cur = r;
  while (true) {
    acc = scope::cons(cur, std::move(acc));
    if (fNode__isRefTop(cur)) return acc.reverse();
    cur = fNode__contextual(cur.get().parents_);
  }
}

scope fNode__originalScope_dispatch(const ref_& r, scope acc) {
  ref_ cur = r;
  while (true) {
    acc = scope::cons(cur, std::move(acc));
    if (fNode__isRefTop(cur)) return acc.reverse();
    cur = fNode__original(cur.get().parents_);
  }
}

scope fNode__contextualScope(const ref_& r) { return fNode__contextualScope_dispatch(r, {}); }
scope fNode__originalScope(const ref_& r) { return fNode__originalScope_dispatch(r, {}); }

// ---- traversal, copies and remapping ---------------------------------------------------------

FCore::refs fNode__foldOrder(const ref_& r) {
  // Work items: a children tree still to fold, or a reference to apply to.
  struct item {
    const CAVLTREENODE* tree;
    ref_ apply;
  };
  std::vector<ref_> out;
  std::vector<item> work;
  auto pushTree = [&](const children& t) {
    if (const auto* n = t.get<CAVLTREENODE>()) work.push_back({n, ref_()});
  };
  work.push_back({nullptr, r});
  pushTree(r.get().children_);
  while (!work.empty()) {
    item it = std::move(work.back());
    work.pop_back();
    if (!it.tree) {
      out.push_back(it.apply);
      continue;
    }
    // Pushed in reverse of the order they run in.
    work.push_back({nullptr, it.tree->value});
    pushTree(it.tree->right);
    pushTree(it.tree->left);
    pushTree(it.tree->value.get().children_);
  }
  return FCore::refs::fromVector(std::move(out));
}

children fNode__copyTree(const children& t) {
  const auto* n = t.get<CAVLTREENODE>();
  if (!n) return t;
  return CAVLTREENODE{n->key, fNode__copy(n->value.get()), n->height, fNode__copyTree(n->left),
                      fNode__copyTree(n->right)};
}

ref_ fNode__copy(const node& n) {
  node out = n;
  out.children_ = fNode__copyTree(n.children_);
  return FCore::newRef(std::move(out));
}

ref_ fNode__copyRefNoUpdate(const ref_& r) { return fNode__copy(r.get()); }

ref_ fNode__lookupRef_dispatch(const ref_& r, const scope& rest) {
  ref_ cur = r;
  for (const ref_& s : rest) {
    auto c = FCore::avlTreeGet(cur.get().children_, s.get().name_);
    if (!c)
      throw Error::ErrorMessage(ErrorZo::MSG_15104,
                                List<std::string>{"FCoreUtil.fNode__lookupRef_dispatch", "Failed to lookup child."});
    cur = *c;
  }
  return cur;
}

ref_ fNode__lookupRef(const ref_& r, const scope& s) {
  if (s.empty())
    throw Error::ErrorMessage(ErrorZo::MSG_15104, List<std::string>{"FCoreUtil.fNode__lookupRef", "Empty scope."});
  scope fromTop = s.reverse();
  return fNode__lookupRef_dispatch(r, fromTop.tail());
}

ref_ fNode__lookupRefFromRef(const ref_& r, const ref_& target) {
  return fNode__lookupRef(r, fNode__originalScope(target));
}

data fNode__updateRefInData(const data& d, const ref_& root) {
  const auto* ref = d.get<FCore::REF>();
  if (!ref) return d;
  std::vector<ref_> out;
  for (const ref_& t : ref->target) out.push_back(fNode__lookupRef(root, fNode__originalScope(t)));
  return FCore::REF{scope::fromVector(std::move(out))};
}

graphPair fNode__updateRefInGraph(const ref_& x, graphPair rg) {
  node n = x.get();
  std::vector<ref_> ps;
  for (const ref_& p : n.parents_) ps.push_back(fNode__lookupRef(rg.first, fNode__originalScope(p)));
  n.parents_ = FCore::parents::fromVector(std::move(ps));
  n.data_ = fNode__updateRefInData(n.data_, rg.first);
  x.set(std::move(n));
  return rg;
}

std::pair<FCore::graph, ref_> fNode__updateRefs(const ref_& root, const FCore::graph& g) {
  graphPair rg = fNode__apply1<graphPair>(root, fNode__updateRefInGraph, graphPair{root, g});
  return {rg.second, rg.first};
}

std::pair<FCore::graph, ref_> fNode__copyRef(const ref_& x, const FCore::graph& g) {
  return fNode__updateRefs(fNode__copy(x.get()), g);
}

FCore::visited new_() { return FCore::visited{}; }
FCore::next next(FCore::next n) { return n + 1; }

}  // namespace FCoreUtil
