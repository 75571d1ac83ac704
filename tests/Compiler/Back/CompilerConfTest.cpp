#include "Back/CompilerConf.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <cstdlib>

#include "Back/BuildLog.h"
#include "Back/Error.h"
#include "Back/ErrorExt.h"
#include "Back/MSystem.h"
#include "Back/SettingsZo.h"
#include "Util/Failure.h"
#include "shared/MPath.h"

using namespace CompilerConf;
using Platform::architecture;

namespace {
class CompilerConfTest : public ::testing::Test {
protected:
  void SetUp() override {
    SettingsZo::reset();
    ErrorExt::reset();
  }
  void TearDown() override {
    SettingsZo::reset();
    ErrorExt::reset();
  }
  configuration conf(compiler k, System::platform p, architecture a, const std::string& version = "") {
    configuration c;
    c.kind = k;
    c.version = version;
    c.target = {p, a};
    return c;
  }
};
}  // namespace

TEST_F(CompilerConfTest, CompilerKinds) {
  EXPECT_EQ(compilerFromString("C:\\VS\\bin\\cl"), compiler::cl);
  EXPECT_EQ(compilerFromString("/usr/bin/g++"), compiler::gxx);
  EXPECT_EQ(compilerFromString("clang++"), compiler::clangxx);
  EXPECT_EQ(ErrorExt::getNumMessages(), 0);
  EXPECT_EQ(compilerFromString("cl.exe"), compiler::unknown);
  EXPECT_EQ(compilerFromString("gcc"), compiler::unknown);
  EXPECT_NE(ErrorExt::getMessagesStr().find("Unknown compiler type: cl.exe."), std::string::npos);
  configuration u = conf(compiler::unknown, System::platform::Linux, architecture::x86_64);
  EXPECT_EQ(generateCompilerFlags(u, true, true), "");
  EXPECT_EQ(compilerPrintCommand(u), "");
}

TEST_F(CompilerConfTest, Flags) {
  configuration g = conf(compiler::gxx, System::platform::Linux, architecture::x86_64);
  EXPECT_EQ(getDefaultFlagsForCompiler(g, true), "-m64 -D_GLIBCXX_USE_CXX11_ABI=0 -fPIC -std=c++98");
  EXPECT_EQ(generateCompilerFlags(g, true, false), "-std=c99 -m64 -fPIC -std=c++98 -c");
  SettingsZo::setBoolValue("debugModel", true);
  SettingsZo::setBoolValue("compilerWarningsAsErrors", true);
  EXPECT_EQ(generateCompilerFlags(g, false), "-m64 -fPIC -std=c++98 -g -Werror");
  g.userFlags = "-O3";
  g.sdkPath = "/sdk/it's here";
  EXPECT_EQ(generateCompilerFlags(g, true, false), "-std=c99 -isysroot '/sdk/it'\\''s here' -O3 -c");

  configuration cl = conf(compiler::cl, System::platform::Win, architecture::x86, "VS2012");
  EXPECT_EQ(getDefaultFlagsForCompiler(cl), "/MT /EHa /DEBUG /Zi /WX");
  cl.version = "VS2013";
  SettingsZo::setBoolValue("debugModel", false);
  SettingsZo::setBoolValue("compilerWarningsAsErrors", false);
  EXPECT_EQ(getDefaultFlagsForCompiler(cl), "/MT /EHa /FS");
  EXPECT_EQ(getEmbedManifestFlags(cl), "/MANIFEST /MANIFEST:EMBED /MANIFESTUAC:\"level = 'asInvoker'\" ");
}

TEST_F(CompilerConfTest, SetupScriptArguments) {
  configuration cl = conf(compiler::cl, System::platform::Win, architecture::x86_64, "VS2015");
  EXPECT_EQ(compilerVcvarsallArg(cl), "x86_amd64");
  cl.version = "VS2017";
  EXPECT_EQ(compilerVcvarsallArg(cl), "-arch=amd64 -force-qprocess-quoting");
  cl.target.arch = architecture::x86;
  EXPECT_EQ(getDefaultSetupScriptArgsForCompiler(cl), "-arch=x86");
  cl.target.arch = architecture::arm;
  EXPECT_EQ(getDefaultSetupScriptArgsForCompiler(cl), "");
  EXPECT_EQ(platformToQorDirName(cl.target), "win-arm");
  cl.setupScriptUserArgs = "-arch=amd64";
  EXPECT_EQ(compilerVcvarsallArg(cl), "-arch=amd64 -force-qprocess-quoting");
}

