#pragma once
// The kernel's own serialisation of a session for a detached kernel: the
// loaded program and the session settings, in a versioned binary format that
// is checked while it is read (sizes, nesting depth, tags and shapes).

#include <string>

#include "Back/SettingsZo.h"
#include "Script/GlobalScript.h"
#include "shared/Sandbox.h"

namespace KernelSnapshot {

struct Snapshot {
  GlobalScript::symbolTable symbolTable;
  SettingsZo::Settings settings;
};

std::string encode(const GlobalScript::symbolTable& symbolTable, const SettingsZo::Settings& settings);
// Fails (KernelFailure) with a message saying what is wrong when the bytes are
// not a snapshot of this format.
Snapshot decode(const std::string& bytes);

// Whole files; reading refuses files above the size cap. The file read is
// opened through its approval (from the approved location in sandbox mode).
void writeFile(const std::string& path, const GlobalScript::symbolTable& symbolTable,
               const SettingsZo::Settings& settings);
Snapshot readFile(const Sandbox::approved_path& file);

}  // namespace KernelSnapshot
