#include "Back/UnitAbsynBuilderLookup.h"

#include "Util/Failure.h"

namespace UnitAbsynBuilderLookup {

namespace {
lookupClassFunction unboundClassLookup() {
  return [](const FCore::cache&, const FCore::graph&, const Absyn::path&,
            std::optional<bool>) -> std::optional<std::tuple<FCore::cache, SCode::element, FCore::graph>> {
    failLocated("Compiler/Back/UnitAbsynBuilderLookup", "instModule_lookup__lookupClass", 3,
                "The function instModule_lookup__lookupClass has not been bound");
  };
}

lookupTypeFunction unboundTypeLookup() {
  return [](const FCore::cache&, const FCore::graph&, const Absyn::path&,
            std::optional<bool>) -> std::optional<std::tuple<FCore::cache, DAE::type_, FCore::graph>> {
    failLocated("Compiler/Back/UnitAbsynBuilderLookup", "instModule_lookup__lookupType", 7,
                "The function instModule_lookup__lookupType has not been bound");
  };
}
}  // namespace

lookupClassFunction& instModule_lookup__lookupClass() {
  static lookupClassFunction hook = unboundClassLookup();
  return hook;
}

lookupTypeFunction& instModule_lookup__lookupType() {
  static lookupTypeFunction hook = unboundTypeLookup();
  return hook;
}

void reset() {
  instModule_lookup__lookupClass() = unboundClassLookup();
  instModule_lookup__lookupType() = unboundTypeLookup();
}

std::optional<std::tuple<FCore::cache, SCode::element, FCore::graph>> lookupClass(const FCore::cache& cache,
                                                                                  const FCore::graph& env,
                                                                                  const Absyn::path& path,
                                                                                  std::optional<bool> report) {
  return instModule_lookup__lookupClass()(cache, env, path, report);
}

std::optional<std::tuple<FCore::cache, DAE::type_, FCore::graph>> lookupType(const FCore::cache& cache,
                                                                             const FCore::graph& env,
                                                                             const Absyn::path& path,
                                                                             std::optional<bool> report) {
  return instModule_lookup__lookupType()(cache, env, path, report);
}

}  // namespace UnitAbsynBuilderLookup
