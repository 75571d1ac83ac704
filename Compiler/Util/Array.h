#pragma once
// Array<T>: the kernel's mutable array, shared by reference. Copies of an
// Array alias the same storage (an update through one is seen by all);
// same() tells whether two handles are the very same array.

#include <cstddef>
#include <initializer_list>
#include <vector>

#include "Util/Rc.h"

namespace ArrayDetail {
[[noreturn]] void indexFailure(std::size_t index, std::size_t size);
}

template <class T>
class Array {
  struct Store final : Rc::Counted<Store> {
    std::vector<T> items;
  };

public:
  // A new, empty array.
  Array() : p_(Rc::make<Store>()) {}
  Array(std::initializer_list<T> items) : Array() { p_->items.assign(items); }
  explicit Array(std::vector<T> items) : Array() { p_->items = std::move(items); }
  // n copies of v.
  static Array filled(std::size_t n, const T& v) { return Array(std::vector<T>(n, v)); }

  std::size_t size() const noexcept { return p_->items.size(); }
  bool empty() const noexcept { return p_->items.empty(); }

  // Checked access (0-based); out of range is a kernel failure.
  const T& at(std::size_t i) const {
    if (i >= p_->items.size()) ArrayDetail::indexFailure(i, p_->items.size());
    return p_->items[i];
  }
  void set(std::size_t i, T v) const {
    if (i >= p_->items.size()) ArrayDetail::indexFailure(i, p_->items.size());
    p_->items[i] = std::move(v);
  }
  const T& operator[](std::size_t i) const noexcept { return p_->items[i]; }
  T& operator[](std::size_t i) noexcept { return p_->items[i]; }

  // The storage itself, shared by every copy of this handle.
  std::vector<T>& items() const noexcept { return p_->items; }
  auto begin() const noexcept { return p_->items.begin(); }
  auto end() const noexcept { return p_->items.end(); }

  // An independent copy with the same elements.
  Array copy() const { return Array(p_->items); }
  bool same(const Array& o) const noexcept { return p_.get() == o.p_.get(); }

private:
  Rc::Ptr<Store> p_;
};
