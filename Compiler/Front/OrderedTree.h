#pragma once
// OrderedTree: persistent ordered maps and sets (AVL trees with shared
// nodes). Every adding or removing operation returns a new value that shares
// the untouched subtrees with its argument; the argument stays unchanged.
// Cmp is a type with a static int compare(const K&, const K&).

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace OrderedTree {

template <class K, class V, class Cmp>
class Map {
  struct Node;
  using Ptr = std::shared_ptr<const Node>;
  struct Node {
    K key;
    V value;
    Ptr left, right;
    int height;
  };

public:
  Map() = default;

  bool empty() const { return !root_; }
  std::int64_t cardinal() const { return count(root_); }
  bool same(const Map& o) const { return root_ == o.root_; }

  Map add(const K& k, const V& v) const { return Map(insert(root_, k, v)); }
  Map remove(const K& k) const {
    bool found = false;
    Ptr r = erase(root_, k, found);
    return found ? Map(std::move(r)) : *this;
  }
  std::optional<V> find_opt(const K& k) const {
    const Node* n = root_.get();
    while (n) {
      int c = Cmp::compare(k, n->key);
      if (c == 0) return n->value;
      n = c < 0 ? n->left.get() : n->right.get();
    }
    return std::nullopt;
  }
  bool mem(const K& k) const { return find_opt(k).has_value(); }

  // Calls f(key, value) in ascending key order.
  template <class F>
  void iter(F&& f) const {
    std::vector<const Node*> stack;
    const Node* n = root_.get();
    while (n || !stack.empty()) {
      while (n) {
        stack.push_back(n);
        n = n->left.get();
      }
      n = stack.back();
      stack.pop_back();
      f(n->key, n->value);
      n = n->right.get();
    }
  }
  std::vector<std::pair<K, V>> bindings() const {
    std::vector<std::pair<K, V>> r;
    iter([&](const K& k, const V& v) { r.emplace_back(k, v); });
    return r;
  }

private:
  explicit Map(Ptr r) : root_(std::move(r)) {}

  static int height(const Ptr& n) { return n ? n->height : 0; }
  static std::int64_t count(const Ptr& n) { return n ? 1 + count(n->left) + count(n->right) : 0; }
  static Ptr make(const K& k, const V& v, Ptr l, Ptr r) {
    int h = 1 + std::max(height(l), height(r));
    return std::make_shared<const Node>(Node{k, v, std::move(l), std::move(r), h});
  }
  static Ptr balance(const K& k, const V& v, Ptr l, Ptr r) {
    int hl = height(l), hr = height(r);
    if (hl > hr + 1) {
      if (height(l->left) >= height(l->right)) return make(l->key, l->value, l->left, make(k, v, l->right, r));
      return make(l->right->key, l->right->value, make(l->key, l->value, l->left, l->right->left),
                  make(k, v, l->right->right, r));
    }
    if (hr > hl + 1) {
      if (height(r->right) >= height(r->left)) return make(r->key, r->value, make(k, v, l, r->left), r->right);
      return make(r->left->key, r->left->value, make(k, v, l, r->left->left),
                  make(r->key, r->value, r->left->right, r->right));
    }
    return make(k, v, std::move(l), std::move(r));
  }
  static Ptr insert(const Ptr& n, const K& k, const V& v) {
    if (!n) return make(k, v, nullptr, nullptr);
    int c = Cmp::compare(k, n->key);
    if (c == 0) return make(k, v, n->left, n->right);
    if (c < 0) return balance(n->key, n->value, insert(n->left, k, v), n->right);
    return balance(n->key, n->value, n->left, insert(n->right, k, v));
  }
  static Ptr removeMin(const Ptr& n, const Node*& min) {
    if (!n->left) {
      min = n.get();
      return n->right;
    }
    return balance(n->key, n->value, removeMin(n->left, min), n->right);
  }
  static Ptr erase(const Ptr& n, const K& k, bool& found) {
    if (!n) return n;
    int c = Cmp::compare(k, n->key);
    if (c < 0) {
      Ptr l = erase(n->left, k, found);
      return found ? balance(n->key, n->value, l, n->right) : n;
    }
    if (c > 0) {
      Ptr r = erase(n->right, k, found);
      return found ? balance(n->key, n->value, n->left, r) : n;
    }
    found = true;
    if (!n->left) return n->right;
    if (!n->right) return n->left;
    const Node* min = nullptr;
    Ptr r = removeMin(n->right, min);
    return balance(min->key, min->value, n->left, r);
  }

  Ptr root_;
};

template <class K, class Cmp>
class Set {
  struct Unit {};
  using M = Map<K, Unit, Cmp>;

public:
  Set() = default;
  bool empty() const { return m_.empty(); }
  std::int64_t cardinal() const { return m_.cardinal(); }
  bool same(const Set& o) const { return m_.same(o.m_); }
  bool mem(const K& k) const { return m_.mem(k); }
  Set add(const K& k) const { return mem(k) ? *this : Set(m_.add(k, Unit{})); }
  Set remove(const K& k) const { return Set(m_.remove(k)); }
  template <class F>
  void iter(F&& f) const {
    m_.iter([&](const K& k, const Unit&) { f(k); });
  }
  std::vector<K> elements() const {
    std::vector<K> r;
    iter([&](const K& k) { r.push_back(k); });
    return r;
  }
  Set union_(const Set& o) const {
    Set r = *this;
    o.iter([&](const K& k) { r = r.add(k); });
    return r;
  }
  // This set without the elements of o.
  Set diff(const Set& o) const {
    Set r = *this;
    o.iter([&](const K& k) { r = r.remove(k); });
    return r;
  }

private:
  explicit Set(M m) : m_(std::move(m)) {}
  M m_;
};

}  // namespace OrderedTree
