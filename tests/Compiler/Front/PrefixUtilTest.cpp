// Qualifying references, paths and flat expressions with instance prefixes,
// and redirecting outer references to their inner components.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Back/Error.h"
#include "Back/SettingsZo.h"
#include "Front/DAE.h"
#include "Front/DAEDump.h"
#include "Front/Dump.h"
#include "Front/PrefixUtil.h"
#include "Util/Failure.h"

using namespace PrefixUtil;

namespace {

DAE::type_ real() { return DAE::T_REAL{}; }

// A reference written as text: parts separated by ".", subscripts integers
// or names (a[2].b[i]).
DAE::componentRef cref(const std::string& text) {
  std::vector<std::string> parts;
  std::string cur;
  int depth = 0;
  for (char ch : text) {
    if (ch == '[') ++depth;
    if (ch == ']') --depth;
    if (ch == '.' && depth == 0) {
      parts.push_back(cur);
      cur.clear();
    } else {
      cur += ch;
    }
  }
  parts.push_back(cur);
  DAE::componentRef r;
  for (auto it = parts.rbegin(); it != parts.rend(); ++it) {
    std::string name = *it;
    List<DAE::subscript>::Builder subs;
    if (auto b = name.find('['); b != std::string::npos) {
      std::string inside = name.substr(b + 1, name.size() - b - 2);
      name = name.substr(0, b);
      std::size_t pos = 0;
      while (pos <= inside.size()) {
        std::size_t comma = inside.find(',', pos);
        std::string s = inside.substr(pos, comma == std::string::npos ? std::string::npos : comma - pos);
        if (!s.empty() && std::isdigit(static_cast<unsigned char>(s[0])))
          subs.push_back(DAE::INDEX{DAE::ICONST{std::stoll(s)}});
        else
          subs.push_back(DAE::INDEX{DAE::CREF{DAE::CREF_IDENT{s, DAE::T_INTEGER{}, {}}, DAE::T_INTEGER{}}});
        if (comma == std::string::npos) break;
        pos = comma + 1;
      }
    }
    if (it == parts.rbegin())
      r = DAE::CREF_IDENT{name, real(), subs.finish()};
    else
      r = DAE::CREF_QUAL{name, real(), subs.finish(), r};
  }
  return r;
}

DAE::exp crefExp(const std::string& text) { return DAE::CREF{cref(text), real()}; }
std::string str(const DAE::componentRef& c) { return DAEDump::printComponentRefStr(c); }
std::string str(const DAE::exp& e) { return DAEDump::printExpStr(e); }

// The prefix of dotted component names, outermost first.
Prefix::prefix prefix(const std::vector<std::string>& names) {
  Prefix::prefix p = Prefix::NOPRE{};
  for (const std::string& n : names)
    p = Prefix::prefixAdd(n, {}, {}, p, Absyn::variability::VAR, ClassInf::UNKNOWN{Absyn::IDENT{""}});
  return p;
}

// Iterators are named i; x, j and T are elements; everything else is not found.
struct IteratorTest {
  IteratorTest() {
    setIsIterator([](const cache& c, const graph&, const DAE::componentRef& r) {
      std::string n = DAEDump::printComponentRefStr(r);
      n = n.substr(0, n.find('['));
      std::optional<bool> answer;
      if (n == "i")
        answer = true;
      else if (n[0] == 'x' || n == "j" || n[0] == 'T')
        answer = false;
      return std::pair<std::optional<bool>, cache>{answer, c};
    });
  }
  ~IteratorTest() {
    setIsIterator([](const cache&, const graph&, const DAE::componentRef&) -> std::pair<std::optional<bool>, cache> {
      fail("The function instModule_lookup__isIterator has not been bound");
    });
  }
};

struct InnerOuterFlag {
  bool saved = SettingsZo::programFacts().hasInnerOuterDefinitions;
  explicit InnerOuterFlag(bool on) { SettingsZo::programFacts().hasInnerOuterDefinitions = on; }
  ~InnerOuterFlag() { SettingsZo::programFacts().hasInnerOuterDefinitions = saved; }
};

std::pair<cache, DAE::exp> prefixed(const DAE::exp& e, const Prefix::prefix& p,
                                    const ih& h = InnerOuter::emptyInstHierarchy()) {
  return prefixExp(FCore::emptyCache(), FCore::empty(), h, e, p);
}

}  // namespace

