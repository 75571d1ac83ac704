#include <gtest/gtest.h>

#include "Front/SCodeDerived.h"
#include "Front/SCodeUtilZo.h"
#include "SCodeTestBuilders.h"

namespace {

using namespace SCodeTestBuilders;
using namespace SCodeUtilZo;

bool isBool(const std::optional<Absyn::exp>& e, bool value) {
  return e && e->is<Absyn::BOOL>() && e->as<Absyn::BOOL>().value == value;
}

TEST(SCodeAnnotation, NamedEntriesAndTheirValues) {
  SCode::mod_ twice = mod({sub("Evaluate", bind(boolean(true))), sub("Evaluate", bind(boolean(false)))});
  EXPECT_FALSE(getNamedAnnotationMod(SCode::NOMOD{}, "Evaluate"));
  EXPECT_FALSE(getNamedAnnotationMod(
      SCode::REDECL{SCode::redeclareMod{SCode::final::NOT_FINAL, SCode::each::NOT_EACH, component("x", "Real")}}, "x"));
  EXPECT_TRUE(isBool(getOptionBindingExp(getNamedAnnotationMod(twice, "Evaluate")), true));
  EXPECT_FALSE(getNamedAnnotationMod(twice, "evaluate"));
  // The entry's modification whatever it is: here a NOMOD.
  auto noMod = getNamedAnnotationMod(mod({sub("HideResult", SCode::NOMOD{})}), "HideResult");
  ASSERT_TRUE(noMod);
  EXPECT_TRUE(noMod->is<SCode::NOMOD>());

  EXPECT_TRUE(
      isBool(getNamedAnnotationModBindingExp(mod({sub("HideResult", bind(boolean(true)))}), "HideResult"), true));
  EXPECT_FALSE(getNamedAnnotationModBindingExp(mod({sub("HideResult", mod({}))}), "HideResult"));
  EXPECT_FALSE(getNamedAnnotationModBindingExp(mod({sub("Evaluate", mod({sub("x", bind(I(1)))}))}), "Evaluate"));
  EXPECT_FALSE(getOptionBindingExp(std::nullopt));
  EXPECT_FALSE(getOptionBindingExp(SCode::mod_(SCode::NOMOD{})));
}

TEST(SCodeAnnotation, FirstCommentWithTheEntryWins) {
  SCode::comment none = cmt("no annotation");
  SCode::comment notMod = cmt(std::nullopt, SCode::NOMOD{});
  SCode::comment second = cmt(std::nullopt, mod({sub("__Vantrel", bind(I(2)))}));
  SCode::comment third = cmt(std::nullopt, mod({sub("__Vantrel", bind(I(3)))}));
  auto found = getNamedAnnotationComments({none, notMod, second, third}, "__Vantrel");
  ASSERT_TRUE(found);
  EXPECT_TRUE(SCode::equal_mod_(*found, bind(I(2))));
  EXPECT_FALSE(getNamedAnnotationComments({none, notMod}, "__Vantrel"));
  EXPECT_FALSE(getNamedAnnotationComments({}, "__Vantrel"));

  EXPECT_TRUE(
      SCode::equal_mod_(*getNamedAnnotationsOptionSubModCheck({third}, "__Vantrel", sub("x", bind(I(7)))), bind(I(7))));
  EXPECT_TRUE(SCode::equal_mod_(*getNamedAnnotationsOptionSubModCheck({third}, "__Vantrel", std::nullopt), bind(I(3))));
}

TEST(SCodeAnnotation, ReactionRateEntryMustBeTrue) {
  SCode::mod_ falseThenTrue =
      mod({sub("__Vantrel_reactionrate", bind(boolean(false))), sub("__Quintor_reactionrate", bind(boolean(true)))});
  auto r = getQuintorReactionRateModificationValue(falseThenTrue);
  ASSERT_TRUE(r);
  EXPECT_TRUE(SCode::equal_mod_(*r, bind(boolean(true))));

  const SCode::mod_ passedOver[] = {
      mod({sub("__Vantrel_reactionrate", bind(I(1)))}),
      mod({sub("__Vantrel_reactionrate", mod({}))}),
      mod({sub("__Quintor_reactionrate", SCode::NOMOD{})}),
      mod({sub("reactionrate", bind(boolean(true)))}),
      SCode::NOMOD{},
  };
  for (const SCode::mod_& m : passedOver) EXPECT_FALSE(getQuintorReactionRateModificationValue(m));
}

}  // namespace
