// The built-in declarations and the elementary-function predicates.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Back/ErrorExt.h"
#include "Front/AbsynUtil.h"
#include "Front/BuiltinEnv.h"
#include "Front/NFSCodeEnv.h"
#include "Front/NFSCodeLookup.h"

namespace {

TEST(BuiltinEnvTest, DeclarationsAreTranslatedOnce) {
  auto first = BuiltinEnv::getInitialFunctions();
  ASSERT_TRUE(first) << ErrorExt::getMessagesStr();
  std::vector<std::string> names;
  for (const SCode::element& c : first->second) names.push_back(c.as<SCode::CLASS>().name);
  ASSERT_EQ(names.size(), 72u);
  EXPECT_EQ(names.front(), "BuiltinType");
  EXPECT_EQ(names[1], "der");
  EXPECT_EQ(names.back(), "InternalModelica");
  auto second = BuiltinEnv::getInitialFunctions();
  EXPECT_TRUE(second->second.same(first->second));
  EXPECT_TRUE(Global_builtinIndex::getGlobalRoot().has_value());
  // The initial environment holds them after the placeholder classes.
  NFSCodeEnv::env top = NFSCodeEnv::buildInitialEnv();
  for (const char* n : {"cardinality", "Connections.branch", "InternalModelica.realRem", "time", "spliceFunction"})
    EXPECT_TRUE(NFSCodeLookup::lookupNameSilent(AbsynUtil::buildPathFromString(n), top, Absyn::dummyInfo())) << n;
  const auto& div = NFSCodeLookup::lookupInClass("div", top)->first.as<NFSCodeEnv::CLASS>().cls.as<SCode::CLASS>();
  EXPECT_TRUE(div.classDef.is<SCode::OVERLOAD>());
}

TEST(BuiltinEnvTest, ElementaryFunctionNames) {
  auto p = [](const std::string& s) {
    if (s[0] == '.') return AbsynUtil::makeFullyQualified(AbsynUtil::buildPathFromString(s.substr(1)));
    return AbsynUtil::buildPathFromString(s);
  };
  struct Case {
    bool (*pred)(const Absyn::path&);
    const char* name;
    bool expected;
  };
  Case cases[] = {
      {BuiltinZo::isSin, "sin", true},
      {BuiltinZo::isSin, ".sin", true},
      {BuiltinZo::isSin, "Modelica.Rozo.sin", true},
      {BuiltinZo::isSin, ".Modelica.Rozo.sin", true},
      {BuiltinZo::isSin, "Modelica.Rozo.Other.sin", false},
      {BuiltinZo::isSin, "Sin", false},
      {BuiltinZo::isACos, "arccos", true},
      {BuiltinZo::isACos, "Modelica.Rozo.arccos", false},
      {BuiltinZo::isATan2, "arctan2", true},
      {BuiltinZo::isASinh, "asinh", false},
      {BuiltinZo::isASinh, "Modelica.Rozo.asinh", true},
      {BuiltinZo::isSqrt, "Modelica.Rozo.sqrt", true},
      {BuiltinZo::isLog10, "log", false},
  };
  for (const Case& k : cases) EXPECT_EQ(k.pred(p(k.name)), k.expected) << k.name;
}

}  // namespace
