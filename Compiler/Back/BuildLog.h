#pragma once
// BuildLog: the progress log written next to a build's output.

#include <string>

#include "shared/Sandbox.h"

namespace BuildLog {

// Starts "<base>_build.log", removing the previous build log.
void setBuildLogFile(const Sandbox::approved_path& base);
// Appends the text and a line feed when a build log is named.
void writeBuildLogFile(const std::string& text);

}  // namespace BuildLog
