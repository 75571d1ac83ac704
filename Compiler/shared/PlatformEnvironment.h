#pragma once
// PlatformEnvironment: environment variables, the user's home directory and
// expansion of "${NAME}" references.

#include <optional>
#include <string>

namespace PlatformEnvironment {

// The variable's value, or the default when it is not set.
std::string getVar(const std::string& defaultValue, const std::string& name);
// HOME when it is set and names an existing directory.
std::optional<std::string> getHome();
// Every "${NAME}" (letters, digits, "_") replaced by the variable's value, or
// by the empty text when it is not set. Values are inserted as they are.
std::string expandVars(const std::string& text);

}  // namespace PlatformEnvironment
