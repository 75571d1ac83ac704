#pragma once
// ClassInf: the class-restriction states of a class being instantiated. Every
// state carries the class's path.

#include "Front/Absyn.h"
#include "Util/Union.h"

namespace ClassInf {

struct UNKNOWN; struct OPTIMIZATION; struct MODEL; struct RECORD; struct BLOCK; struct CONNECTOR; struct TYPE;
struct PACKAGE; struct FUNCTION; struct ENUMERATION; struct HAS_RESTRICTIONS; struct TYPE_INTEGER; struct TYPE_REAL;
struct TYPE_STRING; struct TYPE_BOOL; struct TYPE_TERNARY; struct TYPE_CLOCK; struct TYPE_ENUM; struct EXTERNAL_OBJ;
struct state : Union<state, UNKNOWN, OPTIMIZATION, MODEL, RECORD, BLOCK, CONNECTOR, TYPE, PACKAGE, FUNCTION,
                     ENUMERATION, HAS_RESTRICTIONS, TYPE_INTEGER, TYPE_REAL, TYPE_STRING, TYPE_BOOL, TYPE_TERNARY,
                     TYPE_CLOCK, TYPE_ENUM, EXTERNAL_OBJ> {
  using Union::Union;
};
struct UNKNOWN { Absyn::path path; QOR_FIELDS(UNKNOWN, path) };
struct OPTIMIZATION { Absyn::path path; QOR_FIELDS(OPTIMIZATION, path) };
struct MODEL { Absyn::path path; QOR_FIELDS(MODEL, path) };
struct RECORD { Absyn::path path; QOR_FIELDS(RECORD, path) };
struct BLOCK { Absyn::path path; QOR_FIELDS(BLOCK, path) };
struct CONNECTOR { Absyn::path path; bool isExpandable = false; QOR_FIELDS(CONNECTOR, path, isExpandable) };
struct TYPE { Absyn::path path; QOR_FIELDS(TYPE, path) };
struct PACKAGE { Absyn::path path; QOR_FIELDS(PACKAGE, path) };
struct FUNCTION { Absyn::path path; bool isImpure = false; QOR_FIELDS(FUNCTION, path, isImpure) };
struct ENUMERATION { Absyn::path path; QOR_FIELDS(ENUMERATION, path) };
struct HAS_RESTRICTIONS {
  Absyn::path path;
  bool hasEquations = false;
  bool hasAlgorithms = false;
  bool hasConstraints = false;
  QOR_FIELDS(HAS_RESTRICTIONS, path, hasEquations, hasAlgorithms, hasConstraints)
};
struct TYPE_INTEGER { Absyn::path path; QOR_FIELDS(TYPE_INTEGER, path) };
struct TYPE_REAL { Absyn::path path; QOR_FIELDS(TYPE_REAL, path) };
struct TYPE_STRING { Absyn::path path; QOR_FIELDS(TYPE_STRING, path) };
struct TYPE_BOOL { Absyn::path path; QOR_FIELDS(TYPE_BOOL, path) };
struct TYPE_TERNARY { Absyn::path path; QOR_FIELDS(TYPE_TERNARY, path) };
struct TYPE_CLOCK { Absyn::path path; QOR_FIELDS(TYPE_CLOCK, path) };
struct TYPE_ENUM { Absyn::path path; QOR_FIELDS(TYPE_ENUM, path) };
struct EXTERNAL_OBJ { Absyn::path path; QOR_FIELDS(EXTERNAL_OBJ, path) };

}  // namespace ClassInf

namespace PrettyFormat {
class Formatter;
}

namespace ClassInf {

// Derived operations: printer in constructor form, its text (78 columns),
// structural equality and total order.
void pp_state(PrettyFormat::Formatter& f, const state& v);
std::string show_state(const state& v);
bool equal_state(const state& a, const state& b);
int compare_state(const state& a, const state& b);
inline void qorPp(PrettyFormat::Formatter& f, const state& v) { pp_state(f, v); }
inline bool qorEqual(const state& a, const state& b) { return equal_state(a, b); }
inline int qorCompare(const state& a, const state& b) { return compare_state(a, b); }

}  // namespace ClassInf
