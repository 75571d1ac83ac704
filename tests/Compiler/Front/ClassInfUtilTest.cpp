#include "Front/ClassInfUtil.h"

#include <gtest/gtest.h>

#include "AbsynTestSupport.h"
#include "Back/ErrorUtil.h"
#include "Front/AbsynUtil.h"
#include "Front/SCodeUtil.h"
#include "SCodeTestSupport.h"
#include "Back/Error.h"
#include "Back/ErrorExt.h"
#include "Util/Failure.h"

namespace {

using namespace AbsynTest;

TEST(ClassInfUtil, StartStateForEachRestriction) {
  path p = P("A.B");
  struct Case {
    SCode::restriction r;
    int state;
    bool flag;
  } cases[] = {
      {SCode::R_CLASS{}, ClassInf::state::index_of<ClassInf::UNKNOWN>, false},
      {SCode::R_RECORD{true}, ClassInf::state::index_of<ClassInf::RECORD>, false},
      {SCode::R_CONNECTOR{true}, ClassInf::state::index_of<ClassInf::CONNECTOR>, true},
      {SCode::R_OPERATOR{}, ClassInf::state::index_of<ClassInf::FUNCTION>, false},
      {SCode::R_FUNCTION{SCode::FR_EXTERNAL_FUNCTION{true}}, ClassInf::state::index_of<ClassInf::FUNCTION>, true},
      {SCode::R_FUNCTION{SCode::FR_RECORD_CONSTRUCTOR{}}, ClassInf::state::index_of<ClassInf::FUNCTION>, false},
      {SCode::R_PREDEFINED_BOOLEAN{}, ClassInf::state::index_of<ClassInf::TYPE_BOOL>, false},
      {SCode::R_PREDEFINED_ENUMERATION{}, ClassInf::state::index_of<ClassInf::TYPE_ENUM>, false},
      {SCode::R_PREDEFINED_CLOCK{}, ClassInf::state::index_of<ClassInf::TYPE_CLOCK>, false},
  };
  for (const Case& c : cases) {
    ClassInf::state s = ClassInfUtil::start_dispatch(c.r, p);
    EXPECT_EQ(s.index(), c.state) << c.r.ctorName();
    if (auto* k = s.get<ClassInf::CONNECTOR>()) {
      EXPECT_EQ(k->isExpandable, c.flag);
    }
    if (auto* f = s.get<ClassInf::FUNCTION>()) {
      EXPECT_EQ(f->isImpure, c.flag);
      EXPECT_TRUE(f->path.same(p));
    }
  }
}

}  // namespace

