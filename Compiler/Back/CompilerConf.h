#pragma once
// CompilerConf: the external C compiler: its configuration from the session
// settings, kind, default and build-step flags, set-up script arguments,
// triplets, and library and object names.

#include <optional>
#include <string>

#include "Util/System.h"
#include "Back/SettingsZo.h"  // the target architectures
#include "shared/Platform.h"

namespace CompilerConf {

enum class compiler { clangxx, gxx, cl, unknown };

struct targetPlatform {
  System::platform kind;
  Platform::architecture arch;
};

struct configuration {
  compiler kind = compiler::unknown;
  std::string path;
  std::string version;
  std::optional<std::string> sdkPath;
  std::optional<std::string> userFlags;
  std::optional<std::string> setupScriptUserArgs;
  targetPlatform target{System::platform::Linux, Platform::architecture::x86_64};
};

targetPlatform createTargetPlatform(System::platform kind, Platform::architecture arch);
Platform::architecture platformTargetArch(const targetPlatform& t);

configuration getDefaultCompilerConf();
compiler compilerFromString(const std::string& command);
std::string compilerPrintCommand(const configuration& c);
std::string compilerDefaultLibPrefix(const configuration& c);
std::string getCompileOnlyFlag(const configuration& c);
std::string getCModeFlag(const configuration& c);
std::string getEmbedManifestFlags(const configuration& c);
std::string compilerDefaultDynamicLibExt(const configuration& c);
std::string compilerDefaultStaticLibExt(const configuration& c);
std::string compilerDefaultObjectExt(const configuration& c);
std::string gccOSSpecificFlags(System::platform p);
std::string archTargetTripletPart(Platform::architecture a);
std::string targetArchToQorDirSuffix(Platform::architecture a);
std::string gccArchSpecificCompilerFlags(Platform::architecture a);

std::string getDefaultFlagsForCompiler(const configuration& c, std::optional<bool> cxx = std::nullopt);
std::string generateCompilerFlags(const configuration& c, bool compileOnly, std::optional<bool> cxx = std::nullopt);
std::string getDefaultSetupScriptArgsForCompiler(const configuration& c);
std::string compilerVcvarsallArg(const configuration& c);
std::string getDefaultFlagsForCompilerString(const std::string& command, const std::string& version,
                                             Platform::architecture arch);
std::string getDefaultSetupScriptArgsForCompilerString(const std::string& command, const std::string& version,
                                                       Platform::architecture arch);
// "-isysroot" and the SDK path quoted for the shell, or empty.
std::string getIsysrootFlag(const configuration& c);
std::string platformTriplet(const targetPlatform& t);
std::string hostTriplet();
std::string compilerTargetTriplet(const configuration& c);
std::string platformToQorDirName(const targetPlatform& t);
std::string compilerQorPlatformPath(const configuration& c);
std::string generateStaticLibName(const configuration& c, const std::string& name);
std::string generateDynamicLibName(const configuration& c, const std::string& name);
std::string generateObjectName(const configuration& c, const std::string& sourceFile);

// A word for a POSIX shell command line: single-quoted, with embedded single
// quotes closed, escaped and reopened.
std::string shellQuote(const std::string& word);
// False in sandbox mode: the commands that change the compiler, its path,
// SDK path, flags or set-up arguments would let a sandboxed client run any program.
bool compilerSettingsChangeable();

}  // namespace CompilerConf