TEST(PrefixUtilTest, ReferencesPathsAndTexts) {
  Prefix::prefix abc = prefix({"a", "b", "c"});
  EXPECT_EQ(str(*prefixToCref(abc)), "a.b.c");
  EXPECT_FALSE(prefixToCref(Prefix::NOPRE{}));
  Prefix::prefix noComp = Prefix::PREFIX{Prefix::NOCOMPPRE{}, {}};
  EXPECT_FALSE(prefixToCref(noComp));
  EXPECT_EQ(str(*prefixCrefNoContext(abc, cref("x"))), "a.b.c.x");
  EXPECT_EQ(str(*prefixCrefNoContext(Prefix::NOPRE{}, cref("x"))), "x");
  EXPECT_EQ(Dump::pathString(prefixPath(Absyn::IDENT{"p"}, abc)), "a.b.c.p");
  EXPECT_EQ(Dump::pathString(prefixPath(Absyn::IDENT{"p"}, Prefix::NOPRE{})), "p");
  EXPECT_THROW(prefixPath(Absyn::IDENT{"p"}, noComp), KernelFailure);
  EXPECT_EQ(str(*prefixFirstCref(abc)), "c");
  EXPECT_EQ(printPrefixStr(prefixStripLast(abc)), "a.b");
  EXPECT_TRUE(prefixStripLast(prefix({"a"})).as<Prefix::PREFIX>().compPre.get<Prefix::NOCOMPPRE>());
  EXPECT_FALSE(prefixToCrefOpt(Prefix::NOPRE{}));
  EXPECT_THROW(prefixToCrefOpt(noComp), KernelFailure);

  // A component with dimensions [3, 4]: its part is an array of 3 of arrays of 4.
  Prefix::prefix dims = Prefix::prefixAdd("m", {DAE::DIM_INTEGER{3}, DAE::DIM_INTEGER{4}}, {}, Prefix::NOPRE{},
                                          Absyn::variability::VAR, ClassInf::UNKNOWN{Absyn::IDENT{""}});
  DAE::componentRef dimsRef = *prefixToCref(dims);
  const auto& outer = dimsRef.as<DAE::CREF_IDENT>().identType.as<DAE::T_ARRAY>();
  EXPECT_EQ(outer.dim.as<DAE::DIM_INTEGER>().integer, 3);
  EXPECT_EQ(outer.ty.as<DAE::T_ARRAY>().dim.as<DAE::DIM_INTEGER>().integer, 4);
  EXPECT_TRUE(outer.ty.as<DAE::T_ARRAY>().ty.get<DAE::T_COMPLEX>());

  Prefix::prefix sub = Prefix::prefixAdd("b", {}, {DAE::INDEX{DAE::ICONST{1}}, DAE::INDEX{DAE::ICONST{2}}},
                                         prefix({"a"}), Absyn::variability::VAR, ClassInf::UNKNOWN{Absyn::IDENT{""}});
  sub = Prefix::prefixAdd("c", {}, {}, sub, Absyn::variability::VAR, ClassInf::UNKNOWN{Absyn::IDENT{""}});
  EXPECT_EQ(printPrefixStr(sub), "a.b[1, 2].c");
  EXPECT_EQ(printPrefixStr2(sub), "a.b[1, 2].c.");
  EXPECT_EQ(printPrefixStr(Prefix::NOPRE{}), "<Prefix.NOPRE()>");
  EXPECT_EQ(printPrefixStr(noComp), "<Prefix.PREFIX(Prefix.NOCOMPPRE())>");
  EXPECT_EQ(printPrefixStr3(Prefix::NOPRE{}), "<NO COMPONENT>");
  EXPECT_EQ(printPrefixStrIgnoreNoPre(noComp), "");
}

