#include "Front/UnitParserExt.h"

#include <utility>

#include "Util/Failure.h"

namespace UnitParserExt {

namespace {

implementation& current() {
  static implementation impl;
  return impl;
}

[[noreturn]] void noImplementation(const char* function, int line) {
  failLocated("Compiler/Front/UnitParserExt", function, line,
              std::string("No implementation for function '") + function + "'");
}

}  // namespace

void setImplementation(implementation impl) { current() = std::move(impl); }

void addDerived(const std::string& name, const std::string& exp) {
  if (!current().addDerived) noImplementation("addDerived", 3);
  current().addDerived(name, exp);
}
unitParts str2unit(const std::string& text) {
  if (!current().str2unit) noImplementation("str2unit", 8);
  return current().str2unit(text);
}
void checkpoint() {
  if (!current().checkpoint) noImplementation("checkpoint", 13);
  current().checkpoint();
}
void addBase(const std::string& name) {
  if (!current().addBase) noImplementation("addBase", 18);
  current().addBase(name);
}
void registerWeight(const std::string& name, double weight) {
  if (!current().registerWeight) noImplementation("registerWeight", 23);
  current().registerWeight(name, weight);
}
void commit() {
  if (!current().commit) noImplementation("commit", 31);
  current().commit();
}
void clear() {
  if (!current().clear) noImplementation("clear", 36);
  current().clear();
}
void rollback() {
  if (!current().rollback) noImplementation("rollback", 41);
  current().rollback();
}
std::string unit2str(const unitParts& parts) {
  if (!current().unit2str) noImplementation("unit2str", 46);
  return current().unit2str(parts);
}

}  // namespace UnitParserExt
