// The union-type machinery on two small types: a path and an expression.

#include "Util/Union.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "Util/Derived.h"
#include "Util/Failure.h"
#include "Util/LargeStack.h"
#include "Util/List.h"

namespace Demo {

enum class Op { ADD, SUB, MUL };

struct QUALIFIED;
struct IDENT;
struct FULLYQUALIFIED;
struct path : Union<path, QUALIFIED, IDENT, FULLYQUALIFIED> {
  using Union::Union;
};
struct QUALIFIED {
  std::string name;
  Demo::path path;
  QOR_FIELDS(QUALIFIED, name, path)
};
struct IDENT {
  std::string name;
  QOR_FIELDS(IDENT, name)
};
struct FULLYQUALIFIED {
  Demo::path path;
  QOR_FIELDS(FULLYQUALIFIED, path)
};

struct INTEGER;
struct REAL;
struct CREF;
struct BINARY;
struct CALL;
struct END;
struct Exp : Union<Exp, INTEGER, REAL, CREF, BINARY, CALL, END> {
  using Union::Union;
};
struct INTEGER {
  std::int64_t value;
  QOR_FIELDS(INTEGER, value)
};
struct REAL {
  double value;
  QOR_FIELDS(REAL, value)
};
struct CREF {
  path name;
  QOR_FIELDS(CREF, name)
};
struct BINARY {
  Exp exp1;
  Op op;
  Exp exp2;
  QOR_FIELDS(BINARY, exp1, op, exp2)
};
struct CALL {
  path function;
  List<Exp> args;
  std::optional<std::string> comment;
  QOR_FIELDS(CALL, function, args, comment)
};
struct END {
  QOR_FIELDS(END)
};

// A record (one-constructor type) as a plain struct.
struct Equation {
  Exp lhs;
  Exp rhs;
  QOR_FIELDS(Equation, lhs, rhs)
};

// Hooks: the module instantiates the derived operations once, here.
bool qorEqual(const Exp& a, const Exp& b) { return Derived::equalDefault(a, b); }
int qorCompare(const Exp& a, const Exp& b) { return Derived::compareDefault(a, b); }

}  // namespace Demo

using namespace Demo;

namespace {
path dotted(std::initializer_list<const char*> parts) {
  std::vector<std::string> v(parts.begin(), parts.end());
  path p = IDENT{v.back()};
  for (auto it = v.rbegin() + 1; it != v.rend(); ++it) p = QUALIFIED{*it, p};
  return p;
}
}  // namespace

TEST(Union, ConstructorsIndexAndAccess) {
  Exp e = BINARY{INTEGER{1}, Op::ADD, CREF{dotted({"a", "b"})}};
  EXPECT_EQ(e.index(), 3);
  EXPECT_EQ(Exp::index_of<BINARY>, 3);
  EXPECT_EQ(Exp::index_of<END>, 5);
  EXPECT_TRUE(e.is<BINARY>());
  EXPECT_FALSE(e.is<INTEGER>());
  EXPECT_EQ(e.as<BINARY>().exp1.as<INTEGER>().value, 1);
  EXPECT_EQ(e.get<CALL>(), nullptr);
  EXPECT_THROW(e.as<CALL>(), KernelFailure);
  EXPECT_EQ(e.ctorName(), "BINARY");
  EXPECT_THROW(Exp().index(), InternalFailure);

  // Copying shares the node: identity survives the copy.
  Exp copy = e;
  EXPECT_TRUE(copy.same(e));
  EXPECT_FALSE(Exp(END{}).same(e));
  EXPECT_TRUE(Exp(END{}).same(Exp(END{})));  // fieldless constructors share one node
}

TEST(Union, StructuralEqualityIsByValue) {
  Exp a = BINARY{INTEGER{1}, Op::ADD, CREF{dotted({"a", "b"})}};
  Exp b = BINARY{INTEGER{1}, Op::ADD, CREF{dotted({"a", "b"})}};
  Exp c = BINARY{INTEGER{1}, Op::SUB, CREF{dotted({"a", "b"})}};
  EXPECT_FALSE(a.same(b));
  EXPECT_TRUE(Derived::equal(a, b));
  EXPECT_FALSE(Derived::equal(a, c));
  EXPECT_EQ(Derived::compare(a, b), 0);

  Equation eq1{a, INTEGER{2}}, eq2{b, INTEGER{2}}, eq3{b, INTEGER{3}};
  EXPECT_TRUE(Derived::equal(eq1, eq2));
  EXPECT_FALSE(Derived::equal(eq1, eq3));
  EXPECT_LT(Derived::compare(eq1, eq3), 0);
}

