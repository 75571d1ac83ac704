#include "Front/Algorithm.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "Back/Error.h"
#include "Back/ErrorUtil.h"
#include "Back/ErrorZo.h"
#include "Front/DAEDump.h"
#include "Front/Expression.h"
#include "Front/ExpressionUtil.h"
#include "Util/Failure.h"
#include "Util/Numbers.h"

namespace Algorithm {

using namespace DAE;
namespace types = Expression::types;

namespace {

std::string expText(const exp& e) { return DAEDump::printExpStr(e); }
std::string typeText(const type_& t) { return DAEDump::types_unparseType(types::stripTypeVars(t).first); }

std::string targetsText(const List<exp>& es) { return "(" + DAEDump::expressionDump::printExpListStr(es) + ")"; }

[[noreturn]] void fail(const ErrorTypes::message& m, List<std::string> tokens, const elementSource& source) {
  throw Error::ErrorMessageInfo(m, std::move(tokens), source.info);
}

void flattenArray(const exp& e, std::vector<exp>& out) {
  if (const auto* a = e.get<ARRAY>()) {
    for (const exp& x : a->array) flattenArray(x, out);
  } else if (const auto* m = e.get<MATRIX>()) {
    for (const List<exp>& row : m->matrix)
      for (const exp& x : row) flattenArray(x, out);
  } else {
    out.push_back(e);
  }
}

const type_& plainReal() {
  static const type_ t = T_REAL{};
  return t;
}

[[noreturn]] void reinitError(const elementSource& source) {
  ErrorUtil::addSourceMessage(Error::MSG_63, {"reinit called with wrong args"}, source.info);
  throw KernelFailure("Algorithm.makeReinit: wrong arguments");
}

}  // namespace

DAE::statement makeAssignment(const exp& lhs, const properties& lprop, const exp& rhs, const properties& rprop,
                              const attributes& attr, SCode::initial initial, const elementSource& source) {
  const_ c = types::propAnyConst(lprop);
  if (Expression::isWild(lhs)) return STMT_NORETCALL{rhs, source};
  if (c == const_::C_PARAM && initial == SCode::initial::NON_INITIAL) {
    const auto* cr = lhs.get<CREF>();
    if (cr && Expression::componentReference::isRecord(cr->componentRef))
      return makeAssignment2(lhs, lprop, rhs, rprop, source);
    fail(Error::MSG_7, {expText(lhs), expText(rhs)}, source);
  }
  if (attr.variability == Absyn::variability::CONST) fail(Error::MSG_8, {"constant", expText(lhs)}, source);
  if (c == const_::C_CONST || c == const_::C_UNKNOWN) fail(Error::MSG_243, {expText(lhs), expText(rhs)}, source);
  return makeAssignment2(lhs, lprop, rhs, rprop, source);
}

DAE::statement makeAssignment2(const exp& lhs, const properties& lprop, const exp& rhs, const properties& rprop,
                               const elementSource& source) {
  auto matched = types::matchProp(rhs, rprop, lprop);
  if (!matched) raiseTypeMissmatchError(lhs, lprop, rhs, rprop, source);
  const exp& value = matched->first;
  const type_& lt = types::getPropType(lprop);
  type_ ty = ExpressionUtil::simplifyType(lt);
  if (const auto* cr = lhs.get<CREF>()) {
    if (types::isArray(lt)) return STMT_ASSIGN_ARR{ty, cr->componentRef, value, source};
    return STMT_ASSIGN{ty, lhs, value, source};
  }
  if (lhs.is<ASUB>()) return STMT_ASSIGN{ty, lhs, value, source};
  fail(Error::MSG_243, {expText(lhs), expText(rhs)}, source);
}

void raiseTypeMissmatchError(const exp& lhs, const properties& lprop, const exp& rhs, const properties& rprop,
                             const elementSource& source) {
  fail(Error::MSG_9,
       {expText(lhs), expText(rhs), typeText(types::getPropType(lprop)), typeText(types::getPropType(rprop))}, source);
}

List<DAE::statement> makeAssignmentsList(const List<exp>& lhs, const List<properties>& lprops, const List<exp>& rhs,
                                         const List<properties>& rprops, const attributes& attr, SCode::initial initial,
                                         const elementSource& source) {
  try {
    return makeAssignmentsListWork(lhs, lprops, rhs, rprops, attr, initial, source);
  } catch (const ListLengthMismatch&) {
    fail(Error::MSG_558,
         {Numbers::intString(static_cast<long long>(rhs.size())),
          Numbers::intString(static_cast<long long>(lhs.size()))},
         source);
  }
}

List<DAE::statement> makeAssignmentsListWork(const List<exp>& lhs, const List<properties>& lprops, const List<exp>& rhs,
                                             const List<properties>& rprops, const attributes& attr,
                                             SCode::initial initial, const elementSource& source) {
  std::vector<statement> out;
  List<exp> l = lhs, r = rhs;
  List<properties> lp = lprops, rp = rprops;
  for (;;) {
    if (l.empty()) {
      if (!lp.empty()) throw ListLengthMismatch();
      break;
    }
    if (lp.empty() || r.empty() || rp.empty()) throw ListLengthMismatch();
    if (!Expression::isWild(l.head()))
      out.push_back(makeAssignment(l.head(), lp.head(), r.head(), rp.head(), attr, initial, source));
    l = l.tail();
    lp = lp.tail();
    r = r.tail();
    rp = rp.tail();
  }
  return List<statement>::fromVector(out);
}

std::optional<DAE::statement> makeTupleAssignment(const List<exp>& lhs, const List<properties>& lprops, const exp& rhs,
                                                  const properties& rprop, SCode::initial initial,
                                                  const elementSource& source) {
  std::optional<const_> combined;
  for (const properties& p : lprops) {
    const_ c = types::propAnyConst(p);
    combined = combined ? types::constOr(*combined, c) : c;
  }
  const_ c = combined.value_or(const_::C_UNKNOWN);
  auto internal = [&]() -> std::optional<statement> {
    std::string props;
    bool first = true;
    for (const properties& p : lprops) {
      if (!first) props += ", ";
      first = false;
      props += types::printPropStr(p);
    }
    std::string d = targetsText(lhs) + " = " + expText(rhs) + "\nprops lhs: " + props +
                    "\nprops rhs: " + types::printPropStr(rprop) + "\nIn " +
                    (initial == SCode::initial::INITIAL ? "initial" : "non initial") + " section.";
    fail(ErrorZo::MSG_15104, {"Algorithm.makeTupleAssignment", d}, source);
  };
  if (c == const_::C_CONST) {
    ErrorUtil::addSourceMessage(Error::MSG_6, {targetsText(lhs), expText(rhs)}, source.info);
    return std::nullopt;
  }
  if (c == const_::C_PARAM) {
    if (initial == SCode::initial::INITIAL) return internal();
    ErrorUtil::addSourceMessage(Error::MSG_7, {targetsText(lhs), expText(rhs)}, source.info);
    return std::nullopt;
  }
  if (c == const_::C_UNKNOWN) return internal();
  const type_& rt = types::getPropType(rprop);
  const auto* tuple = rt.get<T_TUPLE>();
  if (!tuple) return internal();
  if (const auto* pt = rprop.get<PROP_TUPLE>(); pt && !pt->tupleConst_.is<TUPLE_CONST>()) return internal();
  std::vector<type_> targets;
  for (const properties& p : lprops) targets.push_back(types::getPropType(p));
  if (!types::matchTypeTupleCall(tuple->types, List<type_>::fromVector(targets))) return internal();
  return makeTupleAssignmentNoTypeCheck(rt, lhs, rhs, source);
}

DAE::statement makeTupleAssignmentNoTypeCheck(const type_& ty, const List<exp>& lhs, const exp& rhs,
                                              const elementSource& source) {
  bool allWild = true;
  for (const exp& e : lhs) allWild = allWild && Expression::isWild(e);
  if (allWild) return STMT_NORETCALL{rhs, source};
  bool restWild = true;
  for (const exp& e : lhs.tail()) restWild = restWild && Expression::isWild(e);
  const auto* tuple = ty.get<T_TUPLE>();
  if (restWild && tuple && !tuple->types.empty()) {
    const type_& t1 = tuple->types.head();
    exp value = TSUB{rhs, 0, t1};
    if (const auto* cr = lhs.head().get<CREF>(); cr && t1.is<T_ARRAY>())
      return STMT_ASSIGN_ARR{t1, cr->componentRef, value, source};
    return STMT_ASSIGN{t1, lhs.head(), value, source};
  }
  return STMT_TUPLE_ASSIGN{ty, lhs, rhs, source};
}

List<DAE::statement> makeReinit(const exp& var, const exp& val, const properties& varProp, const properties& valProp,
                                const elementSource& source) {
  const auto* vp = varProp.get<PROP>();
  const auto* lp = valProp.get<PROP>();
  if (!vp || !lp) reinitError(source);
  if (var.is<CREF>()) {
    auto v2 = types::matchType(val, lp->type_, plainReal());
    auto var2 = v2 ? types::matchType(var, vp->type_, plainReal()) : std::nullopt;
    if (!v2 || !var2) reinitError(source);
    return {STMT_REINIT{reinitStatement{var2->first, v2->first, source}}};
  }
  const auto* va = var.get<ARRAY>();
  const auto* la = val.get<ARRAY>();
  if (!va || !la) reinitError(source);
  type_ vt = types::arrayElementType(va->ty);
  type_ lt = types::arrayElementType(la->ty);
  std::vector<exp> vars, vals;
  flattenArray(var, vars);
  flattenArray(val, vals);
  if (vars.size() != vals.size()) reinitError(source);
  std::vector<statement> out;
  for (std::size_t i = 0; i < vars.size(); ++i)
    for (const statement& s : makeReinit(vars[i], vals[i], PROP{vt, vp->constFlag}, PROP{lt, lp->constFlag}, source))
      out.push_back(s);
  return List<statement>::fromVector(out);
}

DAE::type_ getPropExpType(const properties& p) { return ExpressionUtil::simplifyType(types::getPropType(p)); }

namespace {

const type_& plainBool() {
  static const type_ t = T_BOOL{};
  return t;
}

std::optional<bool> boolLiteral(const exp& e) {
  if (const auto* b = e.get<BCONST>()) return b->bool_;
  return std::nullopt;
}

// The condition converted to Boolean, or absent after message 10.
std::optional<exp> booleanCondition(const exp& cond, const properties& prop, const elementSource& source) {
  const type_& t = types::getPropType(prop);
  if (prop.is<PROP>())
    if (auto m = types::matchType(cond, t, plainBool())) return m->first;
  ErrorUtil::addSourceMessage(Error::MSG_10, {expText(cond), typeText(t)}, source.info);
  return std::nullopt;
}

bool isFullAssertionLevel(const type_& t) {
  const auto* e = t.get<T_ENUMERATION>();
  if (!e) return false;
  const auto* fq = e->path.get<Absyn::FULLYQUALIFIED>();
  if (!fq) return false;
  const auto* id = fq->path.get<Absyn::IDENT>();
  return id && id->name == "AssertionLevel";
}

}  // namespace

std::optional<List<DAE::statement>> makeIf(const exp& cond0, const properties& prop0, const List<statement>& thenStmts0,
                                           const List<elseIfBranch>& branches0, const List<statement>& elseStmts,
                                           const elementSource& source) {
  exp cond = cond0;
  properties prop = prop0;
  List<statement> thenStmts = thenStmts0;
  List<elseIfBranch> branches = branches0;
  // A literal false condition promotes the first branch to the if.
  while (boolLiteral(cond) == false) {
    if (branches.empty()) return elseStmts;
    std::tie(cond, prop, thenStmts) = branches.head();
    branches = branches.tail();
  }
  if (boolLiteral(cond) == true) return thenStmts;
  auto c = booleanCondition(cond, prop, source);
  if (!c) return std::nullopt;
  auto e = makeElse(branches, elseStmts, source);
  if (!e) return std::nullopt;
  return List<statement>{STMT_IF{*c, thenStmts, *e, source}};
}

std::optional<DAE::else_> makeElse(const List<elseIfBranch>& branches, const List<statement>& elseStmts,
                                   const elementSource& source) {
  std::vector<std::pair<exp, List<statement>>> kept;
  else_ tail = NOELSE{};
  bool closed = false;
  for (const elseIfBranch& b : branches) {
    const auto& [cond, prop, stmts] = b;
    std::optional<bool> lit = prop.is<PROP>() ? boolLiteral(cond) : std::nullopt;
    if (lit == false) continue;
    if (lit == true) {
      tail = ELSE{stmts};
      closed = true;
      break;
    }
    auto c = booleanCondition(cond, prop, source);
    if (!c) return std::nullopt;
    kept.emplace_back(*c, stmts);
  }
  if (!closed && !elseStmts.empty()) tail = ELSE{elseStmts};
  for (auto it = kept.rbegin(); it != kept.rend(); ++it) tail = ELSEIF{it->first, it->second, tail};
  return tail;
}

std::optional<DAE::statement> makeFor(const std::string& iter, const exp& range, const properties& prop,
                                      const List<statement>& body, const elementSource& source) {
  const type_& t = types::getPropType(prop);
  const auto* a = prop.is<PROP>() ? t.get<T_ARRAY>() : nullptr;
  if (!a) {
    ErrorUtil::addSourceMessage(Error::MSG_11, {expText(range), typeText(t)}, source.info);
    return std::nullopt;
  }
  return STMT_FOR{forStatement{a->ty, types::isArray(a->ty), iter, -1, range, body, source}};
}

std::optional<DAE::statement> makeWhile(const exp& cond, const properties& prop, const List<statement>& body,
                                        const elementSource& source) {
  const type_& t = types::getPropType(prop);
  if (prop.is<PROP>() && t.is<T_BOOL>()) return STMT_WHILE{cond, body, source};
  ErrorUtil::addSourceMessage(Error::MSG_13, {expText(cond), typeText(t)}, source.info);
  return std::nullopt;
}

std::optional<DAE::statement> makeWhenA(const exp& cond, const properties& prop, const List<statement>& body,
                                        const std::optional<statement>& elseWhen, const elementSource& source) {
  std::optional<Box<whenStmt>> ew;
  if (elseWhen) {
    const auto* w = elseWhen->get<STMT_WHEN>();
    if (!w) throw Error::ErrorMessage(ErrorZo::MSG_15104, {"Algorithm.makeWhenA", "Wrong type in elsewhen branch."});
    ew = Box<whenStmt>(w->when);
  }
  const type_& t = types::getPropType(prop);
  if (prop.is<PROP>()) {
    const auto* a = t.get<T_ARRAY>();
    if (t.is<T_BOOL>() || (a && a->ty.is<T_BOOL>())) return STMT_WHEN{whenStmt{cond, {}, false, body, ew, source}};
    if (t.is<T_CLOCK>()) {
      ErrorUtil::addSourceMessage(ErrorZo::MSG_15186, {expText(cond)}, source.info);
      return std::nullopt;
    }
  }
  ErrorUtil::addSourceMessage(Error::MSG_12, {expText(cond), typeText(t)}, source.info);
  return std::nullopt;
}

std::optional<List<DAE::statement>> makeAssert(const exp& cond, const exp& msg, const exp& level,
                                               const properties& condProp, const properties& msgProp,
                                               const properties& levelProp, const elementSource& source) {
  const auto* cp = condProp.get<PROP>();
  const auto* mp = msgProp.get<PROP>();
  const auto* lp = levelProp.get<PROP>();
  if (!cp || !mp || !lp) {
    // Reported, so that the assertion does not vanish silently.
    const exp& e = !cp ? cond : !mp ? msg : level;
    const properties& p = !cp ? condProp : !mp ? msgProp : levelProp;
    std::string name = !cp ? "Boolean" : !mp ? "String" : "AssertionLevel";
    ErrorUtil::addSourceMessage(Error::MSG_245, {expText(e), name, DAEDump::types_unparseType(types::getPropType(p))},
                                source.info);
    return std::nullopt;
  }
  bool typesOk = cp->type_.is<T_BOOL>() && mp->type_.is<T_STRING>() && isFullAssertionLevel(lp->type_);
  if (typesOk) {
    if (boolLiteral(cond) == true) return List<statement>{};
    return List<statement>{STMT_ASSERT{cond, msg, level, source}};
  }
  auto check = [&](bool ok, const exp& e, const char* expected, const type_& t) {
    ErrorUtil::assertWithSourceMessage(ok, Error::MSG_245, {expText(e), expected, DAEDump::types_unparseType(t)},
                                       source.info);
  };
  check(types::isBooleanOrSubTypeBoolean(cp->type_), cond, "Boolean", cp->type_);
  check(mp->type_.is<T_STRING>(), msg, "String", mp->type_);
  bool levelOk = isFullAssertionLevel(lp->type_) || makeAssert2(lp->type_);
  check(levelOk, level, "AssertionLevel", lp->type_);
  // A condition of a Boolean subtype, or a level of the unqualified
  // assertion level type: the assertion stands as given.
  return List<statement>{STMT_ASSERT{cond, msg, level, source}};
}

bool makeAssert2(const type_& ty) {
  const auto* e = ty.get<T_ENUMERATION>();
  if (!e) return false;
  const auto* id = e->path.get<Absyn::IDENT>();
  return id && id->name == "AssertionLevel";
}

DAE::statement makeTerminate(const exp& msg, const properties& prop, const elementSource& source) {
  const auto* p = prop.get<PROP>();
  if (!p || !p->type_.is<T_STRING>()) throw KernelFailure("Algorithm.makeTerminate: invalid input");
  return STMT_TERMINATE{msg, source};
}

}  // namespace Algorithm