namespace {

using namespace ClassInf;
using ClassInf::BLOCK;
using ClassInf::CONNECTOR;
using ClassInf::ENUMERATION;
using ClassInf::FUNCTION;
using ClassInf::MODEL;
using ClassInf::OPTIMIZATION;
using ClassInf::PACKAGE;
using ClassInf::RECORD;
using ClassInf::TYPE;
using ClassInf::UNKNOWN;

class ClassInfMachine : public ::testing::Test {
protected:
  void SetUp() override { ErrorExt::reset(); }
  void TearDown() override { ErrorExt::reset(); }
  static std::string run(const state& s, const event& e) {
    try {
      std::optional<state> r = ClassInfUtil::trans(s, e);
      if (!r) return "none";
      if (r->same(s)) return "same";
      return ClassInfUtil::printStateStr(*r);
    } catch (const Error::ErrorMessageInfo& m) {
      return "message " + std::to_string(m.message.id) + " " + m.tokens.head();
    } catch (const KernelFailure& f) {
      return f.what();
    }
  }
};

TEST_F(ClassInfMachine, TransitionsOfEachState) {
  Absyn::path p = AbsynTest::P("P.C");
  const event comp = FOUND_COMPONENT{"x"}, eq = FOUND_EQUATION{}, alg = FOUND_ALGORITHM{}, con = FOUND_CONSTRAINT{},
              ext = FOUND_EXT_DECL{}, def = NEWDEF{};
  struct Case {
    state s;
    std::vector<std::string> outcomes;  // component, equation, algorithm, constraint, external, new definition
  } cases[] = {
      {UNKNOWN{p}, {"new def", "has equations", "has algorithms", "none", "none", "new def"}},
      {OPTIMIZATION{p}, {"same", "same", "same", "same", "none", "same"}},
      {MODEL{p}, {"same", "same", "same", "none", "none", "same"}},
      {BLOCK{p}, {"same", "same", "same", "none", "none", "same"}},
      {RECORD{p}, {"same", "none", "none", "none", "none", "same"}},
      {CONNECTOR{p, true}, {"same", "none", "none", "none", "none", "same"}},
      {PACKAGE{p}, {"same", "none", "none", "none", "none", "same"}},
      {FUNCTION{p, false}, {"same", "none", "same", "none", "same", "same"}},
      {ENUMERATION{p}, {"same", "none", "none", "none", "none", "same"}},
      {TYPE_REAL{p}, {"same", "none", "none", "none", "none", "same"}},
      {TYPE{p}, {"message 27 P.C", "none", "none", "none", "none", "same"}},
      {HAS_RESTRICTIONS{p, false, false, false},
       {"same", "has equations", "has algorithms", "has constraints", "none",
        "- ClassInf.trans failed: new def, new definition"}},
      {EXTERNAL_OBJ{p},
       {"- ClassInf.trans failed: ExternalObject, component x", "none",
        "- ClassInf.trans failed: ExternalObject, Unknown event", "none", "none",
        "- ClassInf.trans failed: ExternalObject, new definition"}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> got;
    for (const event& e : {comp, eq, alg, con, ext, def}) got.push_back(run(c.s, e));
    EXPECT_EQ(got, c.outcomes) << ClassInfUtil::printStateStr(c.s);
  }
  // A type class accepts the attributes of the predefined types.
  EXPECT_EQ(run(TYPE{p}, FOUND_COMPONENT{"start"}), "same");
  // The flags of a general class accumulate.
  std::optional<state> s = ClassInfUtil::trans(HAS_RESTRICTIONS{p, true, false, false}, alg);
  EXPECT_EQ(ClassInfUtil::printStateStr(*s), "has equations algorithms");
  EXPECT_EQ(ClassInfUtil::printStateStr(HAS_RESTRICTIONS{p, false, false, true}), "has constraints");
}

TEST_F(ClassInfMachine, ValidityAgainstRestrictions) {
  Absyn::path p = AbsynTest::P("P.C");
  const SCode::restriction rs[] = {SCode::R_CLASS{},         SCode::R_MODEL{},
                                   SCode::R_RECORD{false},   SCode::R_CONNECTOR{false},
                                   SCode::R_CONNECTOR{true}, SCode::R_TYPE{},
                                   SCode::R_PACKAGE{},       SCode::R_FUNCTION{SCode::FR_NORMAL_FUNCTION{false}},
                                   SCode::R_OPTIMIZATION{},  SCode::R_PREDEFINED_REAL{}};
  struct Case {
    state s;
    const char* valid;  // one letter per restriction above
  } cases[] = {
      {UNKNOWN{p}, "1111111111"},
      {OPTIMIZATION{p}, "0000000000"},
      {MODEL{p}, "0100000000"},
      {RECORD{p}, "0011100000"},
      {CONNECTOR{p, false}, "0001000000"},
      {CONNECTOR{p, true}, "0000100000"},
      {TYPE{p}, "0001110000"},
      {ENUMERATION{p}, "0001110000"},
      {TYPE_CLOCK{p}, "0001110000"},
      {PACKAGE{p}, "0000001000"},
      {FUNCTION{p, true}, "0000000100"},
      {HAS_RESTRICTIONS{p, true, false, false}, "1100000010"},
      {HAS_RESTRICTIONS{p, false, true, false}, "1100000110"},
      {HAS_RESTRICTIONS{p, false, false, false}, "1111101110"},
      {EXTERNAL_OBJ{p}, "0000000000"},
  };
  for (const Case& c : cases) {
    std::string got;
    for (const SCode::restriction& r : rs) got += ClassInfUtil::valid(c.s, r) ? '1' : '0';
    EXPECT_EQ(got, c.valid) << ClassInfUtil::printStateStr(c.s);
  }
}

TEST_F(ClassInfMachine, TextsAndMessages) {
  Absyn::path p = AbsynTest::P(".P.C");
  EXPECT_EQ(ClassInfUtil::printStateStr(ENUMERATION{p}), "#printStateStr failed#");
  EXPECT_EQ(ClassInfUtil::printStateStr(TYPE_TERNARY{p}), "__Vantrel_Ternary");
  EXPECT_EQ(ClassInfUtil::printStateStr(FUNCTION{p, true}), "impure function");
  EXPECT_EQ(ClassInfUtil::printEventStr(FOUND_EXT_DECL{}), "external function declaration");

  Absyn::info at;
  at.lineNumberStart = 4;
  EXPECT_TRUE(ClassInfUtil::assertValid(MODEL{p}, SCode::R_MODEL{}, at));
  EXPECT_FALSE(ClassInfUtil::assertValid(RECORD{p}, SCode::R_MODEL{}, at));
  EXPECT_FALSE(ClassInfUtil::assertValid(OPTIMIZATION{p}, SCode::R_OPTIMIZATION{}, at));
  EXPECT_FALSE(ClassInfUtil::assertValid(MODEL{p}, SCode::R_PREDEFINED_CLOCK{}, at));
  EXPECT_FALSE(ClassInfUtil::assertValid(MODEL{p}, SCode::R_RECORD{true}, at));
  std::vector<std::string> texts;
  while (ErrorExt::getNumMessages() > 0) {
    ErrorExt::queuedMessage m = ErrorExt::popMessageSingle();
    EXPECT_EQ(ErrorExt::getErrorId(m), 151);
    texts.insert(texts.begin(), ErrorExt::getMessageStr(m));
  }
  EXPECT_EQ(texts,
            (std::vector<std::string>{"Class specialization violation: .P.C is a record, not a model.\n",
                                      "Class specialization violation: .P.C is a optimization, not a optimization.\n",
                                      "Class specialization violation: .P.C is a model, not a ClockType.\n",
                                      "Class specialization violation: .P.C is a model, not a operator record.\n"}));

  // assertTrans: the state itself when the condition is false, message 212 when refused.
  state rec = RECORD{p};
  EXPECT_TRUE(ClassInfUtil::assertTrans(false, rec, FOUND_EQUATION{}, at).same(rec));
  try {
    ClassInfUtil::assertTrans(true, rec, FOUND_EQUATION{}, at);
    ADD_FAILURE() << "no raise";
  } catch (const Error::ErrorMessageInfo& m) {
    EXPECT_EQ(m.message.id, 212);
    EXPECT_EQ(m.tokens.toVector(), (std::vector<std::string>{".P.C", "record", "equation"}));
    EXPECT_EQ(m.info.lineNumberStart, 4);
  }
  EXPECT_TRUE(ClassInfUtil::isFunctionOrRecord(rec));
  EXPECT_FALSE(ClassInfUtil::isConnector(rec));
  EXPECT_TRUE(ClassInfUtil::getStateName(rec).same(p));
  EXPECT_TRUE(ClassInfUtil::isBasicTypeComponentName("unit"));
  EXPECT_FALSE(ClassInfUtil::isBasicTypeComponentName("Unit"));
}

}  // namespace

namespace {

// Feeds a translated class body to the machine the way instantiation does and
// checks the final state: "" when valid, else the first message's id and text.
std::string checkClass(const SCode::element& e, const Absyn::path& p) {
  const SCode::CLASS& c = e.as<SCode::CLASS>();
  try {
    ClassInf::state st = ClassInfUtil::start_dispatch(c.restriction, p);
    const SCode::parts* body = c.classDef.get<SCode::PARTS>() ? &c.classDef.as<SCode::PARTS>().parts : nullptr;
    if (body) {
      for (const SCode::element& x : body->elems) {
        std::optional<ClassInf::state> next;
        if (const auto* comp = x.get<SCode::COMPONENT>())
          next = ClassInfUtil::trans(st, ClassInf::FOUND_COMPONENT{comp->name});
        else if (x.is<SCode::CLASS>())
          next = ClassInfUtil::trans(st, ClassInf::NEWDEF{});
        else
          continue;
        if (next) st = *next;
        if (const auto* cls = x.get<SCode::CLASS>()) {
          std::string inner = checkClass(x, AbsynUtil::joinPaths(p, Absyn::IDENT{cls->name}));
          if (!inner.empty()) return inner;
        }
      }
      for (std::size_t k = 0; k < body->eqns.size(); ++k)
        st = ClassInfUtil::assertTrans(true, st, ClassInf::FOUND_EQUATION{}, c.info);
      for (std::size_t k = 0; k < body->algs.size(); ++k)
        st = ClassInfUtil::assertTrans(true, st, ClassInf::FOUND_ALGORITHM{}, c.info);
      st = ClassInfUtil::assertTrans(body->ext.has_value(), st, ClassInf::FOUND_EXT_DECL{}, c.info);
    }
    if (!ClassInfUtil::assertValid(st, c.restriction, c.info)) {
      ErrorExt::queuedMessage m = ErrorExt::popMessageSingle();
      return std::to_string(ErrorExt::getErrorId(m)) + ": " + ErrorExt::getMessageStr(m);
    }
    return "";
  } catch (const Error::ErrorMessageInfo& m) {
    ErrorExt::reset();
    ErrorUtil::addSourceMessage(m.message, m.tokens, m.info);
    ErrorExt::queuedMessage q = ErrorExt::popMessageSingle();
    return std::to_string(m.message.id) + ": " + ErrorExt::getMessageStr(q);
  }
}

TEST(ClassInfBodies, ClassBodiesAreCheckedAgainstTheirRestriction) {
  ErrorExt::reset();
  Absyn::program lib = SCodeTest::parse(SCodeTest::readFixture("Library.mo"));
  SCode::element top = SCodeUtil::translateAbsyn2SCode(lib).head();
  EXPECT_EQ(checkClass(top, AbsynTest::P(".Library")), "");

  struct Case {
    const char* cls;
    const char* result;
  } cases[] = {
      {"class C Real x; algorithm x := 1; end C;", ""},
      {"class C algorithm end C;", ""},
      {"record R Real x; equation x = 1; end R;",
       "212: Class specialization violation: .R is a record, which may not contain an equation.\n"},
      {"connector C Real x; algorithm x := 1; end C;",
       "212: Class specialization violation: .C is a connector, which may not contain an Unknown event.\n"},
      {"package P constant Real x = 1; equation x = 1; end P;",
       "212: Class specialization violation: .P is a package, which may not contain an equation.\n"},
      {"function f input Real x; equation x = 1; end f;",
       "212: Class specialization violation: .f is a function, which may not contain an equation.\n"},
      {"type T Real x; end T;",
       "27: In class .T, class specialization 'type' can only be derived from predefined types.\n"},
      {"type T Real unit; end T;", ""},
      {"block B Real x; equation x = 1; algorithm end B;", ""},
      {"class C Real x; equation x = 1; end C;", ""},
  };
  for (const Case& c : cases) {
    ErrorExt::reset();
    SCode::element e = SCodeUtil::translateAbsyn2SCode(SCodeTest::parse(c.cls)).head();
    EXPECT_EQ(checkClass(e, AbsynTest::P("." + e.as<SCode::CLASS>().name)), c.result) << c.cls;
  }
  ErrorExt::reset();
}

}  // namespace