TEST(PrefixUtilTest, ExpressionsQualifyElementsButNotIterators) {
  IteratorTest iter;
  InnerOuterFlag off(false);
  Prefix::prefix a = prefix({"a"});
  DAE::exp sum = DAE::BINARY{crefExp("x"), DAE::ADD{real()}, crefExp("i")};
  EXPECT_EQ(str(prefixed(sum, a).second), "a.x + i");
  EXPECT_EQ(str(prefixed(crefExp("y[j]"), a).second), "y[a.j]");  // y not found: its subscripts only
  EXPECT_EQ(str(prefixed(crefExp("i[j]"), a).second), "i[j]");    // an iterator stays as written
  EXPECT_EQ(str(prefixed(crefExp("x[j]"), prefix({"p", "q"})).second), "p.q.x[p.q.j]");
  DAE::exp der = DAE::CALL{Absyn::IDENT{"der"}, {crefExp("x")}, DAE::callAttributes{}};
  EXPECT_EQ(str(prefixed(der, a).second), "der(a.x)");
  DAE::exp range = DAE::RANGE{DAE::T_INTEGER{}, crefExp("x"), crefExp("j"), crefExp("x")};
  EXPECT_EQ(str(prefixed(range, a).second), "a.x:a.j:a.x");
  DAE::exp noStep = DAE::RANGE{DAE::T_INTEGER{}, crefExp("x"), std::nullopt, crefExp("j")};
  EXPECT_FALSE(prefixed(noStep, a).second.as<DAE::RANGE>().step);
  DAE::exp empty = DAE::ARRAY{real(), {}};
  EXPECT_TRUE(prefixed(empty, a).second.as<DAE::ARRAY>().array.empty());

  // Dimension expressions of a reference's type are prefixed too.
  DAE::type_ arr = DAE::T_ARRAY{DAE::T_ARRAY{real(), DAE::DIM_EXP{crefExp("x")}, {}}, DAE::DIM_EXP{crefExp("j")}, {}};
  DAE::exp typed = DAE::CREF{cref("x"), arr};
  DAE::exp typedOut = prefixed(typed, a).second;
  const auto& t = typedOut.as<DAE::CREF>().ty.as<DAE::T_ARRAY>();
  EXPECT_EQ(str(t.dim.as<DAE::DIM_EXP>().exp_), "a.j");
  EXPECT_EQ(str(t.ty.as<DAE::T_ARRAY>().dim.as<DAE::DIM_EXP>().exp_), "a.x");

  // Clocks: a solver clock's inner Boolean clock gets its condition prefixed.
  DAE::exp clk = DAE::CLKCONST{DAE::SOLVER_CLOCK{DAE::BOOLEAN_CLOCK{crefExp("x"), 0.5}, "ImplicitEuler"}};
  DAE::exp clkOut = prefixed(clk, a).second;
  const auto& sc = clkOut.as<DAE::CLKCONST>().clk.as<DAE::SOLVER_CLOCK>();
  EXPECT_EQ(sc.solverMethod, "ImplicitEuler");
  EXPECT_EQ(str(sc.c.as<DAE::BOOLEAN_CLOCK>().condition), "a.x");
  EXPECT_EQ(sc.c.as<DAE::BOOLEAN_CLOCK>().startInterval, 0.5);

  // Kinds that cannot be prefixed: returned as they are without a prefix, an error with one.
  DAE::exp box = DAE::BOX{crefExp("x")};
  EXPECT_EQ(str(prefixed(box, Prefix::NOPRE{}).second), str(box));
  try {
    prefixed(DAE::BINARY{box, DAE::ADD{real()}, crefExp("x")}, a);
    FAIL();
  } catch (const Error::ErrorMessage& e) {
    EXPECT_EQ(e.message.id, 15104);
    EXPECT_EQ(e.tokens.head(), "PrefixUtil.prefixExp");
  }
}

TEST(PrefixUtilTest, WithoutTheIteratorTestReferencesFail) {
  InnerOuterFlag off(false);
  try {
    prefixed(crefExp("x"), prefix({"a"}));
    FAIL();
  } catch (const KernelFailure& f) {
    EXPECT_EQ(f.message(), "The function instModule_lookup__isIterator has not been bound");
  }
  // The fast path does not look at references at all.
  EXPECT_EQ(str(prefixed(crefExp("x"), Prefix::NOPRE{}).second), "x");
}

TEST(PrefixUtilTest, OuterReferencesGoToTheirInnerComponent) {
  IteratorTest iter;
  InnerOuterFlag on(true);
  auto hierarchy = [](std::vector<std::pair<std::string, std::string>> pairs) {
    InnerOuter::TOP_INSTANCE t;
    List<InnerOuter::OUTER>::Builder b;
    for (auto& [o, i] : pairs) b.push_back(InnerOuter::OUTER{cref(o), cref(i)});
    t.outerPrefixes_ = b.finish();
    return ih{t};
  };
  ih h = hierarchy({{"a.b.T", "a.T"}});
  auto redirect = [&](const std::string& r, const ih& hh) {
    auto out = prefixOuterCrefWithTheInnerPrefix(hh, cref(r), Prefix::NOPRE{});
    return out ? str(*out) : std::string("-");
  };
  EXPECT_EQ(redirect("a.b.T.x", h), "a.T.x");
  EXPECT_EQ(redirect("a.b.T", h), "a.T");
  EXPECT_EQ(redirect("a.b.U", h), "-");
  EXPECT_EQ(redirect("a[2].b.T", h), "-");
  ih two = hierarchy({{"a.b.T", "a.T"}});
  two = ih::cons(two.head(), two);
  EXPECT_EQ(redirect("a.b.T.x", two), "-");
  ih newest = hierarchy({{"a.b.T", "T"}, {"a.b.T", "a.T"}});
  EXPECT_EQ(redirect("a.b.T", newest), "T");
  ih subs = hierarchy({{"a[2].b.T", "a[2].T"}});
  EXPECT_EQ(redirect("a[2].b.T", subs), "a[2].T");
  EXPECT_EQ(redirect("a[2].b.T[1]", subs), "a[2].T[1]");
  EXPECT_EQ(redirect("s[2].T", hierarchy({{"s[2].T", "T"}})), "T");

  // Through prefixExp: the prefix is applied before the search.
  EXPECT_EQ(str(prefixed(crefExp("T"), prefix({"a", "b"}), h).second), "a.T");
  EXPECT_EQ(str(prefixed(crefExp("x"), prefix({"a", "b"}), h).second), "a.b.x");
  // With the flag on and no prefix the kinds that cannot be prefixed pass.
  EXPECT_NO_THROW(prefixed(DAE::BOX{crefExp("x")}, Prefix::NOPRE{}, h));
}
