// The session settings: the key table, the record's fields, the session debug
// flags, snapshots and the start-up's reading of the command line.

#include <gtest/gtest.h>

#include "Back/Error.h"
#include "Back/ErrorExt.h"
#include "Back/SettingsZo.h"
#include "Util/Failure.h"
#include "Util/Flags.h"
#include "shared/Sandbox.h"

namespace {

class Settings : public ::testing::Test {
protected:
  void SetUp() override { resetAll(); }
  void TearDown() override { resetAll(); }
  static void resetAll() {
    SettingsZo::reset();
    Sandbox::reset();
    ErrorExt::reset();
    Flags::resetToDefaults();
  }
  template <class F>
  static std::string failureOf(F&& f) {
    try {
      f();
    } catch (const KernelFailure& e) {
      return e.message();
    }
    return "no failure";
  }
  static SettingsZo::CommandLine read(std::vector<std::string> args) {
    args.insert(args.begin(), "TessaryX");
    return SettingsZo::readCommandLine(args);
  }
};

SimCodegenUtil::eqSysId id(SimCodegenUtil::partitionKind k, std::int64_t i) { return {{k, 0}, {i}}; }

}  // namespace

TEST_F(Settings, TypedReadsOfTheTable) {
  EXPECT_EQ(SettingsZo::getCompilerUserFlags(), "");
  EXPECT_FALSE(SettingsZo::getSetBaseline());
  EXPECT_FALSE(SettingsZo::getVarsFile().has_value());
  EXPECT_EQ(SettingsZo::getIntegerValue("unknown"), 0);

  SettingsZo::setRunBackendExport(std::nullopt);
  EXPECT_EQ(SettingsZo::getRunBackendExport(), std::optional<std::string>(""));

  SettingsZo::setIntegerValue("echo", 1);
  EXPECT_EQ(failureOf([] { SettingsZo::getEcho(); }), "The setting 'echo' is not a boolean.");
  EXPECT_EQ(failureOf([] { SettingsZo::getBoolOption("echo"); }), "The setting 'echo' is not a Boolean.");
  SettingsZo::setBoolValue("echo", true);
  EXPECT_TRUE(SettingsZo::getEcho());

  SettingsZo::initialize();
  EXPECT_EQ(failureOf([] { SettingsZo::getStringValue("chunkSize"); }), "The setting 'chunkSize' is not a string.");
  SettingsZo::setStringValue("n", "x");
  EXPECT_EQ(failureOf([] { SettingsZo::getIntegerValue("n"); }), "The setting 'n' is not a integer.");
  EXPECT_EQ(SettingsZo::getOPCUASetupScript(),
            std::make_pair(std::optional<std::string>(), std::optional<std::string>()));
  SettingsZo::setOPCUASetupScript("s.py", std::nullopt);
  EXPECT_EQ(SettingsZo::getOPCUASetupScript().first, std::optional<std::string>("s.py"));
  EXPECT_FALSE(SettingsZo::getOPCUASetupScript().second.has_value());

  EXPECT_FALSE(SettingsZo::getCheckNonSimulationModel());
  SettingsZo::setIsSimulationModel(false);
  EXPECT_FALSE(SettingsZo::getCheckNonSimulationModel());
  SettingsZo::setCheckModel(true);
  SettingsZo::removeValue("isSimulationModel");
  EXPECT_TRUE(SettingsZo::getCheckNonSimulationModel());

  SettingsZo::setErrorVerbosity(ErrorExt::verbosity::pedantic);
  EXPECT_EQ(SettingsZo::getAllowConditionedSolvability(), std::optional<bool>(false));
  EXPECT_EQ(ErrorExt::getErrorVerbosity(), ErrorExt::verbosity::pedantic);
}

TEST_F(Settings, WithRunBackendExportAlwaysRemovesTheKey) {
  SettingsZo::setRunBackendExport(std::string("before"));
  EXPECT_EQ(SettingsZo::withRunBackendExport(std::string("f"), [] { return *SettingsZo::getRunBackendExport(); }), "f");
  EXPECT_FALSE(SettingsZo::getRunBackendExport().has_value());
  EXPECT_THROW(SettingsZo::withRunBackendExport(std::nullopt, []() -> int { throw KernelFailure("x"); }),
               KernelFailure);
  EXPECT_FALSE(SettingsZo::getRunBackendExport().has_value());
}

