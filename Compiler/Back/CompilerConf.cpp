#include "Back/CompilerConf.h"

#include "Back/ErrorExt.h"
#include "Back/ErrorZo.h"
#include "Back/SettingsZo.h"
#include "Kernel/SystemBindings.h"
#include "shared/MPath.h"
#include "shared/Sandbox.h"
#include "shared/StringZo.h"

namespace CompilerConf {

using Platform::architecture;

targetPlatform createTargetPlatform(System::platform kind, architecture arch) { return {kind, arch}; }
architecture platformTargetArch(const targetPlatform& t) { return t.arch; }

namespace {
std::optional<std::string> nonEmpty(const std::string& s) {
  if (s.empty()) return std::nullopt;
  return s;
}
bool gccLike(compiler k) { return k == compiler::clangxx || k == compiler::gxx; }
}  // namespace

configuration getDefaultCompilerConf() {
  configuration c;
  c.kind = compilerFromString(SettingsZo::getStringValue("compileCommand"));
  c.path = SettingsZo::getStringValue("compilerPath");
  c.version = SettingsZo::getStringValue("compilerVersion");
  c.sdkPath = nonEmpty(SettingsZo::getStringValue("compilerSDKPath"));
  c.userFlags = nonEmpty(SettingsZo::getStringValue("compilerUserFlags"));
  c.setupScriptUserArgs = nonEmpty(SettingsZo::getStringValue("compilerSetupScriptUserArgs"));
  c.target = {SettingsZo::getCompilerTargetOS(), SettingsZo::getCompilerTargetArch()};
  return c;
}

compiler compilerFromString(const std::string& command) {
  std::size_t cut = command.find_last_of("\\/");
  std::string last = cut == std::string::npos ? command : command.substr(cut + 1);
  if (cut == std::string::npos && last.size() >= 2 && last[1] == ':') last = last.substr(2);
  if (last == "clang++") return compiler::clangxx;
  if (last == "g++") return compiler::gxx;
  if (last == "cl") return compiler::cl;
  const ErrorTypes::message& m = ErrorZo::MSG_15028;
  ErrorExt::addMessage(m.id, m.kind, m.severity, m.templateText(),
                       List<std::string>{"Unknown compiler type: " + last + "."});
  return compiler::unknown;
}

std::string compilerPrintCommand(const configuration& c) {
  switch (c.kind) {
    case compiler::clangxx: return c.path.empty() ? "clang++" : c.path;
    case compiler::gxx: return c.path.empty() ? "g++" : c.path;
    case compiler::cl: return "cl";
    default: return "";
  }
}
std::string compilerDefaultLibPrefix(const configuration& c) { return gccLike(c.kind) ? "lib" : ""; }
std::string getCompileOnlyFlag(const configuration& c) {
  return gccLike(c.kind) ? "-c" : (c.kind == compiler::cl ? "/c" : "");
}
std::string getCModeFlag(const configuration& c) {
  switch (c.kind) {
    case compiler::clangxx: return "-x c";
    case compiler::gxx: return "-std=c99";
    default: return "";
  }
}
std::string getEmbedManifestFlags(const configuration& c) {
  return c.kind == compiler::cl ? "/MANIFEST /MANIFEST:EMBED /MANIFESTUAC:\"level = 'asInvoker'\" " : "";
}
std::string compilerDefaultDynamicLibExt(const configuration& c) {
  switch (c.target.kind) {
    case System::platform::Win: return "dll";
    case System::platform::Linux: return "so";
    default: return "dylib";
  }
}
std::string compilerDefaultStaticLibExt(const configuration& c) {
  return c.target.kind == System::platform::Win ? "lib" : "a";
}
std::string compilerDefaultObjectExt(const configuration& c) {
  return c.target.kind == System::platform::Win ? "obj" : "o";
}
std::string gccOSSpecificFlags(System::platform p) {
  switch (p) {
    case System::platform::Linux: return "-D_GLIBCXX_USE_CXX11_ABI=0";
    case System::platform::Osx: return "-stdlib=libc++";
    default: return "";
  }
}
std::string archTargetTripletPart(architecture a) {
  switch (a) {
    case architecture::x86: return "i686";
    case architecture::x86_64: return "x86_64";
    default: return "arm";
  }
}
std::string targetArchToQorDirSuffix(architecture a) {
  switch (a) {
    case architecture::x86: return "32";
    case architecture::x86_64: return "64";
    default: return "-arm";
  }
}
std::string gccArchSpecificCompilerFlags(architecture a) {
  switch (a) {
    case architecture::x86: return "-m32";
    case architecture::x86_64: return "-m64";
    default: return "";
  }
}

std::string getDefaultFlagsForCompiler(const configuration& c, std::optional<bool> cxx) {
  bool debug = SettingsZo::getBoolValue("debugModel");
  bool werror = SettingsZo::getBoolValue("compilerWarningsAsErrors");
  if (gccLike(c.kind)) {
    return StringZo::concat_not_empty(
        " ", {gccArchSpecificCompilerFlags(c.target.arch), cxx.value_or(false) ? gccOSSpecificFlags(c.target.kind) : "",
              "-fPIC", "-std=c++98", debug ? "-g" : "", werror ? "-Werror" : ""});
  }
  if (c.kind == compiler::cl) {
    return StringZo::concat_not_empty(" ", {"/MT", "/EHa", c.version == "VS2012" ? "" : "/FS", debug ? "/DEBUG" : "",
                                            debug ? "/Zi" : "", werror ? "/WX" : ""});
  }
  return "";
}

std::string generateCompilerFlags(const configuration& c, bool compileOnly, std::optional<bool> cxx) {
  return StringZo::concat_not_empty(
      " ", {cxx && !*cxx ? getCModeFlag(c) : "", getIsysrootFlag(c),
            c.userFlags ? *c.userFlags : getDefaultFlagsForCompiler(c, cxx), compileOnly ? getCompileOnlyFlag(c) : ""});
}

std::string getDefaultSetupScriptArgsForCompiler(const configuration& c) {
  if (c.kind != compiler::cl || c.target.kind != System::platform::Win) return "";
  bool old = c.version == "VS2012" || c.version == "VS2013" || c.version == "VS2015";
  switch (c.target.arch) {
    case architecture::x86: return old ? "x86" : "-arch=x86";
    case architecture::x86_64: return old ? "x86_amd64" : "-arch=amd64";
    default: return "";
  }
}

std::string compilerVcvarsallArg(const configuration& c) {
  std::string a = c.setupScriptUserArgs ? *c.setupScriptUserArgs : getDefaultSetupScriptArgsForCompiler(c);
  if (a.find('=') != std::string::npos) a += " -force-qprocess-quoting";
  return a;
}

namespace {
configuration stringConfiguration(const std::string& command, const std::string& version, architecture arch) {
  configuration c;
  c.kind = compilerFromString(command);
  c.version = version;
  c.target = {SettingsZo::getCompilerTargetOS(), arch};
  return c;
}
}  // namespace

std::string getDefaultFlagsForCompilerString(const std::string& command, const std::string& version,
                                             architecture arch) {
  return getDefaultFlagsForCompiler(stringConfiguration(command, version, arch), true);
}
std::string getDefaultSetupScriptArgsForCompilerString(const std::string& command, const std::string& version,
                                                       architecture arch) {
  return getDefaultSetupScriptArgsForCompiler(stringConfiguration(command, version, arch));
}

std::string shellQuote(const std::string& word) {
  std::string r = "'";
  for (char ch : word) {
    if (ch == '\'')
      r += "'\\''";
    else
      r += ch;
  }
  return r + "'";
}

std::string getIsysrootFlag(const configuration& c) {
  if (!c.sdkPath) return "";
  return "-isysroot " + shellQuote(*c.sdkPath);
}

std::string platformTriplet(const targetPlatform& t) {
  std::string suffix = t.kind == System::platform::Win     ? "-pc-win32"
                       : t.kind == System::platform::Linux ? "-pc-linux"
                                                           : "-apple-darwin";
  return archTargetTripletPart(t.arch) + suffix;
}
std::string hostTriplet() { return platformTriplet({System::qor_platform(), architecture::x86_64}); }
std::string compilerTargetTriplet(const configuration& c) { return platformTriplet(c.target); }
std::string platformToQorDirName(const targetPlatform& t) {
  return System::string_of_platform(t.kind) + targetArchToQorDirSuffix(t.arch);
}
std::string compilerQorPlatformPath(const configuration& c) {
  std::string dir = platformToQorDirName(c.target);
  if (c.kind == compiler::cl) return SystemBindings::QPath_append(dir, c.version);
  return dir;
}
std::string generateStaticLibName(const configuration& c, const std::string& name) {
  return compilerDefaultLibPrefix(c) + name + "." + compilerDefaultStaticLibExt(c);
}
std::string generateDynamicLibName(const configuration& c, const std::string& name) {
  return compilerDefaultLibPrefix(c) + name + "." + compilerDefaultDynamicLibExt(c);
}
std::string generateObjectName(const configuration& c, const std::string& sourceFile) {
  return MPath::chop_extension(sourceFile) + "." + compilerDefaultObjectExt(c);
}

bool compilerSettingsChangeable() { return !Sandbox::sandboxMode(); }

}  // namespace CompilerConf
