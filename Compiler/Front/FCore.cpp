#include "Front/FCore.h"

#include <algorithm>
#include <map>
#include <unordered_map>
#include <unordered_set>

#include "Back/MSystem.h"
#include "Util/Failure.h"

namespace FCore {

// ---- cells and their registry ------------------------------------------------------

namespace {

std::unordered_set<Cell*>& registry() {
  static auto* r = new std::unordered_set<Cell*>();  // outlives every static graph
  return *r;
}

std::function<void(const data&, std::vector<ref_>&)>& dataScopes() {
  static std::function<void(const data&, std::vector<ref_>&)> f;
  return f;
}

std::map<std::size_t, std::function<void(std::vector<ref_>&)>>& roots() {
  static std::map<std::size_t, std::function<void(std::vector<ref_>&)>> r;
  return r;
}

}  // namespace

Cell::Cell(node nd) : n(std::move(nd)) { registry().insert(this); }
Cell::~Cell() { registry().erase(this); }

const node& ref_::get() const {
  if (!c_ || !c_->n) throw InternalFailure("FCore: a node of a graph that was already released");
  return *c_->n;
}

void ref_::set(node nd) const {
  if (!c_) throw InternalFailure("FCore: a store into an empty reference");
  c_->n = std::move(nd);
}

ref_ newRef(node n) { return ref_(std::make_shared<Cell>(std::move(n))); }

std::size_t liveCells() { return registry().size(); }

std::size_t addRoot(std::function<void(std::vector<ref_>&)> r) {
  static std::size_t nextHandle = 0;
  roots().emplace(++nextHandle, std::move(r));
  return nextHandle;
}

void removeRoot(std::size_t handle) { roots().erase(handle); }

void setDataScopes(std::function<void(const data&, std::vector<ref_>&)> f) { dataScopes() = std::move(f); }

namespace {

void pushTree(const children& t, std::vector<ref_>& out) {
  std::vector<const CAVLTREENODE*> stack;
  if (const auto* n = t.get<CAVLTREENODE>()) stack.push_back(n);
  while (!stack.empty()) {
    const CAVLTREENODE* n = stack.back();
    stack.pop_back();
    out.push_back(n->value);
    if (const auto* l = n->left.get<CAVLTREENODE>()) stack.push_back(l);
    if (const auto* r = n->right.get<CAVLTREENODE>()) stack.push_back(r);
  }
}

void pushGraph(const graph& g, std::vector<ref_>& out) {
  if (const auto* gg = g.get<G>()) {
    for (const ref_& r : gg->scope) out.push_back(r);
    if (!gg->top_.isNull()) out.push_back(gg->top_);
  }
}

}  // namespace

std::size_t collect(const std::vector<graph>& keep) {
  std::vector<ref_> work;
  for (const graph& g : keep) pushGraph(g, work);
  for (auto& [h, f] : roots()) f(work);
  // Mark, without recursion.
  std::vector<Cell*> marked;
  while (!work.empty()) {
    ref_ r = std::move(work.back());
    work.pop_back();
    Cell* c = r.cell();
    if (!c || c->marked) continue;
    c->marked = true;
    marked.push_back(c);
    if (!c->n) continue;
    const node& n = *c->n;
    pushTree(n.children_, work);
    for (const ref_& p : n.parents_) work.push_back(p);
    if (const auto* ref = n.data_.get<REF>())
      for (const ref_& s : ref->target) work.push_back(s);
    else if (dataScopes() && !n.data_.isNull())
      dataScopes()(n.data_, work);
  }
  // Sweep: clear what nothing reached. Clearing drops the node's children,
  // parents and payload, so the cycles through this cell are broken.
  std::vector<Cell*> unreached;
  for (Cell* c : registry())
    if (!c->marked && c->n) unreached.push_back(c);
  std::vector<node> dropped;  // destroyed after the loop, when no cell is being walked
  dropped.reserve(unreached.size());
  for (Cell* c : unreached) {
    dropped.push_back(std::move(*c->n));
    c->n.reset();
  }
  for (Cell* c : marked) c->marked = false;
  std::size_t n = unreached.size();
  dropped.clear();
  return n;
}

// ---- the children tree -------------------------------------------------------------

children emptyChildren() {
  static const children leaf = CAVLTREELEAF{};
  return leaf;
}

std::int64_t avlTreeHeight(const children& t) {
  if (const auto* n = t.get<CAVLTREENODE>()) return n->height;
  return 0;
}

namespace {

children mkNode(const name& k, const ref_& v, const children& l, const children& r) {
  return CAVLTREENODE{k, v, 1 + std::max(avlTreeHeight(l), avlTreeHeight(r)), l, r};
}

children rotateLeft(const CAVLTREENODE& n) {
  const auto& r = n.right.as<CAVLTREENODE>();
  return mkNode(r.key, r.value, mkNode(n.key, n.value, n.left, r.left), r.right);
}

children rotateRight(const CAVLTREENODE& n) {
  const auto& l = n.left.as<CAVLTREENODE>();
  return mkNode(l.key, l.value, l.left, mkNode(n.key, n.value, l.right, n.right));
}

children balance(const children& t) {
  const auto& n = t.as<CAVLTREENODE>();
  std::int64_t d = avlTreeHeight(n.left) - avlTreeHeight(n.right);
  if (d > 1) {
    const auto& l = n.left.as<CAVLTREENODE>();
    if (avlTreeHeight(l.left) < avlTreeHeight(l.right))
      return rotateRight(mkNode(n.key, n.value, rotateLeft(l), n.right).as<CAVLTREENODE>());
    return rotateRight(n);
  }
  if (d < -1) {
    const auto& r = n.right.as<CAVLTREENODE>();
    if (avlTreeHeight(r.right) < avlTreeHeight(r.left))
      return rotateLeft(mkNode(n.key, n.value, n.left, rotateRight(r)).as<CAVLTREENODE>());
    return rotateLeft(n);
  }
  return t;
}

}  // namespace

children avlTreeAdd(const children& t, const name& key, const ref_& value) {
  const auto* n = t.get<CAVLTREENODE>();
  if (!n) return CAVLTREENODE{key, value, 1, emptyChildren(), emptyChildren()};
  int c = key.compare(n->key);
  if (c == 0) return CAVLTREENODE{n->key, value, n->height, n->left, n->right};
  if (c < 0) return balance(mkNode(n->key, n->value, avlTreeAdd(n->left, key, value), n->right));
  return balance(mkNode(n->key, n->value, n->left, avlTreeAdd(n->right, key, value)));
}

std::optional<ref_> avlTreeGet(const children& t, const name& key) {
  const CAVLTREENODE* n = t.get<CAVLTREENODE>();
  while (n) {
    int c = key.compare(n->key);
    if (c == 0) return n->value;
    n = (c < 0 ? n->left : n->right).get<CAVLTREENODE>();
  }
  return std::nullopt;
}

std::vector<std::pair<name, ref_>> avlTreeToList(const children& t) {
  std::vector<std::pair<name, ref_>> out;
  std::vector<const CAVLTREENODE*> stack;
  const CAVLTREENODE* n = t.get<CAVLTREENODE>();
  while (n || !stack.empty()) {
    while (n) {
      stack.push_back(n);
      n = n->left.get<CAVLTREENODE>();
    }
    n = stack.back();
    stack.pop_back();
    out.emplace_back(n->key, n->value);
    n = n->right.get<CAVLTREENODE>();
  }
  return out;
}

// ---- graphs -----------------------------------------------------------------------------

const graph& emptyGraph() {
  static const graph g = EG{"empty"};
  return g;
}

graph newGraph(const name& graphName, const Absyn::path& topModel) {
  id i = MSystem::tmpTickIndex(22);
  ref_ top = newRef(node{"$top", i, emptyChildren(), TOP{}, {}});
  return G{graphName, scope{top}, visited{}, extra{topModel}, i + 1, top};
}

graph cloneGraph(const graph& g) {
  const G* src = g.get<G>();
  if (!src) return g;
  // Copy every node reachable through the children into a new cell, then
  // redirect parents and REF scopes: a cell maps to its copy when it has one.
  std::unordered_map<Cell*, ref_> copies;
  std::vector<ref_> order;
  std::vector<ref_> work{src->top_};
  while (!work.empty()) {
    ref_ r = work.back();
    work.pop_back();
    if (copies.count(r.cell())) continue;
    const node& n = r.get();
    copies.emplace(r.cell(), newRef(n));
    order.push_back(r);
    pushTree(n.children_, work);
  }
  auto map = [&](const ref_& r) {
    auto it = copies.find(r.cell());
    return it == copies.end() ? r : it->second;
  };
  auto mapScope = [&](const scope& s) {
    std::vector<ref_> v;
    for (const ref_& r : s) v.push_back(map(r));
    return scope::fromVector(std::move(v));
  };
  for (const ref_& r : order) {
    const ref_& copy = copies.at(r.cell());
    node n = copy.get();
    std::vector<std::pair<name, ref_>> kids = avlTreeToList(n.children_);
    children t = n.children_;
    for (auto& [k, v] : kids) t = avlTreeAdd(t, k, map(v));
    n.children_ = t;
    n.parents_ = mapScope(n.parents_);
    if (const auto* ref = n.data_.get<REF>()) n.data_ = REF{mapScope(ref->target)};
    copy.set(std::move(n));
  }
  G out = *src;
  out.scope = mapScope(src->scope);
  out.top_ = map(src->top_);
  out.visited_ = visited{};
  return out;
}

// ---- the cache ----------------------------------------------------------------------------

cache emptyCache() {
  return cache{
      std::nullopt, std::make_shared<FunctionTreeCell>(), nullptr, Absyn::IDENT{"##UNDEFINED##"}, Absyn::emptyProgram(),
      nullptr};
}

// ---- constants and matchers ------------------------------------------------------------------

const List<std::string>& implicitScopeNames() {
  static const List<std::string> l{forScopeName,   forIterScopeName, parForScopeName, parForIterScopeName,
                                   matchScopeName, caseScopeName,    patternTypeScope};
  return l;
}

const Absyn::path& dummyTopModel() {
  static const Absyn::path p = Absyn::IDENT{"$EMPTY"};
  return p;
}

const importTable& emptyImportTable() {
  static const importTable t{};
  return t;
}

nodeFields match_N(const node& n) { return nodeFields{n.name_, n.id_, n.parents_, n.children_, n.data_}; }

std::optional<G> match_G(const graph& g) {
  if (const auto* gg = g.get<G>()) return *gg;
  return std::nullopt;
}

}  // namespace FCore
