#pragma once
// List<T>: the kernel's persistent immutable cons list.
//
// cons, head and tail are O(1); tails are shared, never copied, so a list
// returned as the tail of another is the very same list (compare with same()).
// Copying a List bumps one reference count. Destruction runs in constant stack
// depth whatever the length (see Rc.h).

#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <vector>

#include "Util/Rc.h"

namespace ListDetail {
[[noreturn]] void emptyListFailure(const char* what);
}

template <class T>
struct ListCell;

template <class T>
class List {
public:
  using value_type = T;
  using Cell = ListCell<T>;

  class iterator {
  public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = T;
    using difference_type = std::ptrdiff_t;
    using pointer = const T*;
    using reference = const T&;
    iterator() = default;
    explicit iterator(const Cell* c) : c_(c) {}
    const T& operator*() const { return c_->head; }
    const T* operator->() const { return &c_->head; }
    iterator& operator++() {
      c_ = c_->tail.cell();
      return *this;
    }
    iterator operator++(int) {
      iterator r = *this;
      ++*this;
      return r;
    }
    bool operator==(const iterator& o) const { return c_ == o.c_; }
    bool operator!=(const iterator& o) const { return c_ != o.c_; }

  private:
    const Cell* c_ = nullptr;
  };
  using const_iterator = iterator;

  // The empty list.
  List() noexcept = default;
  List(const List&) noexcept = default;
  List(List&&) noexcept = default;
  List& operator=(const List&) noexcept = default;
  List& operator=(List&& o) noexcept {
    List(std::move(o)).swap(*this);
    return *this;
  }
  // Frees the cells this list owns alone, front to back, without recursion.
  ~List() {
    const Cell* c = p_.detach();
    while (c) {
      if (c->useCount() != 1) {  // shared with another list: just drop our reference
        c->release();
        return;
      }
      const Cell* next = const_cast<Cell*>(c)->tail.p_.detach();
      delete c;
      c = next;
    }
  }
  void swap(List& o) noexcept { p_.swap(o.p_); }
  List(std::initializer_list<T> items) { *this = fromRange(items.begin(), items.end()); }

  // A new list with h in front of t.
  static List cons(T h, List t) { return List(Rc::make<Cell>(std::move(h), std::move(t))); }

  bool empty() const noexcept { return !p_; }
  bool isEmpty() const noexcept { return !p_; }
  const T& head() const {
    if (!p_) ListDetail::emptyListFailure("head of an empty list");
    return p_->head;
  }
  const List& tail() const {
    if (!p_) ListDetail::emptyListFailure("tail of an empty list");
    return p_->tail;
  }
  // Identity: both are the very same list (same cells), not merely equal.
  bool same(const List& o) const noexcept { return p_.get() == o.p_.get(); }

  std::size_t size() const noexcept {
    std::size_t n = 0;
    for (const Cell* c = cell(); c; c = c->tail.cell()) ++n;
    return n;
  }
  iterator begin() const noexcept { return iterator(cell()); }
  iterator end() const noexcept { return iterator(); }

  List reverse() const {
    List r;
    for (const T& x : *this) r = cons(x, std::move(r));
    return r;
  }
  std::vector<T> toVector() const {
    std::vector<T> v;
    for (const T& x : *this) v.push_back(x);
    return v;
  }
  static List fromVector(const std::vector<T>& v) { return fromRange(v.begin(), v.end()); }
  static List fromVector(std::vector<T>&& v) {
    List r;
    for (auto it = v.rbegin(); it != v.rend(); ++it) r = cons(std::move(*it), std::move(r));
    return r;
  }
  template <class It>
  static List fromRange(It first, It last) {
    Builder b;
    for (; first != last; ++first) b.push_back(*first);
    return b.finish();
  }

  // Builds a list front to back in O(1) per element; the cells are private to
  // the builder until finish() hands the list out.
  class Builder {
  public:
    void push_back(T x) {
      Rc::Ptr<Cell> c = Rc::make<Cell>(std::move(x), List());
      Cell* raw = c.get();
      if (!last_) {
        head_ = List(Rc::Ptr<const Cell>(std::move(c)));
      } else {
        last_->tail = List(Rc::Ptr<const Cell>(std::move(c)));
      }
      last_ = raw;
    }
    // Appends the given list as the shared tail and finishes.
    List finish(List rest = List()) {
      if (!last_) return rest;
      last_->tail = std::move(rest);
      last_ = nullptr;
      return std::move(head_);
    }
    bool empty() const noexcept { return last_ == nullptr; }

  private:
    List head_;
    Cell* last_ = nullptr;
  };

  const Cell* cell() const noexcept { return p_.get(); }

private:
  explicit List(Rc::Ptr<const Cell> p) noexcept : p_(std::move(p)) {}
  Rc::Ptr<const Cell> p_;
};

template <class T>
struct ListCell final : Rc::Counted<ListCell<T>> {
  ListCell(T h, List<T> t) : head(std::move(h)), tail(std::move(t)) {}
  T head;
  List<T> tail;  // mutable only inside List::Builder, before the cell is shared
};

// cons(h, t): the list with h in front of t.
template <class T>
List<T> cons(T h, List<T> t) {
  return List<T>::cons(std::move(h), std::move(t));
}
