#include "Front/ClassInfUtil.h"

#include "Back/Error.h"
#include "Back/ErrorUtil.h"
#include "Front/Dump.h"
#include "Util/Failure.h"

namespace ClassInfUtil {

using namespace ClassInf;

namespace {

std::string pathText(const Absyn::path& p) {
  std::string buf;
  return Dump::pathString2(buf, '.', p);
}

[[noreturn]] void transFailed(const state& st, const event& ev) {
  fail("- ClassInf.trans failed: " + printStateStr(st) + ", " + printEventStr(ev));
}

bool isPredefinedTypeState(int k) { return k >= state::index_of<TYPE_INTEGER> && k <= state::index_of<TYPE_ENUM>; }

}  // namespace

ClassInf::state start_dispatch(const SCode::restriction& r, const Absyn::path& p) {
  switch (r.index()) {
    case SCode::restriction::index_of<SCode::R_CLASS>: return UNKNOWN{p};
    case SCode::restriction::index_of<SCode::R_OPTIMIZATION>: return OPTIMIZATION{p};
    case SCode::restriction::index_of<SCode::R_MODEL>: return MODEL{p};
    case SCode::restriction::index_of<SCode::R_RECORD>: return RECORD{p};
    case SCode::restriction::index_of<SCode::R_BLOCK>: return BLOCK{p};
    case SCode::restriction::index_of<SCode::R_CONNECTOR>: return CONNECTOR{p, r.as<SCode::R_CONNECTOR>().expandable};
    case SCode::restriction::index_of<SCode::R_OPERATOR>: return FUNCTION{p, false};
    case SCode::restriction::index_of<SCode::R_TYPE>: return TYPE{p};
    case SCode::restriction::index_of<SCode::R_PACKAGE>: return PACKAGE{p};
    case SCode::restriction::index_of<SCode::R_FUNCTION>: {
      const SCode::functionRestriction& k = r.as<SCode::R_FUNCTION>().functionKind;
      if (auto* n = k.get<SCode::FR_NORMAL_FUNCTION>()) return FUNCTION{p, n->impure};
      if (auto* e = k.get<SCode::FR_EXTERNAL_FUNCTION>()) return FUNCTION{p, e->impure};
      return FUNCTION{p, false};
    }
    case SCode::restriction::index_of<SCode::R_ENUMERATION>: return ENUMERATION{p};
    case SCode::restriction::index_of<SCode::R_PREDEFINED_INTEGER>: return TYPE_INTEGER{p};
    case SCode::restriction::index_of<SCode::R_PREDEFINED_REAL>: return TYPE_REAL{p};
    case SCode::restriction::index_of<SCode::R_PREDEFINED_STRING>: return TYPE_STRING{p};
    case SCode::restriction::index_of<SCode::R_PREDEFINED_BOOLEAN>: return TYPE_BOOL{p};
    case SCode::restriction::index_of<SCode::R_PREDEFINED_TERNARY>: return TYPE_TERNARY{p};
    case SCode::restriction::index_of<SCode::R_PREDEFINED_ENUMERATION>: return TYPE_ENUM{p};
    default: return TYPE_CLOCK{p};
  }
}

ClassInf::state start_fullyQualified(const SCode::restriction& r, const Absyn::path& p) { return start_dispatch(r, p); }

std::optional<state> trans(const state& st, const event& ev) {
  const int k = st.index();
  const int e = ev.index();
  constexpr int COMPONENT = event::index_of<FOUND_COMPONENT>;
  constexpr int EQUATION = event::index_of<FOUND_EQUATION>;
  constexpr int ALGORITHM = event::index_of<FOUND_ALGORITHM>;
  constexpr int CONSTRAINT = event::index_of<FOUND_CONSTRAINT>;
  constexpr int EXT_DECL = event::index_of<FOUND_EXT_DECL>;
  constexpr int NEW_DEF = event::index_of<NEWDEF>;

  if (const UNKNOWN* u = st.get<UNKNOWN>()) {
    switch (e) {
      case COMPONENT:
      case NEW_DEF: return HAS_RESTRICTIONS{u->path, false, false, false};
      case EQUATION: return HAS_RESTRICTIONS{u->path, true, false, false};
      // A plain class may hold an algorithm section as its first content.
      case ALGORITHM: return HAS_RESTRICTIONS{u->path, false, true, false};
      default: return std::nullopt;
    }
  }
  if (const HAS_RESTRICTIONS* h = st.get<HAS_RESTRICTIONS>()) {
    switch (e) {
      case COMPONENT: return st;
      case EQUATION: return HAS_RESTRICTIONS{h->path, true, h->hasAlgorithms, h->hasConstraints};
      case ALGORITHM: return HAS_RESTRICTIONS{h->path, h->hasEquations, true, h->hasConstraints};
      case CONSTRAINT: return HAS_RESTRICTIONS{h->path, h->hasEquations, h->hasAlgorithms, true};
      case EXT_DECL: return std::nullopt;
      default: transFailed(st, ev);
    }
  }
  if (st.is<EXTERNAL_OBJ>()) {
    if (e == COMPONENT || e == NEW_DEF || e == ALGORITHM) transFailed(st, ev);
    return std::nullopt;
  }
  // Components and class definitions are accepted by every other state.
  if (e == NEW_DEF) return st;
  if (e == COMPONENT) {
    if (const TYPE* t = st.get<TYPE>()) {
      const std::string& name = ev.as<FOUND_COMPONENT>().name;
      if (!isBasicTypeComponentName(name))
        throw Error::ErrorMessageInfo(Error::MSG_27, {pathText(t->path)}, Absyn::info{});
    }
    return st;
  }
  const bool optimization = k == state::index_of<OPTIMIZATION>;
  const bool modelOrBlock = k == state::index_of<MODEL> || k == state::index_of<BLOCK>;
  const bool function = k == state::index_of<FUNCTION>;
  switch (e) {
    case EQUATION: return (optimization || modelOrBlock) ? std::optional<state>(st) : std::nullopt;
    case ALGORITHM:
      // An algorithm section where the restriction allows none is the user's
      // class-restriction error, reported by the caller, not an internal failure.
      return (optimization || modelOrBlock || function) ? std::optional<state>(st) : std::nullopt;
    case CONSTRAINT: return optimization ? std::optional<state>(st) : std::nullopt;
    default:  // FOUND_EXT_DECL
      return function ? std::optional<state>(st) : std::nullopt;
  }
}

bool valid(const state& st, const SCode::restriction& r) {
  const int k = st.index();
  const int ri = r.index();
  using R = SCode::restriction;
  const bool isType = ri == R::index_of<SCode::R_TYPE>;
  const bool isConn = ri == R::index_of<SCode::R_CONNECTOR>;
  if (k == state::index_of<UNKNOWN>) return true;
  if (k == state::index_of<MODEL>) return ri == R::index_of<SCode::R_MODEL>;
  if (k == state::index_of<RECORD>) return ri == R::index_of<SCode::R_RECORD> || isConn;
  if (k == state::index_of<BLOCK>) return ri == R::index_of<SCode::R_BLOCK>;
  if (const CONNECTOR* c = st.get<CONNECTOR>())
    return isConn && r.as<SCode::R_CONNECTOR>().expandable == c->isExpandable;
  if (k == state::index_of<TYPE> || k == state::index_of<ENUMERATION> || isPredefinedTypeState(k))
    return isType || isConn;
  if (k == state::index_of<PACKAGE>) return ri == R::index_of<SCode::R_PACKAGE>;
  if (k == state::index_of<FUNCTION>) return ri == R::index_of<SCode::R_FUNCTION>;
  if (const HAS_RESTRICTIONS* h = st.get<HAS_RESTRICTIONS>()) {
    if (ri == R::index_of<SCode::R_CLASS> || ri == R::index_of<SCode::R_OPTIMIZATION> ||
        ri == R::index_of<SCode::R_MODEL>)
      return true;
    const bool none = !h->hasEquations && !h->hasAlgorithms && !h->hasConstraints;
    if (ri == R::index_of<SCode::R_PACKAGE> || ri == R::index_of<SCode::R_RECORD> || isConn) return none;
    if (ri == R::index_of<SCode::R_FUNCTION>) return !h->hasEquations && !h->hasConstraints;
    return false;
  }
  return false;  // OPTIMIZATION, EXTERNAL_OBJ
}

bool assertValid(const state& st, const SCode::restriction& r, const Absyn::info& info) {
  if (valid(st, r)) return true;
  ErrorUtil::addSourceMessage(
      Error::MSG_151, {pathText(getStateName(st)), printStateStr(st), std::string(SCode::restrictionKeyword(r))}, info);
  return false;
}

state assertTrans(bool condition, const state& st, const event& ev, const Absyn::info& info) {
  if (!condition) return st;
  std::optional<state> next = trans(st, ev);
  if (!next)
    throw Error::ErrorMessageInfo(Error::MSG_212, {pathText(getStateName(st)), printStateStr(st), printEventStr(ev)},
                                  info);
  return *next;
}

std::string printStateStr(const state& st) {
  switch (st.index()) {
    case state::index_of<UNKNOWN>: return "unknown";
    case state::index_of<OPTIMIZATION>: return "optimization";
    case state::index_of<MODEL>: return "model";
    case state::index_of<RECORD>: return "record";
    case state::index_of<BLOCK>: return "block";
    case state::index_of<CONNECTOR>: return st.as<CONNECTOR>().isExpandable ? "expandable connector" : "connector";
    case state::index_of<TYPE>: return "type";
    case state::index_of<PACKAGE>: return "package";
    case state::index_of<FUNCTION>: return st.as<FUNCTION>().isImpure ? "impure function" : "function";
    case state::index_of<HAS_RESTRICTIONS>: {
      const HAS_RESTRICTIONS& h = st.as<HAS_RESTRICTIONS>();
      if (!h.hasEquations && !h.hasAlgorithms && !h.hasConstraints) return "new def";
      std::string s = "has";
      if (h.hasEquations) s += " equations";
      if (h.hasAlgorithms) s += " algorithms";
      if (h.hasConstraints) s += " constraints";
      return s;
    }
    case state::index_of<TYPE_INTEGER>: return "Integer";
    case state::index_of<TYPE_REAL>: return "Real";
    case state::index_of<TYPE_STRING>: return "String";
    case state::index_of<TYPE_BOOL>: return "Boolean";
    case state::index_of<TYPE_TERNARY>: return std::string(Absyn::ternaryTypeName);
    case state::index_of<TYPE_CLOCK>: return "Clock";
    case state::index_of<EXTERNAL_OBJ>: return "ExternalObject";
    default: return "#printStateStr failed#";  // ENUMERATION, TYPE_ENUM
  }
}

std::string printEventStr(const event& ev) {
  switch (ev.index()) {
    case event::index_of<FOUND_EQUATION>: return "equation";
    case event::index_of<FOUND_CONSTRAINT>: return "constraint";
    case event::index_of<FOUND_EXT_DECL>: return "external function declaration";
    case event::index_of<NEWDEF>: return "new definition";
    case event::index_of<FOUND_COMPONENT>: return "component " + ev.as<FOUND_COMPONENT>().name;
    default: return "Unknown event";
  }
}

Absyn::path getStateName(const state& st) {
  return st.visit([](const auto& c) -> Absyn::path { return c.path; });
}

bool isFunction(const state& st) { return st.is<FUNCTION>(); }
bool isFunctionOrRecord(const state& st) { return st.is<FUNCTION>() || st.is<RECORD>(); }
bool isConnector(const state& st) { return st.is<CONNECTOR>(); }

bool isBasicTypeComponentName(const std::string& name) {
  for (const std::string& n : basicTypeComponentNames)
    if (n == name) return true;
  return false;
}

}  // namespace ClassInfUtil
