#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Front/AbsynTree.h"
#include "support/Raised.h"

namespace {

using namespace AbsynTree;

using TestSupport::raised;

TEST(AbsynTreePrint, AbsentOptionPrintsOnOneLine) {
  std::string s = show_tree(noneTree());
  EXPECT_EQ(s, "{ AbsynTree.typ = AbsynTree.T_option; ctr = None; basic = None; subs = [] }");
  EXPECT_EQ(s.size(), 75u);
}

TEST(AbsynTreePrint, LeavesAndTags) {
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    basic b;
    std::string shown, plain;
  } cases[] = {
      {BInt{-42}, "(AbsynTree.BInt -42)", "-42"},
      {BInt64{7}, "(AbsynTree.BInt64 7L)", "7"},
      {BFloat{1.0}, "(AbsynTree.BFloat 1.)", "1."},
      {BFloat{0.5}, "(AbsynTree.BFloat 0.5)", "0.5"},
      {BFloat{1e20}, "(AbsynTree.BFloat 1e+20)", "1e+20"},
      {BFloat{inf}, "(AbsynTree.BFloat infinity)", "inf"},
      {BFloat{-inf}, "(AbsynTree.BFloat neg_infinity)", "-inf"},
      {BString{"a\"b\\\n\x01"}, "(AbsynTree.BString \"a\\\"b\\\\\\n\\001\")", "a\"b\\\n\x01"},
      {BBool{false}, "(AbsynTree.BBool false)", "false"},
      {BTernary{true}, "(AbsynTree.BTernary (Some true))", "true"},
      {BTernary{std::nullopt}, "(AbsynTree.BTernary None)", "__Vantrel_unknown"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(show_basic(c.b), c.shown);
    EXPECT_EQ(string_of_basic(c.b), c.plain);
  }
  EXPECT_EQ(string_of_ctr(ctr::C_Windows), "C_Windows");
  EXPECT_EQ(show_ctr(ctr::C_ALG_CONTINUE), "AbsynTree.C_ALG_CONTINUE");
  EXPECT_EQ(show_typ(typ::T_path), "AbsynTree.T_path");
  EXPECT_EQ(string_of_typ(typ::T_msg), "T_msg");
  EXPECT_EQ(string_of_ctr(ctr::C_NO_MSG), "C_NO_MSG");
}

TEST(AbsynTreePrint, LeafNodeAndLongTreesBreakAtMargin) {
  EXPECT_EQ(show_tree(int_to_tree(3)),
            "{ AbsynTree.typ = AbsynTree.T_int; ctr = None;\n"
            "  basic = (Some (AbsynTree.BInt 3)); subs = [] }");
  tree t = list_to_tree([](int i) { return int_to_tree(i); }, List<int>{1, 2});
  std::string s = show_tree(t);
  for (std::size_t start = 0, nl; start < s.size(); start = nl + 1) {
    nl = s.find('\n', start);
    if (nl == std::string::npos) nl = s.size();
    EXPECT_LE(nl - start, 78u) << s;
  }
  // Every piece survives; only blanks and line breaks are placed by the layout.
  std::string squeezed;
  for (char c : s)
    if (c != '\n' && c != ' ') squeezed += c;
  EXPECT_NE(squeezed.find("subs=[{AbsynTree.typ=AbsynTree.T_int;"), std::string::npos) << s;
  EXPECT_NE(squeezed.find("subs=[]};{AbsynTree.typ"), std::string::npos) << s;
}

TEST(AbsynTreeConvert, LeavesRoundTripAndRejectOtherKinds) {
  EXPECT_EQ(string_of_tree(string_to_tree("x")), "x");
  EXPECT_EQ(int_of_tree(int_to_tree(-5)), -5);
  EXPECT_EQ(int64_t_of_tree(int64_t_to_tree(1LL << 60)), 1LL << 60);
  EXPECT_EQ(float_of_tree(float_to_tree(2.5)), 2.5);
  EXPECT_TRUE(bool_of_tree(bool_to_tree(true)));
  for (std::optional<bool> v : {std::optional<bool>(true), std::optional<bool>(false), std::optional<bool>()})
    EXPECT_EQ(ternary_of_tree(ternary_to_tree(v)), v);

  // A leaf that also carries a constructor and children still converts.
  tree odd(typ::T_string, ctr::C_IDENT, basic(BString{"s"}), {int_to_tree(1)});
  EXPECT_EQ(string_of_tree(odd), "s");

  tree i64 = int64_t_to_tree(1);
  EXPECT_EQ(raised([&] { int_of_tree(i64); }), "int_of_tree: the input is not an int: " + show_tree(i64));
  tree mislabeled(typ::T_int, std::nullopt, basic(BInt64{1}), {});
  EXPECT_EQ(raised([&] { int_of_tree(mislabeled); }), "int_of_tree: the input is not an int: " + show_tree(mislabeled));
  EXPECT_EQ(
      raised([&] { bool_of_tree(ternary_to_tree(std::nullopt)); }).rfind("bool_of_tree: the input is not a bool: {", 0),
      0u);
}

TEST(AbsynTreeConvert, Containers) {
  auto intOf = [](const tree& t) { return int_of_tree(t); };
  auto toInt = [](std::int64_t i) { return int_to_tree(i); };

  EXPECT_TRUE(option_to_tree(toInt, std::optional<std::int64_t>()).same(noneTree()));
  EXPECT_EQ(option_of_tree(intOf, noneTree()), std::nullopt);
  EXPECT_EQ(option_of_tree(intOf, option_to_tree(toInt, std::optional<std::int64_t>(4))), 4);
  tree two = containerTree(typ::T_option, {int_to_tree(1), int_to_tree(2)});
  EXPECT_EQ(raised([&] { option_of_tree(intOf, two); }),
            "option_of_tree: the input is not an option: " + show_tree(two));

  List<std::int64_t> l{1, 2, 3};
  EXPECT_EQ(list_of_tree(intOf, list_to_tree(toInt, l)).toVector(), l.toVector());
  EXPECT_TRUE(list_of_tree(intOf, containerTree(typ::T_list, {})).empty());
  tree tagged(typ::T_list, ctr::C_ARRAY, std::nullopt, {});
  EXPECT_EQ(raised([&] { list_of_tree(intOf, tagged); }),
            "list_of_tree: the input is not a list: " + show_tree(tagged));

  auto p = tuple2_of_tree(
      intOf, [](const tree& t) { return string_of_tree(t); },
      tuple2_to_tree(
          toInt, [](const std::string& s) { return string_to_tree(s); }, std::pair<std::int64_t, std::string>(1, "a")));
  EXPECT_EQ(p, (std::pair<std::int64_t, std::string>(1, "a")));
  for (std::size_t n : {1u, 3u}) {
    tree t = containerTree(typ::T_tuple, std::vector<tree>(n, int_to_tree(0)));
    EXPECT_EQ(raised([&] { tuple2_of_tree(intOf, intOf, t); }),
              "tuple2_of_tree: the input is not a tuple2: " + show_tree(t));
  }
  // The second component is converted first: its failure is the one reported.
  tree bad = containerTree(typ::T_tuple, {string_to_tree("a"), float_to_tree(1)});
  EXPECT_EQ(raised([&] { tuple2_of_tree(intOf, intOf, bad); }),
            "int_of_tree: the input is not an int: " + show_tree(bad.subs()[1]));

  EXPECT_EQ(opt_string([](int i) { return std::to_string(i); }, std::optional<int>()), "None");
  EXPECT_EQ(opt_string([](int i) { return std::to_string(i); }, std::optional<int>(3)), "Some(3)");
}

}  // namespace
