// The flag tables, the flag reader and the configuration accessors.

#include "Util/Flags.h"

#include <gtest/gtest.h>

#include "Back/Error.h"
#include "Back/ErrorExt.h"
#include "Util/Config.h"
#include "Util/Failure.h"

namespace {

class FlagsTest : public ::testing::Test {
protected:
  void SetUp() override {
    ErrorExt::reset();
    Flags::resetToDefaults();
  }
  void TearDown() override {
    ErrorExt::reset();
    Flags::resetToDefaults();
  }
  // Reads the arguments; gives the kept arguments, or the failure's text.
  static std::string read(const List<std::string>& args) {
    try {
      std::string kept;
      for (const auto& a : Flags::readArgs(args)) kept += "[" + a + "]";
      return kept;
    } catch (const Error::ErrorMessageInfo& e) {
      return "fails " + std::to_string(e.message.id);
    } catch (const KernelFailure& e) {
      return "fails: " + e.message();
    }
  }
};

}  // namespace

TEST_F(FlagsTest, TablesAndDefaults) {
  EXPECT_EQ(Flags::allDebugFlags().size(), 125u);
  EXPECT_EQ(Flags::allConfigFlags().size(), 60u);
  std::int64_t i = 1;
  for (const auto& f : Flags::allConfigFlags()) EXPECT_EQ(f.index, i++) << f.name;
  EXPECT_FALSE(Flags::isSet(Flags::FAILTRACE));
  EXPECT_TRUE(Flags::isSet(Flags::CACHE));
  EXPECT_TRUE(Flags::getConfigBool(Flags::ORDER_CONNECTIONS));
  EXPECT_EQ(Flags::getConfigEnum(Flags::GRAMMAR), 1);
  EXPECT_EQ(Flags::getConfigValue(Flags::GRAMMAR).as<Flags::ENUM_VALUE>().names.size(), 4u);
  EXPECT_EQ(Flags::getConfigEnum(Flags::STD), 1000);
  EXPECT_EQ(Flags::getConfigStringList(Flags::PRE_OPT_MODULES).size(), 12u);
  for (const auto& v : Flags::createConfigFlags()) EXPECT_FALSE(v.is<Flags::NO_VALUE>());

  int trueDefaults = 0;
  for (const auto& f : Flags::allDebugFlags()) trueDefaults += f.default_;
  EXPECT_EQ(trueDefaults, 11);

  // A record out of place stops the start-up with an internal error.
  EXPECT_THROW(Flags::checkDebugFlag(Flags::CEVAL, 1), KernelFailure);
  EXPECT_EQ(ErrorExt::getMessagesStr(),
            "Error: Internal error Invalid flag ceval with index 2 in Flags.allDebugFlags. Make sure that all flags "
            "are present and ordered correctly.\n");
  EXPECT_THROW(Flags::setDefaultConfig(Flags::HELP, Flags::createConfigFlags(), 1), KernelFailure);
}

TEST_F(FlagsTest, ReadsFlagsAndKeepsOtherArguments) {
  EXPECT_EQ(read({"model.mo", "+showErrorMessages", "script.mos"}), "[model.mo][script.mos]");
  EXPECT_TRUE(Flags::getConfigBool(Flags::SHOW_ERROR_MESSAGES));
  EXPECT_TRUE(ErrorExt::getShowErrorMessages());

  struct Case {
    std::string arg;
    std::string result;
  };
  const Case cases[] = {
      {"+showErrorMessages=No", ""},
      {"+g=Optimica", ""},
      {"+GRAMMAR=MetaModelica", ""},
      {"--vectorizationLimit=20", ""},
      {"--v=21", ""},
      {"--a", ""},
      {"-v=99", ""},
      {"--", ""},
      {"+", ""},
      {"+target=msvc", ""},
      {"+std=3.0", ""},
      {"+preOptModules=", ""},
      {"+postOptModules=a,b", ""},
      {"+debug=failtrace,-Cache,noevents,unknownName,,", ""},
      {"+showErrorMessages=1",
       "fails: File: Compiler/Util/Flags, Function: stringBool, Line: 2467, Msg: Invalid input"},
      {"+G=Optimica", "fails 529"},
  };
  for (const auto& c : cases) EXPECT_EQ(read({c.arg}), c.result) << c.arg;
  EXPECT_FALSE(Flags::getConfigBool(Flags::SHOW_ERROR_MESSAGES));
  EXPECT_EQ(Flags::getConfigEnum(Flags::GRAMMAR), 2);
  EXPECT_EQ(Flags::getConfigInt(Flags::VECTORIZATION_LIMIT), 21);
  EXPECT_EQ(Flags::getConfigString(Flags::TARGET), "msvc");
  EXPECT_EQ(Flags::getConfigEnum(Flags::STD), 30);
  EXPECT_TRUE(Flags::getConfigStringList(Flags::PRE_OPT_MODULES).empty());
  EXPECT_EQ(Flags::getConfigStringList(Flags::POST_OPT_MODULES).toVector(), (std::vector<std::string>{"a", "b"}));
  EXPECT_TRUE(Flags::isSet(Flags::FAILTRACE));
  EXPECT_FALSE(Flags::isSet(Flags::CACHE));
  EXPECT_FALSE(Flags::isSet(Flags::EVENTS));
  EXPECT_EQ(ErrorExt::getMessagesStr(), "Error: Unknown option G.\n");

  // Flags after a later "--" are still read.
  EXPECT_EQ(read({"--", "+keepArrays", "x.mo"}), "[x.mo]");
  EXPECT_FALSE(Config::splitArrays());
}

