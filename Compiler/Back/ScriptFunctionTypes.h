#pragma once
// ScriptFunctionTypes: the partial-translation results. A translation asked
// to stop at an intermediate stage raises one of these, carrying the stage;
// the command that asked for it catches it. Also the unset simulation
// settings that the FMU build hands to code generation.

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "RunTestScript/TestConfig.h"

#include "Util/Failure.h"

namespace DAE {
struct dAElist;
struct FunctionTree;
}  // namespace DAE
namespace DAELowTypes {
struct DAELow;
}
namespace DAELowUtil {
struct SymbrixValue;
}

namespace ScriptFunctionTypes {

// The flat model (if-equations turned into if-expressions) and its functions.
class PartialTranslation_flattened : public KernelFailure {
public:
  PartialTranslation_flattened(std::shared_ptr<const DAE::dAElist> dae,
                               std::shared_ptr<const DAE::FunctionTree> functions)
      : KernelFailure("ScriptFunctionTypes.PartialTranslation_flattened"),
        dae(std::move(dae)),
        functions(std::move(functions)) {}
  std::shared_ptr<const DAE::dAElist> dae;
  std::shared_ptr<const DAE::FunctionTree> functions;
};

// The equation system in the back-end form.
class PartialTranslation_dAELow : public KernelFailure {
public:
  explicit PartialTranslation_dAELow(std::shared_ptr<const DAELowTypes::DAELow> system)
      : KernelFailure("ScriptFunctionTypes.PartialTranslation_dAELow"), system(std::move(system)) {}
  std::shared_ptr<const DAELowTypes::DAELow> system;
};

// The system after the whole back end, converted for the symbolic system's printer.
class PartialTranslation_dAELowWithInitial : public KernelFailure {
public:
  explicit PartialTranslation_dAELowWithInitial(std::shared_ptr<const DAELowUtil::SymbrixValue> value)
      : KernelFailure("ScriptFunctionTypes.PartialTranslation_dAELowWithInitial"), value(std::move(value)) {}
  std::shared_ptr<const DAELowUtil::SymbrixValue> value;
};

// No settings-file target and every simulation setting unset.
extern const std::pair<std::optional<std::string>, TestConfig::simulationSettings> unsetSimulationSettings;

}  // namespace ScriptFunctionTypes