TEST_F(Settings, DebugFlagsUntornSystemsAndSnapshots) {
  EXPECT_FALSE(SettingsZo::debugFlag("dump"));
  SettingsZo::setDebugFlag("dump", true);
  EXPECT_TRUE(SettingsZo::debugFlag("dump"));
  SettingsZo::setDebugFlag("dump", false);
  EXPECT_FALSE(SettingsZo::debugFlag("dump"));

  using SimCodegenUtil::partitionKind;
  EXPECT_TRUE(SettingsZo::tearingEnabledForSystem(id(partitionKind::ODE, 3)));
  SettingsZo::addUntornSystem(id(partitionKind::ODE, 3));
  EXPECT_FALSE(SettingsZo::tearingEnabledForSystem(id(partitionKind::ODE, 3)));
  EXPECT_TRUE(SettingsZo::tearingEnabledForSystem(id(partitionKind::ODE, 4)));

  // A snapshot is a deep copy; it reads back equal and survives later changes.
  SettingsZo::initialize();
  SettingsZo::setDebugFlag("sortdae", true);
  SettingsZo::setIntegerValue("big", 4611686018427387903);
  SettingsZo::programFacts().usesCardinality = true;
  const std::string snapshot = SettingsZo::serializeSettings(SettingsZo::getSettings());
  SettingsZo::setStringValue("testName", "changed");
  SettingsZo::setDebugFlag("sortdae", false);
  SettingsZo::setSettings(SettingsZo::parseSettings(snapshot));
  EXPECT_EQ(SettingsZo::getTestName(), "");
  EXPECT_TRUE(SettingsZo::debugFlag("sortdae"));
  EXPECT_EQ(SettingsZo::getIntegerValue("big"), 4611686018427387903);
  EXPECT_EQ(SettingsZo::getChunkSize(), 100);
  EXPECT_TRUE(SettingsZo::programFacts().usesCardinality);
  EXPECT_FALSE(SettingsZo::tearingEnabledForSystem(id(partitionKind::ODE, 3)));
  EXPECT_EQ(SettingsZo::serializeSettings(SettingsZo::getSettings()), snapshot);

  const char* bad[] = {"", "[]", "{\"version\":2}", "{\"version\":1,\"table\":{\"k\":{\"Integer\":\"x\"}}}",
                       "{\"version\":1,\"table\":{},\"debugFlags\":{}}"};
  for (const char* text : bad)
    EXPECT_NE(failureOf([&] { SettingsZo::parseSettings(text); }).find("Malformed settings snapshot"),
              std::string::npos)
        << text;
  EXPECT_EQ(SettingsZo::getTestName(), "");
}

