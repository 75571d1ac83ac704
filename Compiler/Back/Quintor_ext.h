#pragma once
// Quintor_ext: the eight numbering counters of the back end, the command
// server's client registry, the FMI form of derivative names and the
// re-seeding of the random generator.

#include <cstdint>
#include <string>

namespace Quintor_ext {

int64_t tickId(int64_t slot);
void tickResetId(int64_t slot);
void resetAllIds();
bool addClient(const std::string& name);
bool removeClient(const std::string& name);
bool clearClientCount(const std::string& name);
int64_t getClientCount(const std::string& name);
int64_t getTotalClientCount();
void printClientCount();
std::string toFMIVariableName(const std::string& name);
void resetRandomState();
[[noreturn]] void solveLinearSystem();
// The registry back to empty (tests).
void resetClients();

}  // namespace Quintor_ext
