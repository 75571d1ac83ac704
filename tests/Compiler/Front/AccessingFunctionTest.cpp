#include "Front/AccessingFunction.h"

#include <gtest/gtest.h>

#include "DAETestSupport.h"
#include "Front/DAEDump.h"
#include "Front/Dump.h"

using namespace DAE;
using namespace DAETest;
using AccessingFunction::accessorTable;

namespace {

type_ arrT(type_ t, dimension d) { return T_ARRAY{t, d, {}}; }
type_ real3() { return arrT(realT(), DIM_INTEGER{3}); }
exp values(double a, double b, double c) { return ARRAY{real3(), {rc(a), rc(b), rc(c)}}; }
componentRef c3(const std::string& n, subscripts subs = {}) { return crefId(n, real3(), subs); }
const exp fallback = sc("fallback");

std::string text(const AccessingFunction::updateResult& r) { return DAEDump::printExpStr(r.exp_); }

}  // namespace

TEST(AccessingFunction, OneFunctionPerValue) {
  accessorTable t;
  auto r1 =
      AccessingFunction::update(t, c3("c"), values(1, 2, 3), c3("c", {INDEX{ic(2)}}), fallback, const_::C_CONST, "M");
  EXPECT_EQ(text(r1), "$get_M.c()[2]");
  ASSERT_TRUE(r1.function);
  const auto& f = r1.function->as<FUNCTION>().function;
  EXPECT_EQ(Dump::pathString(f.path), "$get_M.c");
  EXPECT_TRUE(f.type_.as<T_FUNCTION>().funcType.attr.isAccessingFunction);
  EXPECT_EQ(f.inlineType, inlineType::AUTOMATIC_INLINE);

  // The same value under another name and scope reuses the first function.
  auto r2 = AccessingFunction::update(r1.table, c3("d"), values(1, 2, 3), c3("d"), fallback, const_::C_CONST, "N");
  EXPECT_EQ(text(r2), "$get_M.c()");
  EXPECT_FALSE(r2.function);

  // Another value under a name in use (an element of an array of instances,
  // or an instance with another modifier) gets a name of its own.
  componentRef a2c = crefQual("a", c3("c"), {INDEX{ic(2)}});
  auto r3 = AccessingFunction::update(r2.table, a2c, values(4, 5, 6), a2c, fallback, const_::C_CONST, "M");
  ASSERT_TRUE(r3.function);
  EXPECT_EQ(text(r3), "$get_M.a.c()");
  componentRef a1c = crefQual("a", c3("c"), {INDEX{ic(1)}});
  auto r4 = AccessingFunction::update(r3.table, a1c, values(7, 8, 9), a1c, fallback, const_::C_CONST, "M");
  EXPECT_EQ(text(r4), "$get_M.a.c$1()");
  EXPECT_EQ(r4.table.calls.cardinal(), 3);
}

TEST(AccessingFunction, SubscriptsAndFallbacks) {
  accessorTable t;
  auto r = AccessingFunction::update(t, c3("c"), values(1, 2, 3), c3("c", {WHOLEDIM{}}), fallback, const_::C_CONST,
                                     "<global scope>");
  EXPECT_EQ(text(r), "$get_<global scope>.c()[1:3]");

  // Unknown size under ":" or too many subscripts: the fallback, while the
  // function made for the value stays.
  type_ open = arrT(realT(), DIM_UNKNOWN{});
  componentRef u = crefId("u", open, {WHOLEDIM{}});
  auto ru = AccessingFunction::update(t, crefId("u", open), values(1, 1, 1), u, fallback, const_::C_CONST, "M");
  EXPECT_EQ(text(ru), "\"fallback\"");
  EXPECT_TRUE(ru.function);
  auto rm = AccessingFunction::update(t, c3("c"), values(2, 2, 2), c3("c", {INDEX{ic(1)}, INDEX{ic(1)}}), fallback,
                                      const_::C_CONST, "M");
  EXPECT_EQ(text(rm), "\"fallback\"");
  EXPECT_TRUE(rm.function);

  // No accessor: parameters, scalars, arrays of records, values that stayed references.
  type_ rec = T_COMPLEX{ClassInf::RECORD{id("R")}, {}, std::nullopt, {}};
  type_ recs = arrT(rec, DIM_INTEGER{2});
  struct Case {
    componentRef cr;
    exp value;
    const_ c;
  } cases[] = {
      {c3("p"), values(1, 2, 3), const_::C_PARAM},
      {crefId("s"), rc(1), const_::C_CONST},
      {crefId("r", recs), ARRAY{recs, {cref("r1", rec), cref("r2", rec)}}, const_::C_CONST},
      {c3("c"), CREF{c3("other"), real3()}, const_::C_CONST},
  };
  for (const Case& k : cases) {
    auto x = AccessingFunction::update(t, k.cr, k.value, k.cr, fallback, k.c, "M");
    EXPECT_EQ(text(x), "\"fallback\"") << DAEDump::printComponentRefStr(k.cr);
    EXPECT_FALSE(x.function);
    EXPECT_TRUE(x.table.calls.empty());
  }
  EXPECT_THROW(AccessingFunction::getSubscript(WILD{}), AccessingFunction::UnhandledSubscript);
}