TEST_F(Settings, CommandLineTokens) {
  testing::internal::CaptureStdout();
  auto cl = read({"+pedantic", "+g", "+no-tearing", "+execstat=2", "+d=a,,b", "+untorn=ode:3,init:0", "+seed=0x10",
                  "+seed=off", "+chunksize=7", "+front-export", "+lfrontend=restrictions", "+i", "model.mo",
                  "+showErrorMessages", "-x"});
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(cl.programPath, "TessaryX");
  EXPECT_EQ(cl.arguments.toVector(), (std::vector<std::string>{"model.mo"}));
  EXPECT_EQ(out,
            "Kernel random number generator seed (reproduce results with +seed=): 16\n"
            "Kernel random number generator is off.\n"
            "Warning: Possibly a front end flag: '+showErrorMessages'\n"
            "Warning: Possibly a front end flag: '-x'\n");
  EXPECT_EQ(ErrorExt::getErrorVerbosity(), ErrorExt::verbosity::pedantic);
  EXPECT_TRUE(SettingsZo::getDebugModelMode());
  EXPECT_TRUE(SettingsZo::getOutputBlockDebug());
  EXPECT_FALSE(SettingsZo::catchExceptions());
  EXPECT_FALSE(SettingsZo::getTearing());
  EXPECT_TRUE(SettingsZo::debugFlagExecstat(2));
  EXPECT_FALSE(SettingsZo::debugFlagExecstat(3));
  EXPECT_TRUE(SettingsZo::debugFlag("a"));
  EXPECT_TRUE(SettingsZo::debugFlag(""));
  EXPECT_TRUE(SettingsZo::debugFlag("b"));
  EXPECT_EQ(SettingsZo::randomInitSeed(), 16);
  EXPECT_EQ(SettingsZo::getChunkSize(), 7);
  EXPECT_EQ(SettingsZo::getRunFrontendExport(), std::optional<std::string>(""));
  EXPECT_EQ(SettingsZo::getLFrontendLevel(), std::optional<std::string>("restrictions"));
  EXPECT_FALSE(SettingsZo::isLFrontendLevelSet());
  EXPECT_EQ(SettingsZo::getInteractiveInterface(), SettingsZo::interactiveInterface::socket);
  EXPECT_TRUE(SettingsZo::getReparse());
  EXPECT_TRUE(Flags::getConfigBool(Flags::SHOW_ERROR_MESSAGES));
  auto untorn = SettingsZo::getSettings().first.untornSystems.toVector();
  ASSERT_EQ(untorn.size(), 2u);
  EXPECT_EQ(untorn[0].label.kind, SimCodegenUtil::partitionKind::INIT);
  EXPECT_EQ(untorn[1].index.index, 3);
}

TEST_F(Settings, CommandLineDefaultsAndDerivedSettings) {
  auto cl = read({"+qor-testsuite", "a.mos"});
  EXPECT_EQ(cl.arguments.toVector(), (std::vector<std::string>{"a.mos"}));
  EXPECT_FALSE(SettingsZo::getReparse());
  EXPECT_TRUE(SettingsZo::catchExceptions());
  EXPECT_TRUE(ErrorExt::getRunningTestScript());
  EXPECT_EQ(SettingsZo::getSimulationTimeout(), 600);
  EXPECT_FALSE(SettingsZo::getCompileCommand().empty());
  EXPECT_FALSE(SettingsZo::getCompilerVersion().empty());
  EXPECT_EQ(SettingsZo::getLFrontendLevel(), std::optional<std::string>("type-checking"));
  EXPECT_TRUE(SettingsZo::isLFrontendLevelSet());
  EXPECT_EQ(SettingsZo::getInteractiveInterface(), SettingsZo::interactiveInterface::none);

  resetAll();
  read({"+reparse=false", "--version"});
  EXPECT_FALSE(SettingsZo::getReparse());
  EXPECT_TRUE(SettingsZo::getVersionRequestMode());
}

