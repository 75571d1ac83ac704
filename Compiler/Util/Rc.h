#pragma once
// Intrusive reference counting for the kernel's immutable values.
//
// Every shared kernel value (list cell, union-type node, array store) derives
// from RcObject, whose header is 8 bytes: a 4-byte atomic count, a 2-byte type
// number and a 2-byte tag that a subclass may use (the union-type node keeps
// its constructor index there). There is no vtable: the type number selects
// the concrete type's deleter in a process-wide table, filled on the first
// construction of each type. Releasing the last reference deletes the object;
// deletions that happen while another deletion is running are queued and
// performed by the outermost one, so destroying a chain of any depth (a
// 10-million-element list, a million-deep expression) uses constant stack
// depth.
//
// A concrete node type is final and derives from Counted<Self>, or passes
// TypeTag<Self> to RcObject's (protected) constructor through an intermediate
// base; RcObject has no default constructor, so a type that names no type
// number does not compile.
//
// The objects live in the size-class pool of Util/Pool.h: RcObject's own
// operator new/delete route every `new`, `Rc::make` and `delete` of a derived
// type there. The deleter deletes through the concrete type, so the pool is
// told the exact size.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <new>
#include <type_traits>
#include <utility>

#include "Util/Pool.h"

namespace Rc {

template <class T>
class Ptr;
class RcObject;

using Deleter = void (*)(const RcObject*) noexcept;

// Names the most-derived type of an object under construction.
template <class T>
struct TypeTag {};

namespace Detail {
// The type number of T, 0 until the first object of T is built. Constant
// initialised, so it is usable while static objects are being constructed.
template <class T>
inline constinit std::atomic<std::uint16_t> typeSlot{0};

// Gives the slot a number (once, whichever thread comes first) and records
// the deleter under it.
std::uint16_t registerType(std::atomic<std::uint16_t>& slot, Deleter deleter) noexcept;

// The deleter of each type number (0: none).
extern constinit std::atomic<Deleter> deleters[std::size_t{1} << 16];

template <class T>
void deleteAs(const RcObject* p) noexcept {
  delete static_cast<const T*>(p);
}

template <class T>
std::uint16_t typeNumber() noexcept {
  const std::uint16_t n = typeSlot<T>.load(std::memory_order_acquire);
  return n ? n : registerType(typeSlot<T>, &deleteAs<T>);
}
}  // namespace Detail

class RcObject {
public:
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
  // The number under which the object's concrete type is registered.
  std::uint16_t typeNumber() const noexcept { return type_; }

protected:
  // T is the concrete type of the object being built: it must be final, so
  // that no further-derived object can carry its number.
  template <class T>
  explicit RcObject(TypeTag<T>, std::uint16_t tag = 0) noexcept : type_(Detail::typeNumber<T>()), tag_(tag) {
    static_assert(std::is_final_v<T>, "a reference-counted node type must be final");
    static_assert(std::is_base_of_v<RcObject, T>);
  }
  // A copy is a new object: its count starts afresh.
  RcObject(const RcObject& o) noexcept : type_(o.type_), tag_(o.tag_) {}
  RcObject& operator=(const RcObject&) noexcept { return *this; }
  // Not virtual: only the registered deleter deletes through the base.
  ~RcObject() = default;

  std::uint16_t tag() const noexcept { return tag_; }

private:
  template <class>
  friend class Ptr;
  static void destroy(const RcObject* obj) noexcept;
  mutable std::atomic<std::uint32_t> count_{0};
  const std::uint16_t type_;
  const std::uint16_t tag_;
};
static_assert(sizeof(RcObject) == 8);

// The base of a concrete node type T (CRTP): supplies T's type number.
template <class T>
class Counted : public RcObject {
public:
  Counted() noexcept : RcObject(TypeTag<T>{}) {}
  Counted(const Counted& o) noexcept = default;
  Counted& operator=(const Counted&) noexcept = default;
  // Public, so that aggregate node types can be initialised with braces.
  ~Counted() = default;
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
  // g++ 12 reports the handle inside a disengaged std::optional as maybe read
  // uninitialised when the optional's move is inlined here; the read happens
  // only for an engaged one.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
  Ptr(Ptr&& o) noexcept : p_(o.p_) { o.p_ = nullptr; }
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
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
