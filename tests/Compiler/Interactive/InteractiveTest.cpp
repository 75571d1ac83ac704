#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "Back/ErrorExt.h"
#include "Back/SettingsZo.h"
#include "Front/AbsynUtil.h"
#include "Interactive/AbsynTool.h"
#include "Interactive/IntAbsyn.h"
#include "Parser/Parser.h"
#include "Interactive/IntAbsynCommon.h"
#include "Interactive/InteractiveZoEval.h"
#include "Util/Failure.h"
#include "Util/LargeStack.h"

namespace {
Absyn::class_ cls(const std::string& name, bool partial = false) {
  Absyn::class_ c;
  c.name = name;
  c.partial = partial;
  return c;
}
Absyn::program prog(std::vector<Absyn::class_> classes) {
  return Absyn::program{List<Absyn::class_>::fromVector(classes), Absyn::TOP{}, 0.0};
}
std::vector<std::string> names(const Absyn::program& p) {
  std::vector<std::string> out;
  for (const auto& c : p.classes) out.push_back(c.name + (c.partial ? "'" : ""));
  return out;
}
using E = Absyn::exp;
using O = Absyn::operator_;
}  // namespace

TEST(IntAbsynCommon, NewClassesGoInFrontAndKnownOnesAreReplacedInPlace) {
  Absyn::program merged = IntAbsynCommon::updateProgram2(prog({cls("B", true), cls("C"), cls("D"), cls("C", true)}),
                                                         prog({cls("A"), cls("B")}));
  EXPECT_EQ(names(merged), (std::vector<std::string>{"D", "C'", "A", "B'"}));
}

TEST(IntAbsyn, CommitRepliesWithTheClassNames) {
  auto [reply, next] = IntAbsyn::commitProgram(InteractiveZoEval::emptySymbolTable(), prog({cls("M"), cls("N")}));
  EXPECT_EQ(reply, "{M,N}");
  EXPECT_EQ(names(next.program), (std::vector<std::string>{"N", "M"}));
  Absyn::program inside = prog({cls("X")});
  inside.within_ = Absyn::WITHIN{Absyn::IDENT{"NotLoaded"}};
  auto [err, same] = IntAbsyn::commitProgram(next, inside);
  EXPECT_EQ(err, "error");
  EXPECT_EQ(names(same.program), names(next.program));
}

TEST(IntAbsyn, CommitWithinALoadedPackageInsertsIntoIt) {
  auto parsed = [](const char* text) {
    std::optional<Absyn::program> p = Parser::parsestring(text);
    EXPECT_TRUE(p.has_value()) << text;
    return p.value_or(prog({}));
  };
  auto found = [](const InteractiveZoEval::SymbolTable& t, const char* path) {
    return AbsynTool::getPathedClassInProgram(t.program, AbsynUtil::buildPathFromString(path)).has_value();
  };
  auto [r1, t1] = IntAbsyn::commitProgram(InteractiveZoEval::emptySymbolTable(), parsed("package P end P;"));
  EXPECT_EQ(r1, "{P}");
  auto [r2, t2] = IntAbsyn::commitProgram(t1, parsed("within P; package Q end Q; model M end M;"));
  EXPECT_EQ(r2, "{P.Q,P.M}");
  EXPECT_TRUE(found(t2, "P.Q"));
  EXPECT_TRUE(found(t2, "P.M"));
  auto [r3, t3] = IntAbsyn::commitProgram(t2, parsed("within P.Q; model Z Real x; end Z;"));
  EXPECT_EQ(r3, "{P.Q.Z}");
  EXPECT_TRUE(found(t3, "P.Q.Z"));
  EXPECT_TRUE(found(t3, "P.M"));
  EXPECT_EQ(t3.program.classes.size(), 1u);                                                 // still the one package
  auto [r4, t4] = IntAbsyn::commitProgram(t3, parsed("within P; model M Real y; end M;"));  // replaced in place
  EXPECT_EQ(r4, "{P.M}");
  EXPECT_EQ(IntAbsyn::commitProgram(t4, parsed("within Nowhere; model X end X;")).first, "error");
}

TEST(InteractiveZoEval, EvaluatesConstantExpressions) {
  struct Case {
    E e;
    std::string printed;
  } cases[] = {
      {Absyn::INTEGER{42}, "42"},
      {Absyn::BINARY{Absyn::INTEGER{1}, O::ADD, Absyn::INTEGER{2}}, "3"},
      {Absyn::BINARY{Absyn::INTEGER{1}, O::DIV, Absyn::INTEGER{4}}, "0.25"},
      {Absyn::BINARY{Absyn::REAL{"1.5"}, O::MUL, Absyn::INTEGER{2}}, "3.0"},
      {Absyn::UNARY{O::UMINUS, Absyn::INTEGER{5}}, "-5"},
      {Absyn::STRING{"a"}, "\"a\""},
      {Absyn::BINARY{Absyn::STRING{"a"}, O::ADD, Absyn::STRING{"b"}}, "\"ab\""},
      {Absyn::RELATION{Absyn::INTEGER{1}, O::LESS, Absyn::REAL{"2.0"}}, "true"},
      {Absyn::LBINARY{Absyn::BOOL{true}, O::AND, Absyn::BOOL{false}}, "false"},
      {Absyn::ARRAY{List<E>{Absyn::INTEGER{1}, Absyn::INTEGER{2}}}, "{1, 2}"},
  };
  for (const Case& c : cases) EXPECT_EQ(InteractiveZoEval::evaluateExpression(c.e), c.printed) << c.printed;
}