TEST_F(Settings, CommandLineFailures) {
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{"+seed=12ab"}, "Malformed value in command line flag: +seed=12ab"},
      {{"+lfrontend=DAE"},
       "the given string is not a valid level for +lfrontend=... flag\nThe valid levels are: none, instantiate, "
       "missing-inner, flatten, type-checking, passes, connect, dae"},
      {{"+untorn=ODE:1"}, "SettingsZo.eqSysId_of_string: Unrecognized equation system partition: ODE:1"},
      {{"+untorn=od-e:1"}, "SettingsZo.eqSysId_of_string: Malformed equation system ID: od-e:1"},
      {{"+untorn=ode:1,,zc:2"}, "SettingsZo.eqSysId_of_string: Malformed equation system ID: "},
      {{"+untorn=ode:99999999999999999999"},
       "SettingsZo.eqSysId_of_string: Malformed equation system index: ode:99999999999999999999"},
      {{"+chunksize=x"}, "Malformed integer for command line argument: +chunksize="},
  };
  for (const auto& [args, text] : cases) {
    resetAll();
    EXPECT_EQ(failureOf([&] { read(args); }), text) << args[0];
  }

  EXPECT_EQ(failureOf([] { SettingsZo::handleArg(ArgLex::token::fixed(ArgLex::tokenKind::SANDBOX)); }),
            "Internal error: Too late to process command line flag for enabling sandbox mode.");

  // The sandbox takes its own token first; the session file may be named once.
  resetAll();
  read({"+sandbox", "+c=/tmp/session"});
  EXPECT_TRUE(Sandbox::sandboxMode());
  EXPECT_EQ(Sandbox::getKernelSessionFilename(), std::optional<std::string>("/tmp/session"));
  resetAll();
  try {
    read({"+c=a", "+c=b"});
    ADD_FAILURE();
  } catch (const Error::ErrorMessage& e) {
    EXPECT_EQ(e.message.id, 15104);
  }
  EXPECT_EQ(Sandbox::getKernelSessionFilename(), std::optional<std::string>("a"));

  // A bad general flag is queued and the reading fails with message 529.
  resetAll();
  testing::internal::CaptureStdout();
  try {
    read({"+target=clang"});
    ADD_FAILURE();
  } catch (const Error::ErrorMessageInfo& e) {
    EXPECT_EQ(e.message.id, 529);
  }
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(ErrorExt::getMessagesStr(),
            "Error: Invalid type of flag target, expected one of gcc, msvc but got the value clang.\n");

  // "+i" with another interface is reported, stays a token and reaches the flag reader.
  resetAll();
  testing::internal::CaptureStderr();
  testing::internal::CaptureStdout();
  read({"+i=corba"});
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Warning: Possibly a front end flag: '+i=corba'\n");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Invalid interactive mode interface: corba\n");
  EXPECT_EQ(Flags::getConfigString(Flags::INST_CLASS), "corba");
}

TEST_F(Settings, PairWithTheSandboxSettings) {
  // The pair holds both live records; giving it back changes nothing.
  SettingsZo::setTestName("t1");
  ASSERT_TRUE(Sandbox::setApprovedReadPaths({"/data"}));
  auto live = SettingsZo::getSettings();
  EXPECT_EQ(&live.second, &Sandbox::getSettings());
  SettingsZo::setSettings(live);
  EXPECT_EQ(SettingsZo::getTestName(), "t1");
  EXPECT_EQ(Sandbox::getApprovedReadPaths().toVector(), (std::vector<std::string>{"/data"}));

  // A deep copy does not see later changes, and restoring it brings the session settings back.
  SettingsZo::Settings copy = live.first;
  Sandbox::settings sandboxCopy = live.second;
  SettingsZo::setTestName("t2");
  EXPECT_EQ(copy.table.at("testName"), SettingsZo::SettingValue(std::string("t1")));

  // The sandbox part obeys the sandbox's set-once rules: it switches sandbox
  // mode on, never off, and never replaces an approved list.
  Sandbox::enable();
  sandboxCopy.sandboxMode = false;
  sandboxCopy.approvedReadPaths = List<std::string>{"/"};
  sandboxCopy.approvedWritePaths = List<std::string>{"/out"};
  SettingsZo::setSettings(copy, sandboxCopy);
  EXPECT_EQ(SettingsZo::getTestName(), "t1");
  EXPECT_TRUE(Sandbox::sandboxMode());
  EXPECT_EQ(Sandbox::getApprovedReadPaths().toVector(), (std::vector<std::string>{"/data"}));
  EXPECT_EQ(Sandbox::getApprovedWritePaths().toVector(), (std::vector<std::string>{"/out"}));

  // A session snapshot read from a file carries no sandbox part.
  Sandbox::reset();
  Sandbox::enable();
  SettingsZo::setSettings(SettingsZo::parseSettings(SettingsZo::serializeSettings(copy)));
  EXPECT_TRUE(Sandbox::sandboxMode());
  EXPECT_TRUE(Sandbox::getApprovedReadPaths().empty());

  // The catch-exceptions switch is not part of either.
  SettingsZo::setCatchExceptions(false);
  SettingsZo::setSettings(SettingsZo::getSettings());
  EXPECT_FALSE(SettingsZo::catchExceptions());
}
