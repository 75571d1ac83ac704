#include "Front/UnitChecker.h"

#include <unordered_map>

#include "Back/Error.h"
#include "Back/ErrorUtil.h"
#include "Front/UnitAbsynBuilder.h"
#include "Util/Failure.h"
#include "Util/Flags.h"
#include "Util/MDebug.h"

namespace UnitChecker {

using namespace UnitAbsyn;

namespace {

const rational zero{0, 1};
const rational one{1, 1};

void failtrace(const char* line) {
  MDebug::fprint(Flags::FAILTRACE, Lazy<std::string>([line] { return std::string(line); }));
}

bool isConsistent(const unitCheckResult& r) { return r.is<CONSISTENT>(); }

}  // namespace

// ---- arithmetic of specified units ------------------------------------------------------

unitVec mulUnitVec(const unitVec& a, const unitVec& b) {
  unitVec r;
  std::size_t n = std::max(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    if (i < a.size() && i < b.size())
      r.push_back(addRational(a[i], b[i]));
    else
      r.push_back(i < a.size() ? a[i] : b[i]);
  }
  return r;
}

unitVec divUnitVec(const unitVec& a, const unitVec& b) {
  unitVec r;
  std::size_t n = std::max(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    if (i < a.size() && i < b.size())
      r.push_back(subRational(a[i], b[i]));
    else if (i < a.size())
      r.push_back(a[i]);
    else
      r.push_back(subRational(zero, b[i]));
  }
  return r;
}

unitVec powUnitVec(const unitVec& v, const rational& r) {
  unitVec out;
  for (const rational& x : v) out.push_back(multRational(x, r));
  return out;
}

paramList powUnitParams(const paramList& params, const rational& r) {
  paramList out;
  for (const auto& [e, p] : params) out.emplace_back(multRational(e, r), p);
  return out;
}

paramList negParamList(const paramList& params, const paramList& accumulator) {
  paramList out;
  for (auto it = params.rbegin(); it != params.rend(); ++it)
    out.emplace_back(multRational(rational{-1, 1}, it->first), it->second);
  out.insert(out.end(), accumulator.begin(), accumulator.end());
  return out;
}

std::tuple<bool, rational, paramList> getParam(const paramList& params, std::int64_t location) {
  for (std::size_t i = 0; i < params.size(); ++i) {
    if (params[i].second.location != location) continue;
    paramList rest(params.begin(), params.begin() + static_cast<std::ptrdiff_t>(i));
    rest.insert(rest.end(), params.begin() + static_cast<std::ptrdiff_t>(i) + 1, params.end());
    return {true, params[i].first, rest};
  }
  return {false, one, params};
}

// Every later occurrence of a location folds, in list order, into its first
// occurrence; a location whose exponents sum to exactly 0/1 is dropped.
paramList normalizeParamsExponents(const paramList& params) {
  paramList merged;
  std::unordered_map<std::int64_t, std::size_t> position;
  for (const auto& [e, p] : params) {
    auto [it, fresh] = position.emplace(p.location, merged.size());
    if (fresh)
      merged.emplace_back(e, p);
    else
      merged[it->second].first = addRational(merged[it->second].first, e);
  }
  paramList out;
  for (const auto& pe : merged)
    if (!(pe.first.num == 0 && pe.first.den == 1)) out.push_back(pe);
  return out;
}

specUnit mulSpecUnit(const specUnit& s1, const specUnit& s2) {
  paramList params = s1.typeParameters;
  params.insert(params.end(), s2.typeParameters.begin(), s2.typeParameters.end());
  return specUnit{normalizeParamsExponents(params), mulUnitVec(s1.units, s2.units)};
}

specUnit divSpecUnit(const specUnit& s1, const specUnit& s2) {
  paramList params = s1.typeParameters;
  paramList neg = negParamList(s2.typeParameters, {});
  params.insert(params.end(), neg.begin(), neg.end());
  return specUnit{normalizeParamsExponents(params), divUnitVec(s1.units, s2.units)};
}

specUnit powSpecUnit(const specUnit& s, const rational& r) {
  return specUnit{powUnitParams(s.typeParameters, r), powUnitVec(s.units, r)};
}

bool isSpecUnitEq(const specUnit& s1, const specUnit& s2) {
  const unitVec& a = s1.units;
  const unitVec& b = s2.units;
  std::size_t n = std::max(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    if (i < a.size() && i < b.size()) {
      if (!rationalEqual(a[i], b[i])) return false;
    } else if ((i < a.size() ? a[i] : b[i]).num != 0) {
      return false;
    }
  }
  return true;
}

bool hasUnknown(const specUnit& s) { return !s.typeParameters.empty(); }

std::optional<specUnit> newDimlessSpecUnit() { return match_SPECIFIED(UnitAbsynBuilder::str2unit("1", std::nullopt)); }

// ---- normalising against the store -----------------------------------------------------

std::pair<unit, store> normalize(std::int64_t location, const store& st) {
  unit u = UnitAbsynBuilder::find(location, st);
  auto [n, st2] = normalizeOnUnit(u, st);
  UnitAbsynBuilder::update(st2, n, location);
  return {n, st2};
}

std::pair<unit, store> normalizeOnUnit(const unit& u, const store& st) {
  const auto* s = u.get<SPECIFIED>();
  if (!s) return {u, st};
  auto [acc, st2] = normalizeParamsValues(s->specUnit_.typeParameters, specUnit{{}, s->specUnit_.units}, st);
  acc.typeParameters = normalizeParamsExponents(acc.typeParameters);
  return {unit(SPECIFIED{acc}), st2};
}

std::pair<specUnit, store> normalizeParamsValues(const paramList& params, const specUnit& acc, const store& st) {
  specUnit a = acc;
  store s = st;
  for (const auto& [e, p] : params) {
    auto [u, s2] = normalize(p.location, s);
    s = s2;
    a = mulSpecUnitWithNorm(a, u, p.name, p.location, e);
  }
  return {a, s};
}

specUnit mulSpecUnitWithNorm(const specUnit& acc, const unit& u, const std::string& name, std::int64_t location,
                             const rational& exponent) {
  if (const auto* s = u.get<SPECIFIED>()) return mulSpecUnit(acc, powSpecUnit(s->specUnit_, exponent));
  specUnit r = acc;
  r.typeParameters.insert(r.typeParameters.begin(), {exponent, typeParameter{name, location}});
  return r;
}

// ---- solving and unifying ---------------------------------------------------------------

std::optional<std::pair<std::int64_t, specUnit>> getUnknown(const specUnit& s) {
  if (s.typeParameters.empty()) {
    failtrace("UnitChecker::getUnknown() failed\n");
    return std::nullopt;
  }
  const auto& [e, p] = s.typeParameters.front();
  specUnit rest{paramList(s.typeParameters.begin() + 1, s.typeParameters.end()), s.units};
  std::optional<specUnit> dimless = newDimlessSpecUnit();
  if (!dimless) {
    failtrace("UnitChecker::getUnknown() failed\n");
    return std::nullopt;
  }
  return std::make_pair(p.location, powSpecUnit(divSpecUnit(*dimless, rest), divRational(one, e)));
}

std::pair<unitCheckResult, store> unifyunits(const specUnit& s1, const specUnit& s2, const store& st) {
  if (!hasUnknown(s1) && !hasUnknown(s2)) {
    if (isSpecUnitEq(s1, s2)) return {CONSISTENT{}, st};
    return {INCONSISTENT{s1, s2}, st};
  }
  specUnit q = divSpecUnit(s2, s1);
  if (auto solved = getUnknown(q)) UnitAbsynBuilder::update(st, SPECIFIED{solved->second}, solved->first);
  return {CONSISTENT{}, st};
}

std::pair<unitCheckResult, store> unify(const specUnit& s1, const specUnit& s2, const store& st) {
  auto [n1, st1] = normalizeOnUnit(SPECIFIED{s1}, st);
  auto [n2, st2] = normalizeOnUnit(SPECIFIED{s2}, st1);
  return unifyunits(n1.as<SPECIFIED>().specUnit_, n2.as<SPECIFIED>().specUnit_, st2);
}

unitCheckResult chooseResult(const unitCheckResult& r1, const unitCheckResult& r2, const unitCheckResult& r3) {
  if (!isConsistent(r1)) return r1;
  if (!isConsistent(r2)) return r2;
  return r3;
}

// ---- terms -------------------------------------------------------------------------

std::optional<std::tuple<unitCheckResult, specUnit, store>> checkTerm(const unitTerm& t, const store& st) {
  using result = std::tuple<unitCheckResult, specUnit, store>;
  auto operands =
      [&](const unitTerm& a,
          const unitTerm& b) -> std::optional<std::tuple<unitCheckResult, specUnit, unitCheckResult, specUnit, store>> {
    auto r1 = checkTerm(a, st);
    if (!r1) return std::nullopt;
    auto r2 = checkTerm(b, std::get<2>(*r1));
    if (!r2) return std::nullopt;
    return std::make_tuple(std::get<0>(*r1), std::get<1>(*r1), std::get<0>(*r2), std::get<1>(*r2), std::get<2>(*r2));
  };
  auto unified = [&](const unitTerm& a, const unitTerm& b) -> std::optional<result> {
    auto r = operands(a, b);
    if (!r) return std::nullopt;
    auto& [r1, s1, r2, s2, st2] = *r;
    auto [r3, st3] = unify(s1, s2, st2);
    return result{chooseResult(r1, r2, r3), s1, st3};
  };
  std::optional<result> out;
  switch (t.index()) {
    case unitTerm::index_of<ADD>: out = unified(t.as<ADD>().term1, t.as<ADD>().term2); break;
    case unitTerm::index_of<SUB>: out = unified(t.as<SUB>().term1, t.as<SUB>().term2); break;
    case unitTerm::index_of<EQUALITY>: out = unified(t.as<EQUALITY>().term1, t.as<EQUALITY>().term2); break;
    case unitTerm::index_of<MUL>:
    case unitTerm::index_of<DIV>: {
      bool mul = t.is<MUL>();
      auto r = mul ? operands(t.as<MUL>().term1, t.as<MUL>().term2) : operands(t.as<DIV>().term1, t.as<DIV>().term2);
      if (r) {
        auto& [r1, s1, r2, s2, st2] = *r;
        out = result{chooseResult(r1, r2, CONSISTENT{}), mul ? mulSpecUnit(s1, s2) : divSpecUnit(s1, s2), st2};
      }
      break;
    }
    case unitTerm::index_of<LOCATION>: {
      std::int64_t l = t.as<LOCATION>().location;
      unit u = UnitAbsynBuilder::find(l, st);
      if (const auto* s = u.get<SPECIFIED>()) return result{CONSISTENT{}, s->specUnit_, st};
      return result{CONSISTENT{}, specUnit{{{one, typeParameter{"", l}}}, {}}, st};
    }
    case unitTerm::index_of<POW>: {
      const auto& p = t.as<POW>();
      if (auto r = checkTerm(p.term1, st))
        out = result{std::get<0>(*r), powSpecUnit(std::get<1>(*r), p.exponent), std::get<2>(*r)};
      break;
    }
  }
  if (!out) failtrace("UnitChecker::checkTerm() failed\n");
  return out;
}

UnitAbsyn::instStore check(const List<unitTerm>& terms, const UnitAbsyn::instStore& is) {
  if (!Flags::getConfigBool(Flags::UNIT_CHECKING)) return is;
  const auto* inst = is.get<INSTSTORE>();
  if (!inst) {
    failtrace("UnitChecker::check() failed\n");
    failLocated("Compiler/Front/UnitChecker", "check", 374, "check failed\n");
  }
  store st = inst->store;
  for (const unitTerm& t : terms) {
    auto r = checkTerm(t, st);
    if (!r) {
      failtrace("UnitChecker::check() failed\n");
      failLocated("Compiler/Front/UnitChecker", "check", 369, "check failed\n");
    }
    st = std::get<2>(*r);
    if (const auto* bad = std::get<0>(*r).get<INCONSISTENT>()) {
      std::string term = UnitAbsynBuilder::printTermsStr(List<unitTerm>{t});
      std::string u1 = UnitAbsynBuilder::unit2str(SPECIFIED{bad->unit1});
      std::string u2 = UnitAbsynBuilder::unit2str(SPECIFIED{bad->unit2});
      ErrorUtil::addMessage(Error::MSG_517, List<std::string>{term, u1, u2});
      return INSTSTORE{st, inst->locations, std::get<0>(*r)};
    }
  }
  return INSTSTORE{st, inst->locations, unitCheckResult(CONSISTENT{})};
}

// ---- completeness ------------------------------------------------------------------

bool unitHasUnknown(const unit& u) {
  const auto* s = u.get<SPECIFIED>();
  return !s || !s->specUnit_.typeParameters.empty();
}

std::pair<bool, store> completeCheck(const std::vector<std::optional<unit>>& units, std::int64_t location,
                                     const store& st) {
  store s = st;
  for (std::size_t i = 0; i < units.size(); ++i) {
    if (!units[i]) return {true, s};
    auto [n, s2] = normalize(location + static_cast<std::int64_t>(i), s);
    s = s2;
    if (unitHasUnknown(n)) return {false, s};
  }
  return {true, s};
}

std::pair<bool, store> isComplete(const store& st) {
  std::vector<std::optional<unit>> units = *st.slots;
  return completeCheck(units, 1, st);
}

}  // namespace UnitChecker