TEST(InteractiveZoEval, DeeplyNestedArrayLiteralsEvaluateInLinearTime) {
  // Each level once copied its whole subtree, value and text: at this depth
  // that took minutes; now it is a fraction of a second.
  const int depth = 100000;
  std::string printed;
  LargeStack::run([&] {
    E e = Absyn::INTEGER{1};
    for (int i = 0; i < depth; ++i) e = Absyn::ARRAY{List<E>{e}};
    printed = InteractiveZoEval::evaluateExpression(e);
  });
  EXPECT_EQ(printed, std::string(depth, '{') + "1" + std::string(depth, '}'));
}

TEST(InteractiveZoEval, UnknownExpressionsFailWithAMessage) {
  ErrorExt::clearMessages();
  E call = Absyn::CALL{Absyn::CREF_IDENT{"noSuchFunction", {}}, Absyn::FUNCTIONARGS{{List<E>(), {}}}};
  EXPECT_THROW(InteractiveZoEval::evaluateExpression(call), KernelFailure);
  EXPECT_THROW(InteractiveZoEval::evaluateExpression(Absyn::BINARY{Absyn::INTEGER{1}, O::DIV, Absyn::INTEGER{0}}),
               KernelFailure);
  const E big = Absyn::INTEGER{(int64_t(1) << 62) - 1};
  EXPECT_THROW(InteractiveZoEval::evaluateExpression(Absyn::BINARY{big, O::ADD, big}), KernelFailure);
  ErrorExt::clearMessages();
}

#include "Interactive/KernelSnapshot.h"

TEST(KernelSnapshot, RoundTripAndMalformedInput) {
  GlobalScript::symbolTable table = GlobalScript::initialSymbolTable();
  SettingsZo::Settings settings = SettingsZo::getSettings();
  settings.stopOnError = true;
  const std::string bytes = KernelSnapshot::encode(table, settings);
  KernelSnapshot::Snapshot back = KernelSnapshot::decode(bytes);
  EXPECT_TRUE(back.settings.stopOnError);
  EXPECT_TRUE(back.symbolTable.program.classes.empty());
  // Every truncation and a changed version are refused with a message, never read.
  for (size_t n = 0; n < bytes.size(); ++n)
    EXPECT_THROW(KernelSnapshot::decode(bytes.substr(0, n)), KernelFailure) << n;
  std::string newer = bytes;
  newer[8] = 9;
  try {
    KernelSnapshot::decode(newer);
    ADD_FAILURE();
  } catch (const KernelFailure& e) {
    EXPECT_EQ(e.message(), "Malformed kernel snapshot: unsupported format version 9");
  }
  EXPECT_THROW(KernelSnapshot::decode(bytes + "x"), KernelFailure);
  EXPECT_THROW(KernelSnapshot::decode("not a snapshot at all"), KernelFailure);
}

// A snapshot file is read through its approval: in sandbox mode a directory
// swapped for a link to outside is not followed.
TEST(KernelSnapshot, FileIsReadWithoutFollowingALinkSwappedIn) {
  QTemporaryDir tmp;
  const std::string root = QDir(tmp.path()).canonicalPath().toStdString();
  ASSERT_TRUE(QDir().mkpath(QString::fromStdString(root + "/ok/dir")));
  ASSERT_TRUE(QDir().mkpath(QString::fromStdString(root + "/outside")));
  SettingsZo::Settings settings = SettingsZo::getSettings();
  settings.stopOnError = true;
  std::ofstream(root + "/ok/dir/s.snap", std::ios::binary)
      << KernelSnapshot::encode(GlobalScript::initialSymbolTable(), settings);
  std::ofstream(root + "/outside/s.snap", std::ios::binary)
      << KernelSnapshot::encode(GlobalScript::initialSymbolTable(), SettingsZo::getSettings());
  auto failure = [](const Sandbox::approved_path& file) {
    try {
      KernelSnapshot::readFile(file);
      return std::string();
    } catch (const KernelFailure& e) {
      return e.message();
    }
  };
  for (bool sandbox : {false, true}) {
    Sandbox::reset();
    if (sandbox) {
      Sandbox::setApprovedReadPaths({root + "/ok"});
      Sandbox::enable();
    }
    const Sandbox::approved_path file = Sandbox::approve(Sandbox::Permissions::readOnly, root + "/ok/dir/s.snap");
    EXPECT_TRUE(KernelSnapshot::readFile(file).settings.stopOnError);
    EXPECT_EQ(failure(Sandbox::approve(Sandbox::Permissions::readOnly, root + "/ok")),
              "Failed to read the kernel snapshot " + root + "/ok");
    ASSERT_EQ(::rename((root + "/ok/dir").c_str(), (root + "/ok/moved").c_str()), 0);
    ASSERT_EQ(::symlink((root + "/outside").c_str(), (root + "/ok/dir").c_str()), 0);
    if (sandbox)
      EXPECT_EQ(failure(file), "Failed to open the kernel snapshot " + root + "/ok/dir/s.snap");
    else
      EXPECT_FALSE(KernelSnapshot::readFile(file).settings.stopOnError);  // the path as it reads now
    ASSERT_EQ(::unlink((root + "/ok/dir").c_str()), 0);
    ASSERT_EQ(::rename((root + "/ok/moved").c_str(), (root + "/ok/dir").c_str()), 0);
  }
  Sandbox::reset();
}
