// Checks of redeclarations and recursive declarations in the dependency pass.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Back/ErrorExt.h"
#include "Front/AbsynUtil.h"
#include "Front/NFSCodeCheck.h"
#include "Front/NFSCodeFlatten.h"
#include "Front/NFSCodeLookup.h"
#include "Front/SCodeUtil.h"
#include "Parser/Parser.h"
#include "Util/Failure.h"

using namespace NFSCodeEnv;

namespace {

SCode::program translate(const std::string& text) {
  std::optional<Absyn::program> p = Parser::parsestring(text);
  if (!p) {
    ADD_FAILURE() << "does not parse: " << text;
    return {};
  }
  return SCodeUtil::translateAbsyn2SCode(*p);
}

std::vector<std::string> takeMessages() {
  std::vector<std::string> out;
  for (const ErrorTypes::totalMessage& m : ErrorExt::getMessages()) {
    std::string t = m.msg.templateText();
    while (!t.empty() && t.back() == '\n') t.pop_back();
    out.push_back(std::to_string(m.msg.id) + ": " + t);
  }
  ErrorExt::clearMessages();
  return out;
}

// The element of that name in class Lib of the program.
item libItem(const env& top, const std::string& name) {
  env lib = NFSCodeLookup::enterScope(top, "Lib");
  return NFSCodeLookup::lookupInClass(name, lib).value().first;
}

SCode::element replacement(const std::string& decl) {
  SCode::program p = translate("model Tmp " + decl + "; end Tmp;");
  return p.head().as<SCode::CLASS>().classDef.as<SCode::PARTS>().parts.elems.head();
}

TEST(NFSCodeCheckTest, RedeclaredElementsKeepTheirPrefixes) {
  ErrorExt::clearMessages();
  env top = NFSCodeFlatten::buildEnvFromProgram(translate(R"(
    package Lib
      replaceable Real r;
      Real plain;
      final constant Real fc = 1;
      model M end M;
      replaceable model RM end RM;
      final replaceable model FM end FM;
      package Pk end Pk;
    end Lib;
  )"));
  struct Case {
    const char* replaced;
    const char* replacement;
    bool ok;
    std::vector<std::string> messages;
  };
  std::vector<Case> cases = {
      {"r", "Integer r", true, {}},
      {"plain", "Real plain", true, {}},
      {"plain", ".Real plain", true, {}},
      {"plain",
       "Integer plain",
       false,
       {"174: From here:", "41: Trying to redeclare component plain but component not declared as replaceable."}},
      {"fc",
       "Integer fc",
       false,
       {"174: From here:", "41: Trying to redeclare component fc but component not declared as replaceable.",
        "174: From here:", "178: Redeclaration of final component fc is not allowed.",
        "174: From here:", "178: Redeclaration of constant component fc is not allowed."}},
      {"plain",
       "model plain end plain",
       false,
       {"174: From here:", "40: Invalid redeclaration of component plain as a model."}},
      {"M",
       "model M end M",
       false,
       {"174: From here:", "41: Trying to redeclare model M but model not declared as replaceable."}},
      {"RM", "model RM end RM", true, {}},
      {"FM", "model FM end FM", false, {"174: From here:", "178: Redeclaration of final model FM is not allowed."}},
      {"Pk", "Real Pk", false, {"174: From here:", "40: Invalid redeclaration of package Pk as a component."}},
      {"RM", "import A.B", true, {}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.replaced) + " by " + k.replacement);
    EXPECT_EQ(NFSCodeCheck::checkRedeclaredElementPrefix(libItem(top, k.replaced), replacement(k.replacement),
                                                         Absyn::dummyInfo()),
              k.ok);
    EXPECT_EQ(takeMessages(), k.messages);
  }
  EXPECT_TRUE(NFSCodeCheck::checkModifierIfRedeclare(libItem(top, "M"), SCode::NOMOD{}, Absyn::dummyInfo()));
  EXPECT_TRUE(NFSCodeCheck::checkClassExtendsReplaceability(libItem(top, "RM")));
  EXPECT_FALSE(NFSCodeCheck::checkClassExtendsReplaceability(libItem(top, "M")));
  EXPECT_FALSE(NFSCodeCheck::checkClassExtendsReplaceability(libItem(top, "r")));
}

TEST(NFSCodeCheckTest, RecursiveDeclarationsAreReported) {
  ErrorExt::clearMessages();
  struct Case {
    const char* text;
    const char* cls;
    bool ok;
    std::vector<std::string> messages;
  };
  std::vector<Case> cases = {
      {"model M M m; end M;", "M", false, {"92: Declaration of element m causes recursive definition of class M."}},
      {"model M model N M m; end N; N n; end M;",
       "M",
       false,
       {"92: Declaration of element m causes recursive definition of class M."}},
      {"record R Real x; function f input R r; output Real y; algorithm y := r.x; end f; end R; model M R r; Real "
       "y = R.f(r); end M;",
       "M",
       true,
       {}},
      {"package P model B model Y end Y; end B; model C extends B(redeclare model X = B.Y); model X end X; end C; "
       "end P;",
       "P.C",
       false,
       {"153: Recursive short class definition of X in terms of B.Y."}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.text);
    bool ok = false;
    try {
      ok = NFSCodeFlatten::flattenClassInProgram(AbsynUtil::buildPathFromString(k.cls), translate(k.text)).has_value();
    } catch (const KernelFailure&) {
      ok = false;
    }
    EXPECT_EQ(ok, k.ok);
    EXPECT_EQ(takeMessages(), k.messages);
  }
  // A short class redeclared in an extends modifier in terms of the base.
  EXPECT_TRUE(NFSCodeCheck::checkRedeclareModifier(RAW_MODIFIER{replacement("model X = B.Y")},
                                                   AbsynUtil::buildPathFromString("P.B")));
  EXPECT_TRUE(NFSCodeCheck::checkRedeclareModifier(RAW_MODIFIER{replacement("model X = .P.B.X")},
                                                   AbsynUtil::buildPathFromString("P.B")));
  EXPECT_FALSE(NFSCodeCheck::checkRedeclareModifier(RAW_MODIFIER{replacement("model X = C.Y")},
                                                    AbsynUtil::buildPathFromString("P.B")));
  EXPECT_FALSE(
      NFSCodeCheck::checkRedeclareModifier(RAW_MODIFIER{replacement("Real X")}, AbsynUtil::buildPathFromString("P.B")));
  EXPECT_EQ(takeMessages(),
            (std::vector<std::string>{"153: Recursive short class definition of X in terms of B.Y.",
                                      "153: Recursive short class definition of X in terms of .P.B.X."}));
}

}  // namespace
