#pragma once
// Platform: the defaults of the compiler settings, from environment variables
// and from the host.

#include <string>

namespace SettingsZo {
enum class targetArch;  // the settings' target architectures (Back/SettingsZo.h)
}

namespace Platform {

using architecture = SettingsZo::targetArch;

std::string string_of_architecture(architecture a);
// InvalidArgument("Platform.architecture_of_string") for an unknown text.
architecture architecture_of_string(const std::string& text);
std::string getDefaultCompileCommand();
std::string getDefaultCompilerVersion();
std::string getDefaultCompilerPath();
architecture getDefaultCompilerArch();

}  // namespace Platform