TEST_F(CompilerConfTest, NamesAndTriplets) {
  configuration g = conf(compiler::gxx, System::platform::Linux, architecture::x86);
  EXPECT_EQ(compilerTargetTriplet(g), "i686-pc-linux");
  EXPECT_EQ(hostTriplet(), "x86_64-pc-linux");
  EXPECT_EQ(platformTriplet({System::platform::Osx, architecture::arm}), "arm-apple-darwin");
  EXPECT_EQ(generateStaticLibName(g, "m"), "libm.a");
  EXPECT_EQ(generateDynamicLibName(g, "m"), "libm.so");
  EXPECT_EQ(generateObjectName(g, "dir/model.c"), "dir/model.o");
  EXPECT_THROW(generateObjectName(g, "noext"), Error::ErrorMessage);
  configuration cl = conf(compiler::cl, System::platform::Win, architecture::x86_64, "VS2015");
  EXPECT_EQ(generateStaticLibName(cl, "m"), "m.lib");
  EXPECT_EQ(compilerQorPlatformPath(cl), "win64/VS2015");
  EXPECT_EQ(compilerPrintCommand(g), "g++");
  g.path = "/opt/gcc/bin/g++";
  EXPECT_EQ(compilerPrintCommand(g), "/opt/gcc/bin/g++");
}

TEST_F(CompilerConfTest, PlatformDefaults) {
  setenv("ZO_DEFAULT_COMPILE_CMD", "", 1);
  EXPECT_EQ(Platform::getDefaultCompileCommand(), "");
  unsetenv("ZO_DEFAULT_COMPILE_CMD");
  EXPECT_EQ(Platform::getDefaultCompileCommand(), "g++");
  unsetenv("ZO_DEFAULT_COMPILE_ARCH");
  EXPECT_EQ(Platform::getDefaultCompilerArch(), architecture::x86_64);
  setenv("ZO_DEFAULT_COMPILE_ARCH", "arm", 1);
  EXPECT_EQ(Platform::getDefaultCompilerArch(), architecture::arm);
  setenv("ZO_DEFAULT_COMPILE_ARCH", "sparc", 1);
  EXPECT_THROW(Platform::getDefaultCompilerArch(), Error::ErrorMessage);
  unsetenv("ZO_DEFAULT_COMPILE_ARCH");
  EXPECT_THROW(Platform::architecture_of_string("X86"), InvalidArgument);
  setenv("ZO_DEFAULT_COMPILE_VERSION", "", 1);
  std::string version = Platform::getDefaultCompilerVersion();  // asks g++ itself
  EXPECT_FALSE(version.empty());
  EXPECT_EQ(version.find('\n'), std::string::npos);
  setenv("ZO_DEFAULT_COMPILE_VERSION", "12", 1);
  EXPECT_EQ(Platform::getDefaultCompilerVersion(), "12");
  unsetenv("ZO_DEFAULT_COMPILE_VERSION");
  setenv("ZO_DEFAULT_COMPILE_CMD", "/no/such/compiler", 1);
  EXPECT_EQ(Platform::getDefaultCompilerVersion(), "unknown");
  unsetenv("ZO_DEFAULT_COMPILE_CMD");
}

TEST_F(CompilerConfTest, BuildLog) {
  Sandbox::reset();
  MPath::reset();
  QTemporaryDir tmp;
  std::string dir = tmp.path().toStdString();
  BuildLog::writeBuildLogFile("nowhere");
  EXPECT_TRUE(QDir(tmp.path()).isEmpty());
  auto base = [&](const std::string& n) { return Sandbox::approve(Sandbox::Permissions::read_write, dir + "/" + n); };
  BuildLog::setBuildLogFile(base("m1"));
  BuildLog::writeBuildLogFile("Step 1");
  EXPECT_EQ(MSystem::readFile(dir + "/m1_build.log"), "Step 1\n");
  BuildLog::setBuildLogFile(base("m1"));
  EXPECT_EQ(MSystem::readFile(dir + "/m1_build.log"), "");
  BuildLog::setBuildLogFile(base("m2"));
  EXPECT_FALSE(MPath::fileExists(dir + "/m1_build.log"));
  EXPECT_TRUE(MPath::fileExists(dir + "/m2_build.log"));
  MPath::reset();
}
