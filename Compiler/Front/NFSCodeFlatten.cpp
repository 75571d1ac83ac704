#include "Front/NFSCodeFlatten.h"

#include "Back/Error.h"
#include "Back/ErrorExt.h"
#include "Back/ErrorUtil.h"
#include "Back/MSystem.h"
#include "Front/Dump.h"
#include "Back/SettingsZo.h"
#include "Front/NFEnvExtends.h"
#include "Front/NFSCodeDependency.h"
#include "Front/NFSCodeFlattenImports.h"
#include "Front/NFSCodeLookup.h"

namespace NFSCodeFlatten {

using namespace NFSCodeEnv;

env buildEnvFromProgram(const SCode::program& program) {
  env e = buildInitialEnv();
  for (const SCode::element& cls : program) e = extendEnvWithClass(cls, e);
  return NFEnvExtends::update(NFEnvExtends::qualify(e));
}

std::optional<std::pair<SCode::program, env>> flattenClassInProgram(const Absyn::path& className,
                                                                    const SCode::program& program) {
  MSystem::tmpTickResetIndex(implicitScopeCounter, 0);
  MSystem::tmpTickResetIndex(extendsCounter, 1);
  env e = buildEnvFromProgram(program);
  std::int64_t errors = ErrorExt::getNumErrorMessages();
  std::optional<std::pair<SCode::program, env>> r = NFSCodeDependency::analyse(className, e, program);
  if (!r) {
    // The caller stops with the last queued error: make sure it is about this class.
    if (ErrorExt::getNumErrorMessages() == errors)
      ErrorUtil::addMessage(Error::MSG_63,
                            {"NFSCodeFlatten.flattenClassInProgram failed on " + Dump::pathString(className)});
    return std::nullopt;
  }
  checkForCardinality(r->second);
  return NFSCodeFlattenImports::flattenProgram(r->first, r->second);
}

std::optional<SCode::program> flattenCompleteProgram(const SCode::program& program) {
  return NFSCodeFlattenImports::flattenProgram(program, buildEnvFromProgram(program)).first;
}

void checkForCardinality(const env& e) {
  SettingsZo::programFacts().usesCardinality =
      NFSCodeLookup::lookupName(Absyn::IDENT{"cardinality"}, e, true, Absyn::dummyInfo(), std::nullopt).has_value();
}

}  // namespace NFSCodeFlatten
