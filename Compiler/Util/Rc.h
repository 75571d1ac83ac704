#pragma once
// Intrusive reference counting for the kernel's immutable values.
//
// Every shared kernel value (list cell, union-type node, array store) derives
// from RcObject. Releasing the last reference deletes the object; deletions
// that happen while another deletion is running are queued and performed by
// the outermost one, so destroying a chain of any depth (a 10-million-element
// list, a million-deep expression) uses constant stack depth.
//
// The objects live in the size-class pool of Util/Pool.h: RcObject's own
// operator new/delete route every `new`, `Rc::make` and `delete` of a derived
// type there. The virtual destructor makes delete pass the size of the
// most-derived type.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <new>
#include <utility>

#include "Util/Pool.h"

namespace Rc {

template <class T>
class Ptr;

class RcObject {
public:
  RcObject() noexcept = default;
  RcObject(const RcObject&) noexcept {}
  RcObject& operator=(const RcObject&) noexcept { return *this; }
  virtual ~RcObject() = default;

  static void* operator new(std::size_t n) { return Pool::allocate(n); }
  static void operator delete(void* p, std::size_t n) noexcept { Pool::deallocate(p, n); }
  // Over-aligned types bypass the pool; placement new stays available.
  static void* operator new(std::size_t n, std::align_val_t a) { return ::operator new(n, a); }
  static void operator delete(void* p, std::size_t n, std::align_val_t a) noexcept { ::operator delete(p, n, a); }
  static void* operator new(std::size_t, void* where) noexcept { return where; }
  static void operator delete(void*, void*) noexcept {}

  void retain() const noexcept { count_.fetch_add(1, std::memory_order_relaxed); }
  // Drops one reference; deletes the object (iteratively) when it was the last.
  // A sole owner skips the atomic update: no other thread can hold a reference
  // to change the count, and the acquire load orders the other threads' earlier
  // releases before the deletion.
  void release() const noexcept {
    if (count_.load(std::memory_order_acquire) == 1 || count_.fetch_sub(1, std::memory_order_acq_rel) == 1)
      destroy(this);
  }
  std::uint32_t useCount() const noexcept { return count_.load(std::memory_order_relaxed); }

private:
  template <class>
  friend class Ptr;
  static void destroy(const RcObject* obj) noexcept;
  mutable std::atomic<std::uint32_t> count_{0};
};

// Owning pointer to an RcObject; copying bumps the count.
template <class T>
class Ptr {
public:
  constexpr Ptr() noexcept = default;
  constexpr Ptr(std::nullptr_t) noexcept {}
  explicit Ptr(T* p) noexcept : p_(p) {
    if (p_) p_->retain();
  }
  Ptr(const Ptr& o) noexcept : p_(o.p_) {
    if (p_) p_->retain();
  }
  Ptr(Ptr&& o) noexcept : p_(o.p_) { o.p_ = nullptr; }
  template <class U>
  Ptr(const Ptr<U>& o) noexcept : p_(o.get()) {
    if (p_) p_->retain();
  }
  ~Ptr() {
    if (p_) p_->release();
  }
  Ptr& operator=(const Ptr& o) noexcept {
    Ptr(o).swap(*this);
    return *this;
  }
  Ptr& operator=(Ptr&& o) noexcept {
    Ptr(std::move(o)).swap(*this);
    return *this;
  }
  // Takes the first reference to an object just created, which nobody else
  // can see yet: a plain store instead of an atomic increment.
  static Ptr adoptNew(T* fresh) noexcept {
    static_cast<const RcObject*>(fresh)->count_.store(1, std::memory_order_relaxed);
    Ptr r;
    r.p_ = fresh;
    return r;
  }
  void swap(Ptr& o) noexcept { std::swap(p_, o.p_); }
  void reset() noexcept { Ptr().swap(*this); }

  T* get() const noexcept { return p_; }
  T* operator->() const noexcept { return p_; }
  T& operator*() const noexcept { return *p_; }
  explicit operator bool() const noexcept { return p_ != nullptr; }

  // Gives up ownership without releasing.
  T* detach() noexcept {
    T* p = p_;
    p_ = nullptr;
    return p;
  }

private:
  T* p_ = nullptr;
};

template <class T, class... A>
Ptr<T> make(A&&... a) {
  return Ptr<T>::adoptNew(new T(std::forward<A>(a)...));
}

}  // namespace Rc
