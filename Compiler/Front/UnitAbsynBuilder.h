#pragma once
// UnitAbsynBuilder: the unit store (adding, finding and replacing units by
// location), the store of one instantiation, conversions between unit texts
// and units, the unit terms of a flat DAE's equations, bindings and function
// calls, the locations of type parameters, and the registration of the units
// that classes define.
//
// The classes of a program are walked by the command language's traversal,
// which sits above the front end: start-up binds it to the slot below; until
// then registerUnits fails with a "has not been bound" text.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "Front/Absyn.h"
#include "Front/DAE.h"
#include "Front/FCore.h"
#include "Front/SCode.h"
#include "Front/UnitAbsyn.h"
#include "Util/List.h"

namespace UnitAbsynBuilder {

// Every class of a program and the classes in the public parts of those.
using classesOfProgramFunction = std::function<List<Absyn::class_>(const Absyn::program&)>;
classesOfProgramFunction& classesOfProgram();
// Back to the unbound state.
void resetClassesOfProgram();

// ---- the store -----------------------------------------------------------------
UnitAbsyn::store emptyStore();
UnitAbsyn::instStore emptyInstStore2(bool unitChecking);
UnitAbsyn::instStore emptyInstStore();
std::pair<UnitAbsyn::store, std::int64_t> add(const UnitAbsyn::unit& u, const UnitAbsyn::store& st);
void update(const UnitAbsyn::store& st, const UnitAbsyn::unit& u, std::int64_t location);
UnitAbsyn::unit find(std::int64_t location, const UnitAbsyn::store& st);
std::int64_t storeSize(const UnitAbsyn::store& st);
UnitAbsyn::store expandStore(const UnitAbsyn::store& st);
UnitAbsyn::store addUnspecifiedStores(std::int64_t n, const UnitAbsyn::store& st);
UnitAbsyn::instStore instAddStore(const UnitAbsyn::instStore& is, const DAE::type_& ty, const DAE::componentRef& cr);
UnitAbsyn::locationTable emptyLocationTable();
using slotArray = std::shared_ptr<std::vector<std::optional<UnitAbsyn::unit>>>;
// Copies the source's elements into the destination at the same indices, in
// place; a source longer than the destination fails.
slotArray arrayCopy_(const slotArray& source, const slotArray& destination);
// Copies the elements from the 0-based index down to 0.
slotArray arrayCopy2(const slotArray& source, const slotArray& destination, std::int64_t index);

// ---- texts and units -------------------------------------------------------------
std::tuple<UnitAbsyn::unit, double, double> str2unitWithScaleFactor(const std::string& text,
                                                                    std::optional<std::int64_t> instance);
UnitAbsyn::unit str2unit(const std::string& text, std::optional<std::int64_t> instance);
std::string unit2str(const UnitAbsyn::unit& u);
std::string getUnitStr(const DAE::type_& ty);
std::pair<std::vector<std::int64_t>, std::vector<std::int64_t>> splitRationals(
    const std::vector<UnitAbsyn::rational>& rs);
std::vector<UnitAbsyn::rational> joinRationals(const std::vector<std::int64_t>& nums,
                                               const std::vector<std::int64_t>& denoms);
std::tuple<std::vector<std::int64_t>, std::vector<std::int64_t>, std::vector<std::string>> splitTypeParams(
    const std::vector<std::pair<UnitAbsyn::rational, UnitAbsyn::typeParameter>>& tps);
std::vector<std::pair<UnitAbsyn::rational, UnitAbsyn::typeParameter>> joinTypeParams(
    const std::vector<std::int64_t>& nums, const std::vector<std::int64_t>& denoms,
    const std::vector<std::string>& names, std::optional<std::int64_t> instance);
std::string printTermStr(const UnitAbsyn::unitTerm& t);
std::string printTermsStr(const List<UnitAbsyn::unitTerm>& ts);
DAE::exp origExpInTerm(const UnitAbsyn::unitTerm& t);

// ---- unit terms ------------------------------------------------------------------
// (term, extra terms, store)
using termTriple = std::tuple<UnitAbsyn::unitTerm, std::vector<UnitAbsyn::unitTerm>, UnitAbsyn::store>;

std::pair<UnitAbsyn::instStore, List<UnitAbsyn::unitTerm>> instBuildUnitTerms(const FCore::graph& env,
                                                                              const DAE::dAElist& sectionsDae,
                                                                              const DAE::dAElist& componentsDae,
                                                                              const UnitAbsyn::instStore& is);
std::pair<std::vector<UnitAbsyn::unitTerm>, UnitAbsyn::store> buildTerms(const FCore::graph& env,
                                                                         const DAE::dAElist& dae,
                                                                         const UnitAbsyn::locationTable& locations,
                                                                         const UnitAbsyn::store& st);
std::optional<termTriple> buildTermExp(const FCore::graph& env, const DAE::exp& e, bool mulDivOperand,
                                       const UnitAbsyn::locationTable& locations, const UnitAbsyn::store& st);
std::tuple<std::vector<UnitAbsyn::unitTerm>, std::vector<UnitAbsyn::unitTerm>, UnitAbsyn::store> buildTermExpList(
    const FCore::graph& env, const List<DAE::exp>& exps, const UnitAbsyn::locationTable& locations,
    const UnitAbsyn::store& st);
std::optional<UnitAbsyn::unitTerm> buildTermOp(const UnitAbsyn::unitTerm& t1, const UnitAbsyn::unitTerm& t2,
                                               const DAE::operator_& op, const DAE::exp& origin);
std::optional<std::vector<UnitAbsyn::unitTerm>> buildArrayElementTerms(const std::vector<UnitAbsyn::unitTerm>& us,
                                                                       const std::vector<DAE::exp>& es);

// ---- function calls and type parameters --------------------------------------------
std::optional<termTriple> buildTermCall(const FCore::graph& env, const Absyn::path& path, const DAE::exp& callExp,
                                        const List<DAE::exp>& args, const UnitAbsyn::locationTable& locations,
                                        const UnitAbsyn::store& st);
std::pair<UnitAbsyn::store, std::vector<std::int64_t>> buildFuncTypeStores(const DAE::type_& fty, std::int64_t instance,
                                                                           const UnitAbsyn::store& st);
std::pair<UnitAbsyn::store, std::vector<std::int64_t>> buildFuncTypeStores2(const List<DAE::funcArg>& args,
                                                                            std::int64_t instance,
                                                                            const UnitAbsyn::store& st);
std::vector<UnitAbsyn::unitTerm> buildFormal2ActualParamTerms(const std::vector<std::int64_t>& locations,
                                                              const std::vector<UnitAbsyn::unitTerm>& terms);
std::tuple<std::vector<UnitAbsyn::unitTerm>, std::vector<UnitAbsyn::unitTerm>, UnitAbsyn::store> buildResultTerms(
    const DAE::type_& fty, std::int64_t instance, const DAE::exp& e, const UnitAbsyn::store& st);
std::tuple<std::vector<UnitAbsyn::unitTerm>, std::vector<UnitAbsyn::unitTerm>, UnitAbsyn::store> buildTupleResultTerms(
    const List<DAE::type_>& ftys, std::int64_t instance, const DAE::exp& e, const UnitAbsyn::store& st);
UnitAbsyn::store createTypeParameterLocations(const UnitAbsyn::store& st);

// ---- registration of defined units -------------------------------------------------
void registerUnits(const Absyn::program& program);
// The class visitor of registerUnits: registers the units the class defines
// (the built-in table when it defines none) and returns its arguments.
std::tuple<Absyn::class_, std::optional<Absyn::path>> registerUnitInClass(
    const std::tuple<Absyn::class_, std::optional<Absyn::path>>& visited);
void registerDefineunits(const List<Absyn::element>& elements);
void registerDefineunits2(const List<Absyn::element>& elements);
void registerUnitWeights(const FCore::cache& cache, const FCore::graph& env, const DAE::dAElist& dae);
List<SCode::element> retrieveUnitsFromEnv(const FCore::cache& cache, const FCore::graph& env, const Absyn::path& path);
void registerUnitWeightDefineunits(const List<SCode::element>& units);
void registerUnitWeightDefineunits2(const List<SCode::element>& units);
// The built-in SI units used when a model defines none.
const List<Absyn::element>& defaultUnitsAbsyn();
const List<SCode::element>& defaultUnits();

}  // namespace UnitAbsynBuilder
