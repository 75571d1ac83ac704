#pragma once
// Definitions shared by the source files of the flat DAE types: the derived
// operations of one type from the generic machinery. Include only in .cpp
// files, after Util/Derived.h and Util/DerivedPp.h.

#include "Front/DAE.h"
#include "Util/Derived.h"
#include "Util/DerivedPp.h"
#include "Util/PrettyFormat.h"

namespace DAE::Internal {
inline int sign(int r) { return (r > 0) - (r < 0); }
}  // namespace DAE::Internal

// A type of its own (union type, record, enumeration): the generic rules with
// the "DAE." prefix.
#define QOR_DAE_DEFINE_PP(T)                                                                  \
  void pp_##T(PrettyFormat::Formatter& f, const T& v) { DerivedPp::ppDefault(f, v, "DAE."); } \
  std::string show_##T(const T& v) {                                                          \
    return DerivedPp::show(v, [](PrettyFormat::Formatter& f, const T& x) { pp_##T(f, x); });  \
  }
#define QOR_DAE_DEFINE(T)                                                        \
  QOR_DAE_DEFINE_PP(T)                                                           \
  bool equal_##T(const T& a, const T& b) { return Derived::equalDefault(a, b); } \
  int compare_##T(const T& a, const T& b) { return Internal::sign(Derived::compareDefault(a, b)); }

// An alias of a string, list, option, tuple or another module's type: the
// operations of what it stands for.
#define QOR_DAE_DEFINE_ALIAS(T)                                                              \
  void pp_##T(PrettyFormat::Formatter& f, const T& v) { DerivedPp::pp(f, v, "DAE."); }       \
  std::string show_##T(const T& v) {                                                         \
    return DerivedPp::show(v, [](PrettyFormat::Formatter& f, const T& x) { pp_##T(f, x); }); \
  }                                                                                          \
  bool equal_##T(const T& a, const T& b) { return Derived::equal(a, b); }                    \
  int compare_##T(const T& a, const T& b) { return Internal::sign(Derived::compare(a, b)); }
#define QOR_DAE_DEFINE_ALIAS_PP(T)                                                           \
  void pp_##T(PrettyFormat::Formatter& f, const T& v) { DerivedPp::pp(f, v, "DAE."); }       \
  std::string show_##T(const T& v) {                                                         \
    return DerivedPp::show(v, [](PrettyFormat::Formatter& f, const T& x) { pp_##T(f, x); }); \
  }

// A boxed record prints, compares and orders as the record.
#define QOR_DAE_BOX(T)                                                          \
  void qorPp(PrettyFormat::Formatter& f, const Box<T>& v) { pp_##T(f, *v); }    \
  bool qorEqual(const Box<T>& a, const Box<T>& b) { return equal_##T(*a, *b); } \
  int qorCompare(const Box<T>& a, const Box<T>& b) { return compare_##T(*a, *b); }