TEST_F(FlagsTest, BadValuesQueueTheFlagsOwnReport) {
  const std::pair<std::string, std::string> cases[] = {
      {"+vectorizationLimit", "Invalid type of flag vectorizationLimit, expected an integer value but got nothing."},
      {"+vectorizationLimit=1,2",
       "Invalid type of flag vectorizationLimit, expected an integer value but got a list of values.."},
      {"+vectorizationLimit=007",
       "Invalid type of flag vectorizationLimit, expected an integer value but got the value 007."},
      {"+vectorizationLimit=abc",
       "Invalid type of flag vectorizationLimit, expected an integer value but got the value abc."},
      {"+target=yes", "Invalid type of flag target, expected one of gcc, msvc but got the boolean value yes."},
      {"+target=clang", "Invalid type of flag target, expected one of gcc, msvc but got the value clang."},
      {"+a=b=c", "Invalid type of flag keepArrays, expected a boolean value but got a list of values.."},
      {"+std=4.0", "Invalid type of flag std, expected one of 1.x, 2.x, 3.1, 3.2, 3.3 but got the value 4.0."},
  };
  for (const auto& [arg, text] : cases) {
    EXPECT_EQ(read({arg}), "fails 529") << arg;
    EXPECT_EQ(ErrorExt::getMessagesStr(), "Error: " + text + "\n") << arg;
  }
  EXPECT_EQ(Flags::getConfigInt(Flags::VECTORIZATION_LIMIT), 0);
  EXPECT_EQ(Flags::getConfigString(Flags::TARGET), "gcc");
}

TEST_F(FlagsTest, WordConversions) {
  EXPECT_TRUE(Flags::stringBool("YES"));
  EXPECT_FALSE(Flags::stringBool("False"));
  EXPECT_EQ(Flags::stringInt("-7"), -7);
  EXPECT_EQ(Flags::stringInt("0x10"), 16);
  EXPECT_EQ(Flags::stringInt("1_000"), 1000);
  EXPECT_EQ(Flags::stringInt("4611686018427387903"), 4611686018427387903);
  try {
    Flags::stringInt("4611686018427387904");
    ADD_FAILURE();
  } catch (const InvalidArgument& e) {
    EXPECT_EQ(e.message(),
              "The number represented by the string '4611686018427387904' cannot be represented with "
              "the integer size of this computer");
  }
  try {
    Flags::stringInt("abc");
    ADD_FAILURE();
  } catch (const InvalidArgument& e) {
    EXPECT_EQ(e.message(), "The string 'abc' cannot be converted to a number");
  }
}

TEST_F(FlagsTest, SettersAndGetters) {
  Flags::setConfigEnum(Flags::TARGET, 3);
  EXPECT_EQ(Flags::getConfigString(Flags::TARGET), "gcc");
  Flags::setConfigEnum(Flags::GRAMMAR, 2);
  EXPECT_EQ(Flags::getConfigEnum(Flags::GRAMMAR), 2);
  Flags::setConfigBool(Flags::SHOW_ERROR_MESSAGES, true);
  EXPECT_TRUE(ErrorExt::getShowErrorMessages());
  try {
    Flags::getConfigInt(Flags::TARGET);
    ADD_FAILURE();
  } catch (const KernelFailure& e) {
    EXPECT_EQ(e.message(),
              "File: Compiler/Util/Flags, Function: getConfigInt, Line: 2695, Msg: getConfigInt: unknown flag");
  }
  Flags::flagTables saved = Flags::loadFlags();
  Flags::resetToDefaults();
  EXPECT_EQ(Flags::getConfigEnum(Flags::GRAMMAR), 1);
  Flags::saveFlags(saved);
  EXPECT_EQ(Flags::getConfigEnum(Flags::GRAMMAR), 2);
}

TEST_F(FlagsTest, ConfigAccessors) {
  EXPECT_FALSE(Config::helpRequest());
  EXPECT_FALSE(Config::versionRequest());
  EXPECT_EQ(Config::acceptedGrammar(), 1);
  EXPECT_FALSE(Config::acceptOptimicaGrammar());
  EXPECT_TRUE(Config::splitArrays());
  EXPECT_TRUE(Config::orderConnections());
  EXPECT_EQ(Config::vectorizationLimit(), 0);
  EXPECT_EQ(Config::classToInstantiate(), "");
  EXPECT_EQ(read({"+help=x", "+grammar=Optimica", "++v"}), "");
  EXPECT_TRUE(Config::helpRequest());
  EXPECT_TRUE(Config::acceptOptimicaGrammar());
  EXPECT_EQ(Config::acceptedGrammar(), 4);
  EXPECT_TRUE(Config::versionRequest());
}
