#include "Front/SCode.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "Front/ClassInf.h"
#include "Front/SCodeDerived.h"
#include "Util/Derived.h"

namespace {

TEST(SCode, ConstantsHoldTheirDefaults) {
  EXPECT_FALSE(SCode::emptyComment.annotation);
  EXPECT_FALSE(SCode::emptyComment.comment_);

  EXPECT_EQ(SCode::plainPrefixes.visibility, SCode::visibility::PUBLIC);
  EXPECT_EQ(SCode::plainPrefixes.redeclare, SCode::redeclare::NOT_REDECLARE);
  EXPECT_EQ(SCode::plainPrefixes.final, SCode::final::NOT_FINAL);
  EXPECT_EQ(SCode::plainPrefixes.innerOuter, Absyn::innerOuter::NOT_INNER_OUTER);
  EXPECT_TRUE(SCode::plainPrefixes.replaceable.is<SCode::NOT_REPLACEABLE>());

  // The three attribute constants differ in variability alone, and in that order.
  const SCode::attributes* attrs[] = {&SCode::variableAttributes, &SCode::parameterAttributes,
                                      &SCode::constantAttributes};
  Absyn::variability vars[] = {Absyn::variability::VAR, Absyn::variability::PARAM, Absyn::variability::CONST};
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(attrs[i]->arrayDims.empty());
    EXPECT_EQ(attrs[i]->connectorType, SCode::connectorType::NON_CONNECTOR);
    EXPECT_EQ(attrs[i]->variability, vars[i]);
    EXPECT_EQ(attrs[i]->direction, Absyn::direction::BIDIR);
    if (i > 0) {
      EXPECT_LT(Derived::compare(*attrs[i - 1], *attrs[i]), 0);
    }
  }
  EXPECT_EQ(&SCode::plainConstantAttributes, &SCode::constantAttributes);

  const SCode::CLASS& c = SCode::emptyClass.as<SCode::CLASS>();
  EXPECT_EQ(c.name, "");
  EXPECT_TRUE(c.restriction.is<SCode::R_CLASS>());
  const SCode::parts& body = c.classDef.as<SCode::PARTS>().parts;
  EXPECT_TRUE(body.elems.empty() && body.eqns.empty() && body.ieqns.empty() && body.algs.empty() && body.ialgs.empty());
  EXPECT_FALSE(body.ext);
  EXPECT_TRUE(Derived::equal(c.prefixes, SCode::plainPrefixes));
  EXPECT_TRUE(SCode::blankClass.same(SCode::emptyClass));

  std::vector<std::string> names = SCode::elementaryFunctionNames.toVector();
  EXPECT_EQ(names.size(), 14u);
  EXPECT_EQ(names.front(), "sin");
  EXPECT_EQ(names.back(), "sqrt");
}

TEST(SCode, ConstructorIndicesFollowDeclarationOrder) {
  EXPECT_EQ(SCode::restriction::index_of<SCode::R_RECORD>, 3);
  EXPECT_EQ(SCode::restriction::index_of<SCode::R_FUNCTION>, 9);
  EXPECT_EQ(SCode::restriction::index_of<SCode::R_PREDEFINED_CLOCK>, 17);
  EXPECT_EQ(SCode::mod_::index_of<SCode::NOMOD>, 2);
  EXPECT_EQ(SCode::element::index_of<SCode::DEFINEUNIT>, 4);
  EXPECT_EQ(SCode::classDef::index_of<SCode::PDER>, 5);
  EXPECT_EQ(SCode::equation::index_of<SCode::EQ_NORETCALL>, 8);
  EXPECT_EQ(SCode::statement::index_of<SCode::ALG_BREAK>, 7);
  EXPECT_EQ(ClassInf::event::index_of<ClassInf::FOUND_COMPONENT>, 5);
}

TEST(ClassInf, DerivedOperationsOfStatesAndEvents) {
  Absyn::path m = Absyn::IDENT{"M"};
  EXPECT_EQ(ClassInf::show_event(ClassInf::NEWDEF{}), "ClassInf.NEWDEF");
  EXPECT_EQ(ClassInf::show_event(ClassInf::FOUND_COMPONENT{"x\"y"}), "(ClassInf.FOUND_COMPONENT \"x\\\"y\")");
  EXPECT_EQ(ClassInf::show_state(ClassInf::MODEL{m}), "(ClassInf.MODEL (Absyn.IDENT \"M\"))");
  EXPECT_EQ(ClassInf::show_state(ClassInf::CONNECTOR{Absyn::IDENT{"C"}, true}),
            "(ClassInf.CONNECTOR ((Absyn.IDENT \"C\"), true))");

  EXPECT_EQ(ClassInf::compare_event(ClassInf::NEWDEF{}, ClassInf::FOUND_COMPONENT{"a"}), -1);
  EXPECT_EQ(ClassInf::compare_event(ClassInf::FOUND_COMPONENT{"b"}, ClassInf::FOUND_COMPONENT{"a"}), 1);
  EXPECT_EQ(ClassInf::compare_event(ClassInf::FOUND_COMPONENT{"a"}, ClassInf::FOUND_COMPONENT{"ab"}), -1);
  EXPECT_FALSE(ClassInf::equal_event(ClassInf::FOUND_EQUATION{}, ClassInf::FOUND_ALGORITHM{}));
  EXPECT_TRUE(ClassInf::equal_event(ClassInf::FOUND_COMPONENT{"a"}, ClassInf::FOUND_COMPONENT{"a"}));

  EXPECT_FALSE(ClassInf::equal_state(ClassInf::CONNECTOR{m, true}, ClassInf::CONNECTOR{m, false}));
  EXPECT_EQ(ClassInf::compare_state(ClassInf::CONNECTOR{m, true}, ClassInf::CONNECTOR{m, false}), 1);
  EXPECT_EQ(ClassInf::compare_state(ClassInf::HAS_RESTRICTIONS{m, false, true, true},
                                    ClassInf::HAS_RESTRICTIONS{m, true, false, false}),
            -1);
  EXPECT_EQ(ClassInf::compare_state(ClassInf::TYPE_CLOCK{m}, ClassInf::TYPE_ENUM{m}), -1);
  EXPECT_EQ(ClassInf::compare_state(ClassInf::UNKNOWN{Absyn::IDENT{"Z"}}, ClassInf::MODEL{m}), -1);
  EXPECT_FALSE(ClassInf::equal_state(ClassInf::RECORD{m}, ClassInf::MODEL{m}));

  ASSERT_TRUE(ClassInf::match_RECORD(ClassInf::RECORD{m}));
  EXPECT_TRUE(ClassInf::match_RECORD(ClassInf::RECORD{m})->same(m));
  EXPECT_FALSE(ClassInf::match_RECORD(ClassInf::HAS_RESTRICTIONS{m, true, false, false}));

  std::vector<std::string> names = ClassInf::basicTypeComponentNames.toVector();
  EXPECT_EQ(names.size(), 11u);
  EXPECT_NE(std::find(names.begin(), names.end(), "unit"), names.end());
  EXPECT_EQ(std::find(names.begin(), names.end(), "Unit"), names.end());
}

}  // namespace
