#pragma once
// UnitAbsynBuilderLookup: the class and type lookup of instantiation, reached
// by unit checking through two hook cells that start-up binds. Until then
// each fails with a "has not been bound" text.

#include <functional>
#include <optional>
#include <tuple>

#include "Front/Absyn.h"
#include "Front/DAE.h"
#include "Front/FCore.h"
#include "Front/SCode.h"

namespace UnitAbsynBuilderLookup {

// (cache, environment, class path, report option) -> (cache, class, environment of the class).
using lookupClassFunction = std::function<std::optional<std::tuple<FCore::cache, SCode::element, FCore::graph>>(
    const FCore::cache&, const FCore::graph&, const Absyn::path&, std::optional<bool>)>;
// (cache, environment, path, report option) -> (cache, type, environment).
using lookupTypeFunction = std::function<std::optional<std::tuple<FCore::cache, DAE::type_, FCore::graph>>(
    const FCore::cache&, const FCore::graph&, const Absyn::path&, std::optional<bool>)>;

lookupClassFunction& instModule_lookup__lookupClass();
lookupTypeFunction& instModule_lookup__lookupType();
// Both hooks back to their unbound state.
void reset();

std::optional<std::tuple<FCore::cache, SCode::element, FCore::graph>> lookupClass(const FCore::cache& cache,
                                                                                  const FCore::graph& env,
                                                                                  const Absyn::path& path,
                                                                                  std::optional<bool> report);
std::optional<std::tuple<FCore::cache, DAE::type_, FCore::graph>> lookupType(const FCore::cache& cache,
                                                                             const FCore::graph& env,
                                                                             const Absyn::path& path,
                                                                             std::optional<bool> report);

}  // namespace UnitAbsynBuilderLookup
