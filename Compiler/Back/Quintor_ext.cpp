#include "Back/Quintor_ext.h"

#include <cstdio>

#include "Back/SettingsZo.h"
#include "Util/Array.h"
#include "Util/Failure.h"
#include "Util/System.h"
#include "shared/StringSet.h"

namespace Quintor_ext {

namespace {
Array<int64_t>& ticks() {
  static Array<int64_t> t = Array<int64_t>::filled(8, 0);
  return t;
}
StringSet::StringMap<int64_t>& clients() {
  static StringSet::StringMap<int64_t> c;
  return c;
}
std::size_t slotIndex(int64_t slot) {
  if (slot < 0 || slot > 7) throw IndexOutOfBounds("Quintor_ext: counter slot " + std::to_string(slot));
  return static_cast<std::size_t>(slot);
}
}  // namespace

int64_t tickId(int64_t slot) {
  std::size_t i = slotIndex(slot);
  int64_t v = ticks().at(i);
  ticks().set(i, v + 1);
  return v;
}

void tickResetId(int64_t slot) { ticks().set(slotIndex(slot), 0); }

void resetAllIds() {
  for (std::size_t i = 0; i < 8; ++i) ticks().set(i, 0);
}

bool addClient(const std::string& name) {
  ++clients()[name];
  return true;
}

bool removeClient(const std::string& name) {
  auto it = clients().find(name);
  if (it != clients().end() && it->second > 0) --it->second;
  return true;
}

bool clearClientCount(const std::string& name) {
  auto it = clients().find(name);
  if (it != clients().end()) it->second = 0;
  return true;
}

int64_t getClientCount(const std::string& name) {
  auto it = clients().find(name);
  return it == clients().end() ? 0 : it->second;
}

int64_t getTotalClientCount() {
  int64_t n = 0;
  for (const auto& kv : clients()) n += kv.second;
  return n;
}

void printClientCount() {
  std::string out = "Connected clients:\n";
  for (const auto& [name, count] : clients()) out += name + ": " + std::to_string(count) + "\n";
  out += "------------------\n";
  std::fputs(out.c_str(), stdout);
  std::fflush(stdout);
}

std::string toFMIVariableName(const std::string& name) {
  std::string s = name;
  int k = 0;
  auto matches = [](const std::string& t) { return t.size() >= 5 && t.compare(0, 4, "der(") == 0 && t.back() == ')'; };
  while (matches(s)) {
    s = s.substr(4, s.size() - 5);
    ++k;
  }
  if (k == 0) return name;
  if (k == 1) return "der(" + s + ")";
  return "der(" + s + "," + std::to_string(k) + ")";
}

void resetRandomState() { System::randomSeed(static_cast<uint64_t>(SettingsZo::randomInitSeed())); }

void solveLinearSystem() {
  internalFailureAt("Compiler/Back/Quintor_ext", "solveLinearSystem", 54,
                    "No implementation for function 'solveLinearSystem'");
}

void resetClients() { clients().clear(); }

}  // namespace Quintor_ext
