#include "Back/NameTable.h"

#include <vector>

#include "Back/ErrorZo.h"
#include "Util/Failure.h"
#include "shared/StringZo.h"

namespace NameTable {

namespace {

struct State {
  nameTable simulation = makeTable(1000);
  nameTable local = makeTable(100);
  nameTable functions = makeTable(100);
  nameTable returnTypes = makeTable(100);
  std::unordered_map<std::string, std::string> defines;
  int64_t chunkCounter = 0;
  int64_t eventFunctionCounter = 0;
  int64_t eventRelationCounter = 0;
  State() {
    defines.reserve(1000);
    setName("time", "globalData->timeValue", simulation);
  }
};

State& state() {
  static State s;
  return s;
}

// The mangling table and the order in which unmangling applies it.
const char* mangleCode(char c) {
  switch (c) {
    case '.': return "$_";
    case '_': return "$u";
    case ',': return "$c";
    case '[': return "$B";
    case ']': return "$b";
    case '(': return "$P";
    case ')': return "$p";
    case '<': return "$T";
    case '>': return "$t";
    default: return nullptr;
  }
}
const std::pair<const char*, char> kUnmangleOrder[] = {{"$u", '_'}, {"$_", '.'}, {"$c", ','}, {"$B", '['}, {"$b", ']'},
                                                       {"$P", '('}, {"$p", ')'}, {"$T", '<'}, {"$t", '>'}};

bool isQuoted(const std::string& key) { return key.find('\'') != std::string::npos; }

std::string numbered(nameTable& table, const std::string& prefix) {
  std::string name = prefix + std::to_string(table.counter);
  incCounter(table);
  return name;
}

}  // namespace

nameTable makeTable(std::size_t capacity) {
  nameTable t;
  t.map.reserve(capacity);
  return t;
}

void clearTable(nameTable& table) {
  table.map.clear();
  table.counter = 0;
}

void incCounter(nameTable& table) { ++table.counter; }

nameTable& simulationNames() { return state().simulation; }
nameTable& functionLocalNames() { return state().local; }
nameTable& functionNames() { return state().functions; }
nameTable& functionReturnTypes() { return state().returnTypes; }

std::string mangleCref(const std::string& text) {
  std::string r;
  r.reserve(text.size() + 8);
  for (char c : text) {
    if (const char* code = mangleCode(c))
      r += code;
    else
      r += c;
  }
  return r;
}

std::string unmangleCref(const std::string& text) {
  std::string r = text;
  for (const auto& [code, c] : kUnmangleOrder) {
    std::string out;
    out.reserve(r.size());
    for (std::size_t i = 0; i < r.size();) {
      if (r.compare(i, 2, code) == 0) {
        out += c;
        i += 2;
      } else {
        out += r[i++];
      }
    }
    r = std::move(out);
  }
  return r;
}

std::string getName(const std::string& key, nameTable& table, const std::string& prefix) {
  auto it = table.map.find(key);
  if (it != table.map.end()) return it->second;
  std::string name = isQuoted(key) ? numbered(table, prefix) : prefix + mangleCref(key);
  table.map.emplace(key, name);
  return name;
}

std::string generateLocalVarName(const std::string& reference) {
  std::string r;
  std::size_t start = 0;
  for (;;) {
    std::size_t dot = reference.find('.', start);
    std::string part = reference.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
    r += getName(part, functionLocalNames(), "$l");
    if (dot == std::string::npos) break;
    r += '.';
    start = dot + 1;
  }
  return r;
}

std::string getNameFunction(const std::string& key, nameTable& table, const std::string& prefix) {
  auto it = table.map.find(key);
  if (it != table.map.end()) return it->second;
  std::string name = isQuoted(key) ? numbered(table, prefix) : generateLocalVarName(key);
  table.map[key] = name;
  return name;
}

void setName(const std::string& key, const std::string& name, nameTable& table) { table.map[key] = name; }

bool isPseudoCref(const std::string& text) {
  if (text.empty() || (text[0] != '$' && text[0] != '&')) return false;
  static const char* const ordinary[] = {"$der",      "$dummy",         "$algDummy",   "$whenCondition",
                                         "$dynState", "$eventVariable", "$clockedVar", "$qorTemp"};
  for (const char* p : ordinary)
    if (StringZo::startsWith(p, text)) return false;
  return true;
}

std::string getPseudoVarNameSimulation(const std::string& reference, nameTable& table, const std::string& prefix) {
  static const char* const words[] = {"CPRE", "PRE", "START"};
  for (const char* word : words) {
    std::string head = std::string("$") + word + ".";
    if (!StringZo::startsWith(head, reference)) continue;
    std::string name = getName(reference.substr(head.size()), table, prefix);
    switch (word[0]) {
      case 'C': return "$previous" + name;
      case 'P': return "$pre" + name;
      case 'S': return "START_VALUE_REF(" + name + ")";
      default: internalFailureAt("Compiler/Back/NameTable", "getPseudoVarNameSimulation", 0, "NameTable not updated");
    }
  }
  return reference;
}

std::string getVarNameSimulation(const std::string& reference) {
  if (isPseudoCref(reference)) return getPseudoVarNameSimulation(reference, simulationNames(), "$$");
  return getName(reference, simulationNames(), "$$");
}

std::string getVarNameFunction(const std::string& reference) {
  if (isPseudoCref(reference)) return reference;
  return getNameFunction(reference, functionLocalNames(), "$l");
}

std::string getMemberName(const std::string& member) { return getNameFunction(member, functionLocalNames(), "$l"); }

std::string getExtCallVarName(const std::string& name) { return "$e" + name; }

std::string getIteratorName(const std::string& name, int64_t n) {
  if (name.empty()) throw InvalidArgument("NameTable.getIteratorName: empty iterator name");
  if (name[0] == '$') return name;
  return "$i" + std::to_string(n) + "_" + mangleCref(name);
}

void setFuncName(const std::string& path, const std::string& name) { setName(path, name, functionNames()); }

namespace {
// A "$" B "." C, with A free of "$", B free of ".", C free of "$", becomes
// A "." C "<" D ">", D being B with "$" read as ".".
std::string rewriteFunctionPath(const std::string& path) {
  std::size_t dollar = path.find('$');
  if (dollar == std::string::npos || dollar == 0) return path;
  std::size_t dot = path.find('.', dollar + 1);
  if (dot == std::string::npos || dot == dollar + 1 || dot + 1 >= path.size()) return path;
  std::string c = path.substr(dot + 1);
  if (c.find('$') != std::string::npos) return path;
  std::string b = path.substr(dollar + 1, dot - dollar - 1);
  for (char& ch : b)
    if (ch == '$') ch = '.';
  return path.substr(0, dollar) + "." + c + "<" + b + ">";
}
}  // namespace

std::string getFuncName(const std::string& path) {
  auto it = functionNames().map.find(path);
  if (it != functionNames().map.end()) return it->second;
  return getName(rewriteFunctionPath(path), functionNames(), "_$");
}

void setFuncRetType(const std::string& key, const std::string& type) { setName(key, type, functionReturnTypes()); }

std::pair<std::string, bool> getFuncRetType(const std::string& key) {
  auto it = functionReturnTypes().map.find(key);
  if (it == functionReturnTypes().map.end()) return {std::string(), false};
  return {it->second, it->second == "void"};
}

std::string getComplexNameFromConstructor(const std::string& name) { return "modelica" + name; }

std::string getChunkFunctionString(int64_t n) { return "chunkFunction_" + std::to_string(n); }
std::string getUniqueChunkFunctionName() { return getChunkFunctionString(state().chunkCounter++); }
std::string getEventFunctionVariableString(int64_t n) { return "$eventFunctionVariable" + std::to_string(n); }
std::string getUniqueEventFunctionVariableName() {
  return getEventFunctionVariableString(state().eventFunctionCounter++);
}
std::string getEventRelationVariableString(int64_t n) { return "$eventRelationVariable" + std::to_string(n); }
std::string getUniqueEventRelationVariableName() {
  return getEventRelationVariableString(state().eventRelationCounter++);
}
bool isEventFunctionVariableName(const std::string& name) {
  return StringZo::startsWith("$eventFunctionVariable", name);
}
bool isEventRelationVariableName(const std::string& name) {
  return StringZo::startsWith("$eventRelationVariable", name);
}

void setSimulationGlobalDefine(const std::string& macro, const std::string& storage) {
  state().defines[macro] = storage;
}

const std::string& getSimulationGlobalDefine(const std::string& macro) {
  auto it = state().defines.find(macro);
  if (it == state().defines.end())
    throw Error::ErrorMessage(ErrorZo::MSG_15028,
                              List<std::string>{"Cannot restore global define for unexpected variable: " + macro});
  return it->second;
}

std::string unmanglePseudo(const std::string& text) {
  if (StringZo::startsWith("der$_", text)) return "der(" + text.substr(5) + ")";
  return text;
}

std::string subsFrom(int64_t n, const std::string& text) {
  if (n < 0 || static_cast<std::size_t>(n) > text.size())
    throw InvalidArgument("NameTable.subsFrom: position out of range");
  return text.substr(static_cast<std::size_t>(n));
}

std::string unmangle(const std::string& name) {
  if (StringZo::startsWith("$$$", name)) return unmanglePseudo(subsFrom(3, name));
  for (const char* p : {"$$", "$a", "$i", "$l", "$m", "_$"})
    if (StringZo::startsWith(p, name)) return unmangleCref(subsFrom(2, name));
  if (StringZo::startsWith("modelica_$", name)) return unmangleCref(subsFrom(10, name));
  return name;
}

void resetTables() {
  State& s = state();
  clearTable(s.simulation);
  clearTable(s.local);
  clearTable(s.functions);
  clearTable(s.returnTypes);
  s.defines.clear();
  s.chunkCounter = s.eventFunctionCounter = s.eventRelationCounter = 0;
  setName("time", "globalData->timeValue", s.simulation);
}

}  // namespace NameTable
