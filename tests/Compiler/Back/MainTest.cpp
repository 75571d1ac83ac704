#include "Back/Main.h"

#include <gtest/gtest.h>

#include <any>
#include <functional>

#include "Back/ErrorExt.h"
#include "Back/MPrint.h"
#include "Front/UnitAbsynBuilder.h"
#include "Kernel/KernelCallbacks.h"
#include "Parser/Parser.h"

namespace {
using E = Absyn::exp;
E call(const std::string& name, List<E> args = {}) {
  return Absyn::CALL{Absyn::CREF_IDENT{name, {}}, Absyn::FUNCTIONARGS{{args, {}}}};
}
GlobalScript::statements exps(std::vector<E> es) {
  List<GlobalScript::statement>::Builder b;
  for (const E& e : es) b.push_back(GlobalScript::IEXP{e});
  return GlobalScript::statements{b.finish(), false};
}
GlobalScript::statements alg(const Absyn::algorithm& a) {
  Absyn::ALGORITHMITEM item{a, std::nullopt, Absyn::info{}};
  return GlobalScript::statements{List<GlobalScript::statement>{GlobalScript::IALGORITHM{item}}, false};
}
}  // namespace

TEST(Main, SandboxChecksEveryCallOfAStatement) {
  EXPECT_TRUE(Main::sandboxAllowsAllCalls(exps({call("checkModel", {Absyn::CREF{Absyn::CREF_IDENT{"M", {}}}})})));
  EXPECT_FALSE(Main::sandboxAllowsAllCalls(exps({call("checkModel", {call("loadFile", {Absyn::STRING{"x"}})})})));
  EXPECT_FALSE(
      Main::sandboxAllowsAllCalls(exps({Absyn::BINARY{call("clear"), Absyn::operator_::ADD, call("readFile")}})));
  EXPECT_TRUE(
      Main::sandboxAllowsAllCalls(alg(Absyn::ALG_NORETCALL{Absyn::CREF_IDENT{"clear", {}}, Absyn::FUNCTIONARGS{}})));
  EXPECT_FALSE(Main::sandboxAllowsAllCalls(alg(
      Absyn::ALG_NORETCALL{Absyn::CREF_IDENT{"clear", {}}, Absyn::FUNCTIONARGS{{List<E>{call("get_env_var")}, {}}}})));
  EXPECT_FALSE(
      Main::sandboxAllowsAllCalls(alg(Absyn::ALG_ASSIGN{Absyn::CREF{Absyn::CREF_IDENT{"x", {}}}, call("clear")})));
}

TEST(Main, FileKindsComeFromTheNameEnding) {
  EXPECT_TRUE(Main::isScriptFile("a.mos"));
  EXPECT_TRUE(Main::isModelicaFile("a.mo"));
  EXPECT_TRUE(Main::isModelicaFile("demo"));  // ends in "mo"
  EXPECT_TRUE(Main::isFlatModelicaFile("a.mof"));
  EXPECT_FALSE(Main::isModelicaFile("a.txt"));
  EXPECT_EQ(KernelExitCodes::to_int(KernelExitCodes::outcome::ServerStartFailed), 62);
}

TEST(Main, StartUpRegistersTheCallbacksOfEveryModule) {
  using namespace KernelCallbacks;
  Main::registerCallbacks();
  // The names the class-based code looks up, with the signatures it casts to.
  EXPECT_NO_THROW(std::any_cast<AddSourceMessage>(lookup("ErrorExt.addSourceMessage")));
  EXPECT_NO_THROW(std::any_cast<SetApplicationPath>(lookup("Sandbox.setApplicationPath")));
  EXPECT_NO_THROW(std::any_cast<Absolute>(lookup("MPath.absolute")));
  EXPECT_NO_THROW(std::any_cast<GetKernelSessionFilename>(lookup("Sandbox.getKernelSessionFilename")));
  for (const char* name :
       {"ErrorExt.setCheckpoint", "ErrorExt.rollBack", "MPrint.printBuf", "MPrint.getString", "MPrint.printErrorBuf",
        "MPrint.clearNamedBuf", "DebugZoExt.execstatEnter", "DebugZoExt.execstatExternal"})
    EXPECT_NO_THROW(lookup(name)) << name;

  // The registered functions act on the modules' own state.
  ErrorExt::clearMessages();
  std::any_cast<AddMessage>(lookup("ErrorExt.addMessage"))(4711, 11, 1, "registered %s", {"queue"});
  EXPECT_TRUE(std::any_cast<GetMessagePresent>(lookup("ErrorExt.getMessagePresent"))(4711));
  EXPECT_EQ(std::any_cast<GetNumErrorMessages>(lookup("ErrorExt.getNumErrorMessages"))(), 1);
  ErrorExt::clearMessages();
  MPrint::clearBuf();
  std::any_cast<std::function<void(const std::string&)>>(lookup("MPrint.printBuf"))("buffered");
  EXPECT_EQ(MPrint::getString(), "buffered");
  MPrint::clearBuf();
}

TEST(Main, StartUpGivesUnitCheckingTheClassesOfAProgram) {
  Main::registerCallbacks();
  std::optional<Absyn::program> p = Parser::parsestring(
      "package P\n  model A\n    model B end B;\n  protected\n    model Hidden end Hidden;\n  end A;\nend P;\n"
      "model C end C;\n");
  ASSERT_TRUE(p);
  std::vector<std::string> names;
  for (const Absyn::class_& c : UnitAbsynBuilder::classesOfProgram()(*p)) names.push_back(c.name);
  EXPECT_EQ(names, (std::vector<std::string>{"P", "A", "B", "C"}));
}
