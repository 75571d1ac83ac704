// The simulation-settings record of test configurations and the unset
// settings of the FMU build.

#include "RunTestScript/TestConfig.h"

#include <gtest/gtest.h>

#include "Back/ScriptFunctionTypes.h"

TEST(TestConfig, UnsetSimulationSettingsHoldNothing) {
  const auto& [target, s] = ScriptFunctionTypes::unsetSimulationSettings;
  EXPECT_FALSE(target.has_value());
  EXPECT_FALSE(s.timeSpan || s.syncWithRealTime || s.method || s.tolerance || s.maxStepSize || s.eventDetection ||
               s.eventHysteresisEpsilon || s.nonLinearSolverTolerance || s.maxInternalSteps || s.interval);
  EXPECT_FALSE(s.storeStates || s.storeDerivatives || s.storeAlgebraics || s.storeParameters || s.storeConstants ||
               s.storeProtected || s.storeEventPoints || s.storagePrecision || s.storeDeltaTime);
  EXPECT_FALSE(s.rcondRank || s.rcondWarning || s.rcondError || s.inputFile || s.checkMinMax || s.stopAtSteadyState ||
               s.maxOutputPoints || s.zeroExitCodes);
  EXPECT_FALSE(s.general || s.event || s.linearSystem || s.nonlinearSystem || s.init || s.input || s.communication ||
               s.dynamicStateSelection || s.modelicaMessage || s.fmuWrapper || s.terminate || s.assert_);
  EXPECT_TRUE(s.initialization.empty() && s.noConfigVariables.empty() && s.configVariables.empty());
}
