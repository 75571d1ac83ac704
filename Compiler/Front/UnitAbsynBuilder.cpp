#include "Front/UnitAbsynBuilder.h"

#include <cmath>
#include <cstdio>
#include <iostream>

#include "Back/ExpressionCompare.h"
#include "Back/MListOld.h"
#include "Front/AbsynUtil.h"
#include "Front/DAEDump.h"
#include "Front/DAEUtil.h"
#include "Front/Expression.h"
#include "Front/ExpressionUtil.h"
#include "Front/FNode.h"
#include "Front/SCodeDerived.h"
#include "Front/SCodeUtil.h"
#include "Back/UnitAbsynBuilderLookup.h"
#include "Front/UnitParserExt.h"
#include "Util/AbsynCompare.h"
#include "Util/ArrayZo.h"
#include "Util/Failure.h"
#include "Util/Flags.h"
#include "Util/OBuiltin.h"

namespace UnitAbsynBuilder {

using namespace UnitAbsyn;

namespace {

const char* const sourcePath = "Compiler/Front/UnitAbsynBuilder";

// The kernel's process-wide tick counter: its value, then advanced by one.
std::int64_t tick() { return OBuiltin::nextUniqueNumber(); }

DAE::type_ unknownType() { return DAE::T_UNKNOWN{}; }

std::vector<unitTerm> concat(std::vector<unitTerm> a, const std::vector<unitTerm>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The unit text of the first "unit" attribute bound to a string literal.
std::optional<std::string> declaredUnit(const List<DAE::var>& attributes) {
  for (const DAE::var& v : attributes) {
    if (v.name != "unit") continue;
    if (auto* b = v.binding.get<DAE::EQBOUND>())
      if (auto* s = b->exp_.get<DAE::SCONST>()) return s->string;
  }
  return std::nullopt;
}

// The declared unit converted first; the empty text then stands for no unit.
unit unitOfText(const std::string& text, std::optional<std::int64_t> instance) {
  unit u = std::get<0>(str2unitWithScaleFactor(text, instance));
  if (text.empty()) return UNSPECIFIED{};
  return u;
}

}  // namespace

classesOfProgramFunction& classesOfProgram() {
  static classesOfProgramFunction f;
  return f;
}

void resetClassesOfProgram() { classesOfProgram() = nullptr; }

// ---- the store -----------------------------------------------------------------

UnitAbsyn::store emptyStore() { return store{std::make_shared<std::vector<std::optional<unit>>>(10), 0}; }

UnitAbsyn::locationTable emptyLocationTable() {
  BaseHashTable::HashTableFunctions<DAE::componentRef, std::int64_t> f;
  f.hashFunc = ExpressionCompare::hashComponentRefMod;
  f.keyEqual = ExpressionCompare::crefEqual;
  f.keyString = DAEDump::printComponentRefStr;
  f.valueString = [](const std::int64_t& v) { return std::to_string(v); };
  return BaseHashTable::emptyHashTableWork<DAE::componentRef, std::int64_t>(BaseHashTable::bucketSizeSmall, f);
}

UnitAbsyn::instStore emptyInstStore2(bool unitChecking) {
  if (!unitChecking) return NOSTORE{};
  return INSTSTORE{emptyStore(), emptyLocationTable(), std::nullopt};
}

UnitAbsyn::instStore emptyInstStore() { return emptyInstStore2(Flags::getConfigBool(Flags::UNIT_CHECKING)); }

UnitAbsyn::store expandStore(const UnitAbsyn::store& st) {
  std::int64_t incr = static_cast<std::int64_t>(0.4 * static_cast<double>(st.count));
  if (incr < 1) incr = 1;
  auto slots = std::make_shared<std::vector<std::optional<unit>>>(*st.slots);
  slots->resize(slots->size() + static_cast<std::size_t>(incr));
  return store{slots, st.count};
}

std::pair<UnitAbsyn::store, std::int64_t> add(const UnitAbsyn::unit& u, const UnitAbsyn::store& st) {
  store s = st;
  while (s.count == static_cast<std::int64_t>(s.slots->size())) s = expandStore(s);
  (*s.slots)[static_cast<std::size_t>(s.count)] = u;
  return {store{s.slots, s.count + 1}, s.count + 1};
}

void update(const UnitAbsyn::store& st, const UnitAbsyn::unit& u, std::int64_t location) {
  if (location < 1 || location > static_cast<std::int64_t>(st.slots->size()))
    ArrayZo::Detail::base1Failure(st.slots->size(), location);
  (*st.slots)[static_cast<std::size_t>(location - 1)] = u;
}

UnitAbsyn::unit find(std::int64_t location, const UnitAbsyn::store& st) {
  if (location < 1 || location > static_cast<std::int64_t>(st.slots->size()))
    ArrayZo::Detail::base1Failure(st.slots->size(), location);
  const auto& slot = (*st.slots)[static_cast<std::size_t>(location - 1)];
  if (slot) return *slot;
  std::cout << " finding store at index " << location << std::flush;
  fail(" failed\n");
}

std::int64_t storeSize(const UnitAbsyn::store& st) { return st.count; }

slotArray arrayCopy_(const slotArray& source, const slotArray& destination) {
  if (source->size() > destination->size()) fail("- Util.arrayCopy failed. Can not fit elements into dest array\n");
  return arrayCopy2(source, destination, static_cast<std::int64_t>(source->size()) - 1);
}

slotArray arrayCopy2(const slotArray& source, const slotArray& destination, std::int64_t index) {
  for (std::int64_t i = index; i >= 0; --i)
    (*destination)[static_cast<std::size_t>(i)] = (*source)[static_cast<std::size_t>(i)];
  return destination;
}

UnitAbsyn::store addUnspecifiedStores(std::int64_t n, const UnitAbsyn::store& st) {
  if (n < 0) failLocated(sourcePath, "addUnspecifiedStores", 692, "addUnspecifiedStores n < 0!\n");
  store s = st;
  for (std::int64_t i = 0; i < n; ++i) s = add(UNSPECIFIED{}, s).first;
  return s;
}

UnitAbsyn::instStore instAddStore(const UnitAbsyn::instStore& is, const DAE::type_& ty, const DAE::componentRef& cr) {
  const auto* inst = is.get<INSTSTORE>();
  if (!inst) return is;
  const DAE::type_* t = &ty;
  if (auto* sub = t->get<DAE::T_SUBTYPE_BASIC>()) t = &sub->complexType;
  const auto* real = t->get<DAE::T_REAL>();
  if (!real) return is;
  unit u = UNSPECIFIED{};
  if (auto text = declaredUnit(real->varLst)) u = unitOfText(*text, std::nullopt);
  auto [st, location] = add(u, inst->store);
  BaseHashTable::add(cr, location, inst->locations);
  return INSTSTORE{st, inst->locations, inst->checkResult};
}

// ---- texts and units -------------------------------------------------------------

std::tuple<UnitAbsyn::unit, double, double> str2unitWithScaleFactor(const std::string& text,
                                                                    std::optional<std::int64_t> instance) {
  UnitParserExt::unitParts p = UnitParserExt::str2unit(text);
  specUnit s;
  s.units = joinRationals(p.unitNums, p.unitDenoms);
  s.typeParameters = joinTypeParams(p.typeParamNums, p.typeParamDenoms, p.typeParamNames, instance);
  return {SPECIFIED{s}, p.scaleFactor, p.offset};
}

UnitAbsyn::unit str2unit(const std::string& text, std::optional<std::int64_t> instance) {
  return std::get<0>(str2unitWithScaleFactor(text, instance));
}

std::string unit2str(const UnitAbsyn::unit& u) {
  const auto* s = u.get<SPECIFIED>();
  if (!s) return "unspecified";
  UnitParserExt::unitParts p;
  std::tie(p.unitNums, p.unitDenoms) = splitRationals(s->specUnit_.units);
  std::tie(p.typeParamNums, p.typeParamDenoms, p.typeParamNames) = splitTypeParams(s->specUnit_.typeParameters);
  return UnitParserExt::unit2str(p);
}

std::string getUnitStr(const DAE::type_& ty) {
  if (ty.is<DAE::T_INTEGER>()) return "";
  if (auto* r = ty.get<DAE::T_REAL>()) return declaredUnit(r->varLst).value_or("");
  if (auto* a = ty.get<DAE::T_ARRAY>()) return getUnitStr(a->ty);
  fail("getUnitStr for type " + DAEDump::types_unparseType(ty) + " failed\n");
}

std::pair<std::vector<std::int64_t>, std::vector<std::int64_t>> splitRationals(const std::vector<rational>& rs) {
  std::pair<std::vector<std::int64_t>, std::vector<std::int64_t>> r;
  for (const rational& x : rs) {
    r.first.push_back(x.num);
    r.second.push_back(x.den);
  }
  return r;
}

std::vector<rational> joinRationals(const std::vector<std::int64_t>& nums, const std::vector<std::int64_t>& denoms) {
  if (nums.size() != denoms.size())
    failLocated(sourcePath, "joinRationals", 192, "UnitAbsynBuilder.joinRationals: invalid input\n");
  std::vector<rational> r;
  for (std::size_t i = 0; i < nums.size(); ++i) r.push_back(rational{nums[i], denoms[i]});
  return r;
}

std::tuple<std::vector<std::int64_t>, std::vector<std::int64_t>, std::vector<std::string>> splitTypeParams(
    const std::vector<std::pair<rational, typeParameter>>& tps) {
  std::tuple<std::vector<std::int64_t>, std::vector<std::int64_t>, std::vector<std::string>> r;
  for (const auto& [e, p] : tps) {
    std::get<0>(r).push_back(e.num);
    std::get<1>(r).push_back(e.den);
    std::get<2>(r).push_back(p.name);
  }
  return r;
}

std::vector<std::pair<rational, typeParameter>> joinTypeParams(const std::vector<std::int64_t>& nums,
                                                               const std::vector<std::int64_t>& denoms,
                                                               const std::vector<std::string>& names,
                                                               std::optional<std::int64_t> instance) {
  if (nums.size() != denoms.size() || nums.size() != names.size())
    failLocated(sourcePath, "joinTypeParams", 206, "UnitAbsynBuilder.joinTypeParams: invalid input\n");
  std::string suffix = instance ? std::to_string(*instance) : "";
  std::vector<std::pair<rational, typeParameter>> r;
  for (std::size_t i = 0; i < nums.size(); ++i)
    r.emplace_back(rational{nums[i], denoms[i]}, typeParameter{names[i] + suffix, 0});
  return r;
}

DAE::exp origExpInTerm(const UnitAbsyn::unitTerm& t) {
  return t.visit([](const auto& c) { return c.origExp; });
}

std::string printTermStr(const UnitAbsyn::unitTerm& t) { return DAEDump::printExpStr(origExpInTerm(t)); }

std::string printTermsStr(const List<UnitAbsyn::unitTerm>& ts) {
  std::string r = "{";
  bool first = true;
  for (const unitTerm& t : ts) {
    if (!first) r += ",";
    first = false;
    r += printTermStr(t);
  }
  return r + "}";
}

// ---- unit terms ------------------------------------------------------------------

namespace {

// A new location for an integer or real literal, entered under a name of its own.
termTriple literalTerm(const DAE::exp& e, const std::string& text, bool mulDivOperand,
                       const UnitAbsyn::locationTable& locations, const UnitAbsyn::store& st) {
  std::string name = "$" + std::to_string(tick()) + "_" + text;
  unit u = mulDivOperand ? std::get<0>(str2unitWithScaleFactor("1", std::nullopt)) : unit(UNSPECIFIED{});
  auto [st2, location] = add(u, st);
  BaseHashTable::add(DAE::componentRef(DAE::CREF_IDENT{name, unknownType(), {}}), location, locations);
  return {LOCATION{location, e}, {}, st2};
}

// A real with an integral value as an integer; NaN, infinities and values
// outside 64 bits have none.
std::optional<std::int64_t> integralValue(double r) {
  if (!std::isfinite(r) || r >= 9223372036854775808.0 || r < -9223372036854775808.0) return std::nullopt;
  auto n = static_cast<std::int64_t>(r);
  if (static_cast<double>(n) - r != 0.0) return std::nullopt;
  return n;
}

std::optional<termTriple> buildTermBinary(const FCore::graph& env, const DAE::exp& e, const DAE::BINARY& b, bool F,
                                          const UnitAbsyn::locationTable& locations, const UnitAbsyn::store& S) {
  if (b.op.is<DAE::POW>()) {
    std::optional<std::int64_t> n;
    if (auto* i = b.exp2.get<DAE::ICONST>())
      n = i->integer;
    else if (auto* r = b.exp2.get<DAE::RCONST>())
      n = integralValue(r->real);
    if (n) {
      if (auto r1 = buildTermExp(env, b.exp1, F, locations, S)) {
        auto& [u1, x1, S1] = *r1;
        auto r2 = buildTermExp(env, b.exp2, F, locations, S1);
        auto& [u2, x2, S2] = *r2;
        return termTriple{POW{u1, rational{*n, 1}, e}, concat(x1, x2), S2};
      }
    }
  }
  bool D = b.op.is<DAE::MUL>() || b.op.is<DAE::DIV>();
  // Each operand's term is built once and serves every alternative below.
  auto r1 = buildTermExp(env, b.exp1, D, locations, S);
  if (!r1) return buildTermExp(env, b.exp2, D, locations, S);
  auto& [u1, x1, S1] = *r1;
  auto r2 = buildTermExp(env, b.exp2, D, locations, S1);
  if (!r2) return r1;
  auto& [u2, x2, S2] = *r2;
  auto t = buildTermOp(u1, u2, b.op, e);
  if (!t) return std::nullopt;
  return termTriple{*t, concat(x1, x2), S2};
}

std::optional<termTriple> buildTermArray(const FCore::graph& env, const DAE::exp& e, const List<DAE::exp>& elements,
                                         const UnitAbsyn::locationTable& locations, const UnitAbsyn::store& S) {
  auto [us, xs, S1] = buildTermExpList(env, elements, locations, S);
  auto ts = buildArrayElementTerms(us, elements.toVector());
  if (!ts || ts->empty()) return std::nullopt;
  std::vector<unitTerm> extra = xs;
  extra.insert(extra.end(), ts->begin() + 1, ts->end());
  (void)e;
  return termTriple{ts->front(), extra, S1};
}

}  // namespace

std::optional<termTriple> buildTermExp(const FCore::graph& env, const DAE::exp& e, bool mulDivOperand,
                                       const UnitAbsyn::locationTable& locations, const UnitAbsyn::store& st) {
  switch (e.index()) {
    case DAE::exp::index_of<DAE::ICONST>:
      return literalTerm(e, std::to_string(e.as<DAE::ICONST>().integer), mulDivOperand, locations, st);
    case DAE::exp::index_of<DAE::RCONST>:
      return literalTerm(e, OBuiltin::realString(e.as<DAE::RCONST>().real), mulDivOperand, locations, st);
    case DAE::exp::index_of<DAE::CREF>: {
      auto location = BaseHashTable::get(e.as<DAE::CREF>().componentRef, locations);
      if (!location) return std::nullopt;
      return termTriple{LOCATION{*location, e}, {}, st};
    }
    case DAE::exp::index_of<DAE::CAST>: return buildTermExp(env, e.as<DAE::CAST>().exp_, mulDivOperand, locations, st);
    case DAE::exp::index_of<DAE::UNARY>:
      return buildTermExp(env, e.as<DAE::UNARY>().exp_, mulDivOperand, locations, st);
    case DAE::exp::index_of<DAE::BINARY>:
      return buildTermBinary(env, e, e.as<DAE::BINARY>(), mulDivOperand, locations, st);
    case DAE::exp::index_of<DAE::IFEXP>: {
      const auto& i = e.as<DAE::IFEXP>();
      auto rt = buildTermExp(env, i.expThen, false, locations, st);
      if (!rt) return std::nullopt;
      auto& [ut, xt, S1] = *rt;
      auto rf = buildTermExp(env, i.expElse, false, locations, S1);
      if (!rf) return std::nullopt;
      auto& [uf, xf, S2] = *rf;
      return termTriple{EQUALITY{ut, uf, e}, concat(xt, xf), S2};
    }
    case DAE::exp::index_of<DAE::CALL>: {
      const auto& c = e.as<DAE::CALL>();
      auto r = buildTermCall(env, c.path, e, c.expLst, locations, st);
      if (!r) fail("buildTermDAE.CALL failed exp: " + DAEDump::printExpStr(e) + "\n");
      return r;
    }
    case DAE::exp::index_of<DAE::ARRAY>:
      std::cout << "vector =" << DAEDump::printExpStr(e) << "\n" << std::flush;
      return buildTermArray(env, e, e.as<DAE::ARRAY>().array, locations, st);
    case DAE::exp::index_of<DAE::MATRIX>: {
      std::cout << "Matrix =" << DAEDump::printExpStr(e) << "\n" << std::flush;
      List<DAE::exp>::Builder all;
      for (const auto& row : e.as<DAE::MATRIX>().matrix)
        for (const auto& x : row) all.push_back(x);
      return buildTermArray(env, e, all.finish(), locations, st);
    }
    default: return std::nullopt;
  }
}

std::tuple<std::vector<unitTerm>, std::vector<unitTerm>, UnitAbsyn::store> buildTermExpList(
    const FCore::graph& env, const List<DAE::exp>& exps, const UnitAbsyn::locationTable& locations,
    const UnitAbsyn::store& st) {
  std::vector<unitTerm> us, xs;
  store S = st;
  for (const DAE::exp& e : exps) {
    auto r = buildTermExp(env, e, false, locations, S);
    if (!r) fail("buildTermExpList failed for exp" + DAEDump::printExpStr(e) + "\n");
    auto& [u, x, S1] = *r;
    us.push_back(u);
    xs.insert(xs.end(), x.begin(), x.end());
    S = S1;
  }
  return {us, xs, S};
}

std::optional<unitTerm> buildTermOp(const unitTerm& t1, const unitTerm& t2, const DAE::operator_& op,
                                    const DAE::exp& origin) {
  if (op.is<DAE::ADD>()) return unitTerm(ADD{t1, t2, origin});
  if (op.is<DAE::SUB>()) return unitTerm(SUB{t1, t2, origin});
  if (op.is<DAE::MUL>()) return unitTerm(MUL{t1, t2, origin});
  if (op.is<DAE::DIV>()) return unitTerm(DIV{t1, t2, origin});
  return std::nullopt;
}

std::optional<std::vector<unitTerm>> buildArrayElementTerms(const std::vector<unitTerm>& us,
                                                            const std::vector<DAE::exp>& es) {
  if (us.empty()) return std::vector<unitTerm>{};
  if (us.size() == 1) return std::vector<unitTerm>{us[0]};
  if (es.size() < us.size()) return std::nullopt;
  std::vector<unitTerm> r{us.back()};
  for (std::size_t i = us.size() - 1; i > 0; --i) {
    const DAE::exp& e1 = es[i - 1];
    const DAE::exp& e2 = es[i];
    r.push_back(EQUALITY{us[i - 1], us[i], DAE::ARRAY{ExpressionUtil::typeof(e1), List<DAE::exp>{e1, e2}}});
  }
  return r;
}

std::pair<std::vector<unitTerm>, UnitAbsyn::store> buildTerms(const FCore::graph& env, const DAE::dAElist& dae,
                                                              const UnitAbsyn::locationTable& locations,
                                                              const UnitAbsyn::store& st) {
  std::vector<unitTerm> terms;
  store S = st;
  for (const DAE::element& el : dae.elementLst) {
    std::optional<std::pair<DAE::exp, DAE::exp>> sides;
    auto crefExp = [](const DAE::componentRef& cr) { return DAE::exp(DAE::CREF{cr, Expression::crefType(cr)}); };
    switch (el.index()) {
      case DAE::element::index_of<DAE::EQUATION>:
        sides.emplace(el.as<DAE::EQUATION>().exp_, el.as<DAE::EQUATION>().scalar);
        break;
      case DAE::element::index_of<DAE::EQUEQUATION>:
        sides.emplace(crefExp(el.as<DAE::EQUEQUATION>().cr1), crefExp(el.as<DAE::EQUEQUATION>().cr2));
        break;
      case DAE::element::index_of<DAE::VAR>: {
        const auto& v = el.as<DAE::VAR>().variable_;
        if (v.componentRef.is<DAE::CREF_IDENT>() && v.binding) sides.emplace(crefExp(v.componentRef), *v.binding);
        break;
      }
      case DAE::element::index_of<DAE::DEFINE>:
        sides.emplace(crefExp(el.as<DAE::DEFINE>().componentRef_), el.as<DAE::DEFINE>().exp_);
        break;
      default: break;
    }
    if (!sides) continue;
    const auto& [l, r] = *sides;
    auto rl = buildTermExp(env, l, false, locations, S);
    if (!rl) continue;
    auto& [ul, xl, S1] = *rl;
    auto rr = buildTermExp(env, r, false, locations, S1);
    if (!rr) continue;
    auto& [ur, xr, S2] = *rr;
    DAE::exp origin = DAE::BINARY{l, DAE::SUB{DAE::T_REAL{}}, r};
    terms.push_back(EQUALITY{ul, ur, origin});
    terms.insert(terms.end(), xl.begin(), xl.end());
    terms.insert(terms.end(), xr.begin(), xr.end());
    S = S2;
  }
  return {terms, S};
}

std::pair<UnitAbsyn::instStore, List<unitTerm>> instBuildUnitTerms(const FCore::graph& env,
                                                                   const DAE::dAElist& sectionsDae,
                                                                   const DAE::dAElist& componentsDae,
                                                                   const UnitAbsyn::instStore& is) {
  const auto* inst = is.get<INSTSTORE>();
  if (!inst) return {is, {}};
  auto [t1, s1] = buildTerms(env, sectionsDae, inst->locations, inst->store);
  auto [t2, s2] = buildTerms(env, componentsDae, inst->locations, s1);
  store s3 = createTypeParameterLocations(s2);
  List<unitTerm> terms;  // the reverse of t1 followed by t2
  for (const unitTerm& t : t1) terms = cons(t, terms);
  for (const unitTerm& t : t2) terms = cons(t, terms);
  return {INSTSTORE{s3, inst->locations, inst->checkResult}, terms};
}

// ---- function calls and type parameters --------------------------------------------

std::optional<termTriple> buildTermCall(const FCore::graph& env, const Absyn::path& path, const DAE::exp& callExp,
                                        const List<DAE::exp>& args, const UnitAbsyn::locationTable& locations,
                                        const UnitAbsyn::store& st) {
  auto found = UnitAbsynBuilderLookup::instModule_lookup__lookupType()(FCore::emptyCache(), env, path, std::nullopt);
  if (!found) return std::nullopt;
  const DAE::type_& fty = std::get<1>(*found);
  std::int64_t n = tick();
  auto [st1, formals] = buildFuncTypeStores(fty, n, st);
  auto [argTerms, argExtras, st2] = buildTermExpList(env, args, locations, st1);
  std::vector<unitTerm> params = buildFormal2ActualParamTerms(formals, argTerms);
  auto [results, resultExtras, st3] = buildResultTerms(fty, n, callExp, st2);
  if (results.size() != 1) return std::nullopt;
  std::vector<unitTerm> extras = concat(concat(argExtras, resultExtras), params);
  return termTriple{results.front(), extras, st3};
}

std::pair<UnitAbsyn::store, std::vector<std::int64_t>> buildFuncTypeStores(const DAE::type_& fty, std::int64_t instance,
                                                                           const UnitAbsyn::store& st) {
  const auto* f = fty.get<DAE::T_FUNCTION>();
  if (!f) fail("buildFuncTypeStores failed, tp" + DAEDump::types_unparseType(fty) + "\n");
  return buildFuncTypeStores2(f->funcType.arguments, instance, st);
}

std::pair<UnitAbsyn::store, std::vector<std::int64_t>> buildFuncTypeStores2(const List<DAE::funcArg>& args,
                                                                            std::int64_t instance,
                                                                            const UnitAbsyn::store& st) {
  store S = st;
  std::vector<std::int64_t> locations;
  for (const DAE::funcArg& a : args) {
    unit u = unitOfText(getUnitStr(a.ty), instance);
    auto [S1, l] = add(u, S);
    S = S1;
    locations.push_back(l);
  }
  return {S, locations};
}

std::vector<unitTerm> buildFormal2ActualParamTerms(const std::vector<std::int64_t>& locations,
                                                   const std::vector<unitTerm>& terms) {
  if (locations.size() != terms.size())
    failLocated(sourcePath, "buildFormal2ActualParamTerms", 161, "buildFormal2ActualParamTerms failed\n");
  std::vector<unitTerm> r;
  for (std::size_t i = 0; i < terms.size(); ++i) {
    DAE::exp e = origExpInTerm(terms[i]);
    r.push_back(EQUALITY{LOCATION{locations[i], e}, terms[i], e});
  }
  return r;
}

std::tuple<std::vector<unitTerm>, std::vector<unitTerm>, UnitAbsyn::store> buildResultTerms(
    const DAE::type_& fty, std::int64_t instance, const DAE::exp& e, const UnitAbsyn::store& st) {
  const auto* f = fty.get<DAE::T_FUNCTION>();
  if (!f) failLocated(sourcePath, "buildResultTerms", 262, "buildResultTerms failed\n");
  unit u = unitOfText(getUnitStr(f->funcType.resultType), instance);
  auto [S1, d] = add(u, st);
  auto [S2, v] = add(UNSPECIFIED{}, S1);
  return {{LOCATION{v, e}}, {EQUALITY{LOCATION{v, e}, LOCATION{d, e}, e}}, S2};
}

std::tuple<std::vector<unitTerm>, std::vector<unitTerm>, UnitAbsyn::store> buildTupleResultTerms(
    const List<DAE::type_>& ftys, std::int64_t instance, const DAE::exp& e, const UnitAbsyn::store& st) {
  std::vector<unitTerm> results, extras;
  store S = st;
  for (const DAE::type_& t : ftys) {
    auto [r, x, S1] = buildResultTerms(t, instance, e, S);
    results.insert(results.end(), r.begin(), r.end());
    extras.insert(extras.end(), x.begin(), x.end());
    S = S1;
  }
  return {results, extras, S};
}

namespace {

using nameTable = BaseHashTable::HashTable<DAE::componentRef, std::int64_t>;

std::vector<std::pair<rational, typeParameter>> createTypeParameterLocations4(
    const std::vector<std::pair<rational, typeParameter>>& pairs, const nameTable& table, std::int64_t& next) {
  std::vector<std::pair<rational, typeParameter>> r;
  for (const auto& [e, p] : pairs) {
    if (p.location != 0) {
      r.emplace_back(e, p);
      continue;
    }
    DAE::componentRef key = DAE::CREF_IDENT{p.name, unknownType(), {}};
    if (auto l = BaseHashTable::get(key, table)) {
      r.emplace_back(e, typeParameter{p.name, *l});
    } else {
      BaseHashTable::add(key, next, table);
      r.emplace_back(e, typeParameter{p.name, next});
      ++next;
    }
  }
  return r;
}

std::optional<unit> createTypeParameterLocations3(const unit& u, const nameTable& table, std::int64_t& next) {
  const auto* s = u.get<SPECIFIED>();
  if (!s || s->specUnit_.typeParameters.empty()) return std::nullopt;
  specUnit located{createTypeParameterLocations4(s->specUnit_.typeParameters, table, next), s->specUnit_.units};
  return unit(SPECIFIED{located});
}

}  // namespace

UnitAbsyn::store createTypeParameterLocations(const UnitAbsyn::store& st) {
  nameTable table = emptyLocationTable();
  std::int64_t c = st.count;
  std::int64_t next = c + 1;
  for (std::int64_t i = 1; i <= c; ++i) {
    const auto& slot = (*st.slots)[static_cast<std::size_t>(i - 1)];
    if (!slot) continue;
    if (auto u = createTypeParameterLocations3(*slot, table, next)) update(st, *u, i);
  }
  return addUnspecifiedStores(next - c - 1, st);
}

// ---- registration of defined units -------------------------------------------------

const List<Absyn::element>& defaultUnitsAbsyn() {
  static const List<Absyn::element> units = [] {
    std::vector<Absyn::element> v;
    for (const SCode::element& e : defaultUnits()) {
      const auto& d = e.as<SCode::DEFINEUNIT>();
      List<Absyn::namedArg>::Builder args;
      if (d.exp) args.push_back(Absyn::namedArg{"exp", Absyn::STRING{*d.exp}});
      if (d.weight) args.push_back(Absyn::namedArg{"weight", Absyn::REAL{"0.8"}});
      v.push_back(Absyn::DEFINEUNIT{d.name, args.finish()});
    }
    return List<Absyn::element>::fromVector(v);
  }();
  return units;
}

const List<SCode::element>& defaultUnits() {
  static const List<SCode::element> units = [] {
    const std::pair<const char*, const char*> table[] = {
        {"m", nullptr},  {"kg", nullptr}, {"s", nullptr},  {"A", nullptr},     {"K", nullptr},    {"mol", nullptr},
        {"cd", nullptr}, {"rad", "m/m"},  {"sr", "m2/m2"}, {"Hz", "s-1"},      {"N", "m.kg.s-2"}, {"Pa", "N/m2"},
        {"W", "J/s"},    {"J", "N.m"},    {"C", "s.A"},    {"V", "W/A"},       {"F", "C/V"},      {"Ohm", "V/A"},
        {"S", "A/V"},    {"Wb", "V.s"},   {"T", "Wb/m2"},  {"H", "Wb/A"},      {"lm", "cd.sr"},   {"lx", "lm/m2"},
        {"Bq", "s-1"},   {"Gy", "J/kg"},  {"Sv", "J/kg"},  {"kat", "s-1.mol"},
    };
    std::vector<SCode::element> v;
    for (const auto& [name, exp] : table) {
      std::optional<double> weight;
      if (std::string(name) == "Hz" || std::string(name) == "Bq") weight = 0.8;
      std::optional<std::string> e;
      if (exp) e = exp;
      v.push_back(SCode::DEFINEUNIT{name, SCode::visibility::PUBLIC, e, weight});
    }
    return List<SCode::element>::fromVector(v);
  }();
  return units;
}

void registerUnits(const Absyn::program& program) {
  if (!Flags::getConfigBool(Flags::UNIT_CHECKING)) return;
  if (!classesOfProgram()) fail("The unit-checking service classesOfProgram has not been bound");
  for (const Absyn::class_& c : classesOfProgram()(program)) registerUnitInClass({c, std::nullopt});
}

std::tuple<Absyn::class_, std::optional<Absyn::path>> registerUnitInClass(
    const std::tuple<Absyn::class_, std::optional<Absyn::path>>& visited) {
  const Absyn::class_& c = std::get<0>(visited);
  registerDefineunits(AbsynUtil::getDefineUnitsInElements(AbsynUtil::getElementItemsInClass(c)));
  return visited;
}

void registerDefineunits(const List<Absyn::element>& elements) {
  registerDefineunits2(elements.empty() ? defaultUnitsAbsyn() : elements);
}

void registerDefineunits2(const List<Absyn::element>& elements) {
  for (const Absyn::element& el : elements) {
    if (!el.is<Absyn::DEFINEUNIT>()) fail("registerDefineunits failed\n");
    List<SCode::element> translated = SCodeUtil::translateElement(false, el, SCode::visibility::PUBLIC);
    if (translated.empty() || !translated.tail().empty() || !translated.head().is<SCode::DEFINEUNIT>())
      fail("registerDefineunits failed\n");
    const auto& d = translated.head().as<SCode::DEFINEUNIT>();
    if (d.exp)
      UnitParserExt::addDerived(d.name, *d.exp);
    else
      UnitParserExt::addBase(d.name);
  }
}

void registerUnitWeights(const FCore::cache& cache, const FCore::graph& env, const DAE::dAElist& dae) {
  if (!Flags::getConfigBool(Flags::UNIT_CHECKING)) return;
  List<List<Absyn::path>>::Builder pathLists;
  for (const DAE::element& el : dae.elementLst) pathLists.push_back(DAEUtil::getClassList(el));
  List<Absyn::path> paths = MListOld::unionOnTrueList(pathLists.finish(), AbsynCompare::pathEqualIgnoreFQ);
  List<List<SCode::element>>::Builder unitLists;
  for (const Absyn::path& p : paths) unitLists.push_back(retrieveUnitsFromEnv(cache, env, p));
  List<SCode::element> units = MListOld::unionOnTrueList(
      unitLists.finish(), [](const SCode::element& a, const SCode::element& b) { return SCode::equal_element(a, b); });
  registerUnitWeightDefineunits(units);
}

List<SCode::element> retrieveUnitsFromEnv(const FCore::cache& cache, const FCore::graph& env, const Absyn::path& path) {
  auto found = UnitAbsynBuilderLookup::instModule_lookup__lookupClass()(cache, env, path, std::nullopt);
  if (!found) return {};
  // The units of the innermost scope of the class's environment: the data of
  // its "$definedUnits" child.
  const auto* g = std::get<2>(*found).get<FCore::G>();
  if (!g || g->scope.empty()) return {};
  auto child = FCore::avlTreeGet(g->scope.head().get().children_, FNode::duNodeName);
  if (!child) return {};
  if (const auto* du = child->get().data_.get<FCore::DU>()) return du->els;
  return {};
}

void registerUnitWeightDefineunits(const List<SCode::element>& units) {
  registerUnitWeightDefineunits2(units.empty() ? defaultUnits() : units);
}

void registerUnitWeightDefineunits2(const List<SCode::element>& units) {
  for (const SCode::element& el : units)
    if (auto* d = el.get<SCode::DEFINEUNIT>())
      if (d->weight) UnitParserExt::registerWeight(d->name, *d->weight);
}

}  // namespace UnitAbsynBuilder