TEST(Union, NaNRulesDifferBetweenEqualityAndOrder) {
  Exp nan1 = REAL{std::nan("")}, nan2 = REAL{std::nan("")}, one = REAL{1.0};
  EXPECT_FALSE(Derived::equal(nan1, nan2));    // structural: NaN equals nothing
  EXPECT_EQ(Derived::compare(nan1, nan2), 0);  // order: NaN equals NaN
  EXPECT_LT(Derived::compare(nan1, one), 0);   // and sorts first
  EXPECT_GT(Derived::compare(one, nan1), 0);
}

TEST(Union, OrderFollowsConstructorIndexThenFields) {
  struct Case {
    Exp a, b;
    int sign;
  };
  const Case cases[] = {
      {INTEGER{5}, REAL{0.0}, -1},                       // INTEGER before REAL
      {END{}, INTEGER{0}, 1},                            // END is last
      {INTEGER{2}, INTEGER{10}, -1},                     // then by field
      {CREF{dotted({"a", "b"})}, CREF{IDENT{"a"}}, -1},  // QUALIFIED before IDENT
      {CREF{FULLYQUALIFIED{IDENT{"z"}}}, CREF{IDENT{"a"}}, 1},
      {CALL{IDENT{"f"}, {INTEGER{1}}, std::nullopt}, CALL{IDENT{"f"}, {INTEGER{1}, INTEGER{0}}, std::nullopt}, -1},
      {CALL{IDENT{"f"}, {}, std::nullopt}, CALL{IDENT{"f"}, {}, std::string("c")}, -1},  // NONE before SOME
      {BINARY{INTEGER{1}, Op::MUL, END{}}, BINARY{INTEGER{1}, Op::ADD, END{}}, 1},
  };
  for (const Case& c : cases) {
    int r = Derived::compare(c.a, c.b);
    EXPECT_EQ((r > 0) - (r < 0), c.sign) << Derived::toString(c.a) << " vs " << Derived::toString(c.b);
    EXPECT_EQ(-Derived::compare(c.b, c.a), r);
  }
}

TEST(Union, PrintsConstructorForm) {
  Exp e = CALL{dotted({"Modelica", "sin"}), {REAL{0.5}, BINARY{INTEGER{-1}, Op::MUL, END{}}}, std::string("c\"1")};
  EXPECT_EQ(Derived::toString(e),
            "CALL(QUALIFIED(\"Modelica\", IDENT(\"sin\")), {REAL(0.5), BINARY(INTEGER(-1), 2, END())}, "
            "SOME(\"c\\\"1\"))");
  EXPECT_EQ(Derived::splitFieldList(CALL::fieldList), (std::vector<std::string_view>{"function", "args", "comment"}));
}

TEST(Union, MillionDeepChainIsDestroyedWithoutRecursion) {
  Exp e = INTEGER{0};
  for (int i = 0; i < 1'000'000; ++i) e = BINARY{e, Op::ADD, INTEGER{i}};
  e = END{};  // frees the chain; recursion here would overflow the stack
  EXPECT_TRUE(e.is<END>());
}

TEST(Union, DeepComparisonRunsOnTheLargeStack) {
  LargeStack::run([] {
    Exp a = INTEGER{0}, b = INTEGER{0};
    for (int i = 0; i < 200'000; ++i) {
      a = BINARY{a, Op::ADD, INTEGER{i}};
      b = BINARY{b, Op::ADD, INTEGER{i}};
    }
    EXPECT_TRUE(Derived::equal(a, b));
    EXPECT_EQ(Derived::compare(a, b), 0);
  });
}

TEST(LargeStack, RethrowsFailures) {
  EXPECT_THROW(LargeStack::run([] { fail("boom"); }), KernelFailure);
  try {
    LargeStack::run([] { throw NotFound("x"); });
    FAIL();
  } catch (const NotFound& e) {
    EXPECT_STREQ(e.what(), "x");
  }
}
