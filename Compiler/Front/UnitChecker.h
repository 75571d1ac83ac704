#pragma once
// UnitChecker: solves the unit terms of an instantiated model against its
// unit store. Sums, differences and equations unify the units of their two
// sides (binding unknown units as they go); products, quotients and powers
// compute units. The first term whose units cannot agree is reported
// (warning 517) and ends the check. Also the arithmetic of specified units.

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "Front/UnitAbsyn.h"
#include "Util/List.h"

namespace UnitChecker {

using UnitAbsyn::rational;
using UnitAbsyn::specUnit;
using paramList = std::vector<std::pair<rational, UnitAbsyn::typeParameter>>;
using unitVec = std::vector<rational>;

// ---- checking ----------------------------------------------------------------------
UnitAbsyn::instStore check(const List<UnitAbsyn::unitTerm>& terms, const UnitAbsyn::instStore& is);
std::pair<bool, UnitAbsyn::store> isComplete(const UnitAbsyn::store& st);
std::optional<std::tuple<UnitAbsyn::unitCheckResult, specUnit, UnitAbsyn::store>> checkTerm(
    const UnitAbsyn::unitTerm& t, const UnitAbsyn::store& st);
std::pair<UnitAbsyn::unitCheckResult, UnitAbsyn::store> unify(const specUnit& s1, const specUnit& s2,
                                                              const UnitAbsyn::store& st);
std::pair<UnitAbsyn::unitCheckResult, UnitAbsyn::store> unifyunits(const specUnit& s1, const specUnit& s2,
                                                                   const UnitAbsyn::store& st);
std::optional<std::pair<std::int64_t, specUnit>> getUnknown(const specUnit& s);
std::pair<UnitAbsyn::unit, UnitAbsyn::store> normalize(std::int64_t location, const UnitAbsyn::store& st);
std::pair<UnitAbsyn::unit, UnitAbsyn::store> normalizeOnUnit(const UnitAbsyn::unit& u, const UnitAbsyn::store& st);
std::pair<specUnit, UnitAbsyn::store> normalizeParamsValues(const paramList& params, const specUnit& acc,
                                                            const UnitAbsyn::store& st);
specUnit mulSpecUnitWithNorm(const specUnit& acc, const UnitAbsyn::unit& u, const std::string& name,
                             std::int64_t location, const rational& exponent);
std::pair<bool, UnitAbsyn::store> completeCheck(const std::vector<std::optional<UnitAbsyn::unit>>& units,
                                                std::int64_t location, const UnitAbsyn::store& st);
bool unitHasUnknown(const UnitAbsyn::unit& u);
UnitAbsyn::unitCheckResult chooseResult(const UnitAbsyn::unitCheckResult& r1, const UnitAbsyn::unitCheckResult& r2,
                                        const UnitAbsyn::unitCheckResult& r3);

// ---- arithmetic of specified units ------------------------------------------------------
unitVec mulUnitVec(const unitVec& a, const unitVec& b);
unitVec divUnitVec(const unitVec& a, const unitVec& b);
unitVec powUnitVec(const unitVec& v, const rational& r);
paramList powUnitParams(const paramList& params, const rational& r);
paramList negParamList(const paramList& params, const paramList& accumulator);
std::tuple<bool, rational, paramList> getParam(const paramList& params, std::int64_t location);
paramList normalizeParamsExponents(const paramList& params);
specUnit mulSpecUnit(const specUnit& s1, const specUnit& s2);
specUnit divSpecUnit(const specUnit& s1, const specUnit& s2);
specUnit powSpecUnit(const specUnit& s, const rational& r);
bool isSpecUnitEq(const specUnit& s1, const specUnit& s2);
bool hasUnknown(const specUnit& s);
std::optional<specUnit> newDimlessSpecUnit();

}  // namespace UnitChecker
