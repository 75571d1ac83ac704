#pragma once
// TestConfig: the simulation settings of a model test configuration (the
// object under "simulation-settings" or "reference-settings"), one entry per
// configuration key, each unset unless the configuration or a test command
// gives it. Records are immutable values.

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include "RunTestScript/TestConfigTypes.h"
#include "Util/List.h"
#include "Util/Union.h"
#include "shared/IntSet.h"

namespace TestConfig {

enum class storagePrecision { single, double_ };
enum class simulationVerbosity { minimal, normal, verbose, debug };

// The simulated time: start and stop (stop finite and after start), an open
// span from a start time, or the initialization alone at one time.
struct BoundedSpan;
struct OpenSpan;
struct InitializationTime;
struct time_span : Union<time_span, BoundedSpan, OpenSpan, InitializationTime> {
  using Union::Union;
};
struct BoundedSpan {
  double start;
  double stop;
  QOR_FIELDS(BoundedSpan, start, stop)
};
struct OpenSpan {
  double start;
  QOR_FIELDS(OpenSpan, start)
};
struct InitializationTime {
  double t;
  QOR_FIELDS(InitializationTime, t)
};

// The output points: every solver step, an interval length, or a number of intervals (at least 1).
struct AllSolverSteps;
struct IntervalLength;
struct NumberOfIntervals;
struct interval : Union<interval, AllSolverSteps, IntervalLength, NumberOfIntervals> {
  using Union::Union;
};
struct AllSolverSteps {
  QOR_FIELDS(AllSolverSteps)
};
struct IntervalLength {
  double x;
  QOR_FIELDS(IntervalLength, x)
};
struct NumberOfIntervals {
  std::int64_t n;
  QOR_FIELDS(NumberOfIntervals, n)
};

// A condition-estimate threshold: off (false) or a positive float.
struct Off;
struct Threshold;
struct floatOrFalse : Union<floatOrFalse, Off, Threshold> {
  using Union::Union;
};
struct Off {
  QOR_FIELDS(Off)
};
struct Threshold {
  double value;
  QOR_FIELDS(Threshold, value)
};

// One entry of the "initialization" object: a variable name and its value.
struct variableInitialization {
  std::string name;
  TestConfigTypes::variableValue value;
};

// A "match" pattern of a variable filter, compiled when the configuration is read.
struct compiledPattern;

// The variables a record applies to: exact names and patterns (compiled, with their source texts).
struct variableFilter {
  std::set<std::string> exact;
  List<std::pair<std::shared_ptr<const compiledPattern>, std::string>> match;
};

// One element of "config-variables" or "no-config-variables".
struct variablesConfiguration {
  std::optional<variableFilter> filter;
  bool check = false;
};

// The 42 entries in declaration order.
struct simulationSettings {
  std::optional<time_span> timeSpan;                        // "start-time", "stop-time", "initialization-time"
  std::optional<std::pair<bool, double>> syncWithRealTime;  // "synch-with-real-time", "synch-with-real-time-scale"
  std::optional<std::string> method;                        // "method"
  std::optional<double> tolerance;                          // "tolerance"
  std::optional<double> maxStepSize;                        // "max-step-size"
  std::optional<bool> eventDetection;                       // "event-detection"
  std::optional<double> eventHysteresisEpsilon;             // "event-hysteresis-epsilon"
  std::optional<double> nonLinearSolverTolerance;           // "non-linear-solver-tolerance"
  std::optional<std::int64_t> maxInternalSteps;             // "max-internal-steps"
  std::optional<TestConfig::interval> interval;             // "interval", "number-of-intervals", "all-solver-steps"
  std::optional<bool> storeStates;                          // "store-states"
  std::optional<bool> storeDerivatives;                     // "store-derivatives"
  std::optional<bool> storeAlgebraics;                      // "store-algebraics"
  std::optional<bool> storeParameters;                      // "store-parameters"
  std::optional<bool> storeConstants;                       // "store-constants"
  std::optional<bool> storeProtected;                       // "store-protected"
  std::optional<bool> storeEventPoints;                     // "store-event-points"
  std::optional<TestConfig::storagePrecision> storagePrecision;  // "storage-precision"
  std::optional<bool> storeDeltaTime;                            // "store-delta-time"
  std::optional<floatOrFalse> rcondRank;                         // "rcond-rank"
  std::optional<floatOrFalse> rcondWarning;                      // "rcond-warning"
  std::optional<floatOrFalse> rcondError;                        // "rcond-error"
  std::optional<std::string> inputFile;                          // no key: set by the test command
  std::optional<bool> checkMinMax;                               // "check-min-max"
  std::optional<bool> stopAtSteadyState;                         // "stop-at-steady-state"
  std::optional<std::int64_t> maxOutputPoints;                   // "max-output-points"
  std::optional<IntSet::t> zeroExitCodes;                        // "zero-exit-codes"
  List<variableInitialization> initialization;                   // "initialization"
  std::optional<simulationVerbosity> general;                    // "general"
  std::optional<simulationVerbosity> event;                      // "event"
  std::optional<simulationVerbosity> linearSystem;               // "linear-system"
  std::optional<simulationVerbosity> nonlinearSystem;            // "nonlinear-system"
  std::optional<simulationVerbosity> init;                       // "init"
  std::optional<simulationVerbosity> input;                      // "input"
  std::optional<simulationVerbosity> communication;              // "communication"
  std::optional<simulationVerbosity> dynamicStateSelection;      // "dynamic-state-selection"
  std::optional<simulationVerbosity> modelicaMessage;            // "ModelicaMessage"
  std::optional<simulationVerbosity> fmuWrapper;                 // "FMU-wrapper"
  std::optional<simulationVerbosity> terminate;                  // "terminate"
  std::optional<simulationVerbosity> assert_;                    // "assert"
  List<variablesConfiguration> noConfigVariables;                // "no-config-variables"
  List<variablesConfiguration> configVariables;                  // "config-variables"
};

// Every entry unset and every list empty: a settings section that a configuration leaves out.
const simulationSettings& emptySimulationSettings();

}  // namespace TestConfig
