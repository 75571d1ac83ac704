#pragma once
// ClassInf: the vocabulary of class inference. A state is what the analysis
// knows of one class (every state carries the class's path); an event is what
// the front end reports as it meets the content of the class body. The
// analysis itself is ClassInfUtil.

#include <optional>
#include <string>
#include <string_view>

#include "Front/Absyn.h"
#include "Util/List.h"
#include "Util/Union.h"

namespace ClassInf {

struct UNKNOWN;
struct OPTIMIZATION;
struct MODEL;
struct RECORD;
struct BLOCK;
struct CONNECTOR;
struct TYPE;
struct PACKAGE;
struct FUNCTION;
struct ENUMERATION;
struct HAS_RESTRICTIONS;
struct TYPE_INTEGER;
struct TYPE_REAL;
struct TYPE_STRING;
struct TYPE_BOOL;
struct TYPE_TERNARY;
struct TYPE_CLOCK;
struct TYPE_ENUM;
struct EXTERNAL_OBJ;
struct state : Union<state, UNKNOWN, OPTIMIZATION, MODEL, RECORD, BLOCK, CONNECTOR, TYPE, PACKAGE, FUNCTION,
                     ENUMERATION, HAS_RESTRICTIONS, TYPE_INTEGER, TYPE_REAL, TYPE_STRING, TYPE_BOOL, TYPE_TERNARY,
                     TYPE_CLOCK, TYPE_ENUM, EXTERNAL_OBJ> {
  using Union::Union;
};
struct UNKNOWN {
  Absyn::path path;
  QOR_FIELDS(UNKNOWN, path)
};
struct OPTIMIZATION {
  Absyn::path path;
  QOR_FIELDS(OPTIMIZATION, path)
};
struct MODEL {
  Absyn::path path;
  QOR_FIELDS(MODEL, path)
};
struct RECORD {
  Absyn::path path;
  QOR_FIELDS(RECORD, path)
};
struct BLOCK {
  Absyn::path path;
  QOR_FIELDS(BLOCK, path)
};
struct CONNECTOR {
  Absyn::path path;
  bool isExpandable = false;
  QOR_FIELDS(CONNECTOR, path, isExpandable)
};
struct TYPE {
  Absyn::path path;
  QOR_FIELDS(TYPE, path)
};
struct PACKAGE {
  Absyn::path path;
  QOR_FIELDS(PACKAGE, path)
};
struct FUNCTION {
  Absyn::path path;
  bool isImpure = false;
  QOR_FIELDS(FUNCTION, path, isImpure)
};
struct ENUMERATION {
  Absyn::path path;
  QOR_FIELDS(ENUMERATION, path)
};
struct HAS_RESTRICTIONS {
  Absyn::path path;
  bool hasEquations = false;
  bool hasAlgorithms = false;
  bool hasConstraints = false;
  QOR_FIELDS(HAS_RESTRICTIONS, path, hasEquations, hasAlgorithms, hasConstraints)
};
struct TYPE_INTEGER {
  Absyn::path path;
  QOR_FIELDS(TYPE_INTEGER, path)
};
struct TYPE_REAL {
  Absyn::path path;
  QOR_FIELDS(TYPE_REAL, path)
};
struct TYPE_STRING {
  Absyn::path path;
  QOR_FIELDS(TYPE_STRING, path)
};
struct TYPE_BOOL {
  Absyn::path path;
  QOR_FIELDS(TYPE_BOOL, path)
};
struct TYPE_TERNARY {
  Absyn::path path;
  QOR_FIELDS(TYPE_TERNARY, path)
};
struct TYPE_CLOCK {
  Absyn::path path;
  QOR_FIELDS(TYPE_CLOCK, path)
};
struct TYPE_ENUM {
  Absyn::path path;
  QOR_FIELDS(TYPE_ENUM, path)
};
struct EXTERNAL_OBJ {
  Absyn::path path;
  QOR_FIELDS(EXTERNAL_OBJ, path)
};

struct FOUND_EQUATION;
struct FOUND_ALGORITHM;
struct FOUND_CONSTRAINT;
struct FOUND_EXT_DECL;
struct NEWDEF;
struct FOUND_COMPONENT;
struct event
    : Union<event, FOUND_EQUATION, FOUND_ALGORITHM, FOUND_CONSTRAINT, FOUND_EXT_DECL, NEWDEF, FOUND_COMPONENT> {
  using Union::Union;
};
struct FOUND_EQUATION {
  QOR_FIELDS(FOUND_EQUATION)
};
struct FOUND_ALGORITHM {
  QOR_FIELDS(FOUND_ALGORITHM)
};
struct FOUND_CONSTRAINT {
  QOR_FIELDS(FOUND_CONSTRAINT)
};
struct FOUND_EXT_DECL {
  QOR_FIELDS(FOUND_EXT_DECL)
};
struct NEWDEF {
  QOR_FIELDS(NEWDEF)
};
// A component of this name was found.
struct FOUND_COMPONENT {
  std::string name;
  QOR_FIELDS(FOUND_COMPONENT, name)
};

// The attribute names of the predefined types: the only components a type
// class may hold.
inline const List<std::string> basicTypeComponentNames{"quantity",    "unit",      "displayUnit", "min",
                                                       "max",         "start",     "fixed",       "nominal",
                                                       "stateSelect", "uncertain", "distribution"};

// ---- derived operations -----------------------------------------------------------

void pp_event(PrettyFormat::Formatter& f, const event& v);
std::string show_event(const event& v);
bool equal_event(const event& a, const event& b);
int compare_event(const event& a, const event& b);
void pp_state(PrettyFormat::Formatter& f, const state& v);
std::string show_state(const state& v);
bool equal_state(const state& a, const state& b);
int compare_state(const state& a, const state& b);

// Hooks through which the derived operations of other types reach the above.
inline void qorPp(PrettyFormat::Formatter& f, const event& v) { pp_event(f, v); }
inline bool qorEqual(const event& a, const event& b) { return equal_event(a, b); }
inline int qorCompare(const event& a, const event& b) { return compare_event(a, b); }
inline void qorPp(PrettyFormat::Formatter& f, const state& v) { pp_state(f, v); }
inline bool qorEqual(const state& a, const state& b) { return equal_state(a, b); }
inline int qorCompare(const state& a, const state& b) { return compare_state(a, b); }

// The path of a RECORD state; nothing for every other state.
std::optional<Absyn::path> match_RECORD(const state& s);

}  // namespace ClassInf
