#pragma once
// NameTable: the C identifiers of generated code. One Modelica name yields the
// same C name between two resets; numbered names of chunk functions and event
// variables; function return types; global defines; unmangling for messages.

#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>

namespace NameTable {

// A map from key text to C name and the counter of numbered names.
struct nameTable {
  std::unordered_map<std::string, std::string> map;
  int64_t counter = 0;
};

nameTable makeTable(std::size_t capacity = 100);
void clearTable(nameTable& table);
void incCounter(nameTable& table);

// The module's tables.
nameTable& simulationNames();
nameTable& functionLocalNames();
nameTable& functionNames();
nameTable& functionReturnTypes();

std::string mangleCref(const std::string& text);
std::string unmangleCref(const std::string& text);
std::string getName(const std::string& key, nameTable& table, const std::string& prefix);
std::string generateLocalVarName(const std::string& reference);
std::string getNameFunction(const std::string& key, nameTable& table, const std::string& prefix);
void setName(const std::string& key, const std::string& name, nameTable& table);
bool isPseudoCref(const std::string& text);
std::string getPseudoVarNameSimulation(const std::string& reference, nameTable& table, const std::string& prefix);
std::string getVarNameSimulation(const std::string& reference);
std::string getVarNameFunction(const std::string& reference);
std::string getMemberName(const std::string& member);
std::string getExtCallVarName(const std::string& name);
std::string getIteratorName(const std::string& name, int64_t n);
void setFuncName(const std::string& path, const std::string& name);
std::string getFuncName(const std::string& path);
void setFuncRetType(const std::string& key, const std::string& type);
std::pair<std::string, bool> getFuncRetType(const std::string& key);
std::string getComplexNameFromConstructor(const std::string& name);
std::string getChunkFunctionString(int64_t n);
std::string getUniqueChunkFunctionName();
std::string getEventFunctionVariableString(int64_t n);
std::string getUniqueEventFunctionVariableName();
std::string getEventRelationVariableString(int64_t n);
std::string getUniqueEventRelationVariableName();
bool isEventFunctionVariableName(const std::string& name);
bool isEventRelationVariableName(const std::string& name);
void setSimulationGlobalDefine(const std::string& macro, const std::string& storage);
const std::string& getSimulationGlobalDefine(const std::string& macro);
std::string unmanglePseudo(const std::string& text);
std::string subsFrom(int64_t n, const std::string& text);
std::string unmangle(const std::string& name);
void resetTables();

}  // namespace NameTable
