#pragma once
// UnitParserExt: the interface through which unit checking hands unit
// definitions and unit texts to a unit parser. This system has no such
// parser: every operation fails with a fixed "No implementation" text. An
// implementation can be installed (tests install a working double); each
// operation it leaves empty keeps failing.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace UnitParserExt {

// What str2unit gives and unit2str takes: numerators and denominators of the
// base-unit exponents and of the type-parameter exponents, the type
// parameters' names, the scale factor and the offset.
struct unitParts {
  std::vector<std::int64_t> unitNums;
  std::vector<std::int64_t> unitDenoms;
  std::vector<std::int64_t> typeParamNums;
  std::vector<std::int64_t> typeParamDenoms;
  std::vector<std::string> typeParamNames;
  double scaleFactor = 1.0;
  double offset = 0.0;
};

struct implementation {
  std::function<void(const std::string& name, const std::string& exp)> addDerived;
  std::function<unitParts(const std::string& text)> str2unit;
  std::function<void()> checkpoint;
  std::function<void(const std::string& name)> addBase;
  std::function<void(const std::string& name, double weight)> registerWeight;
  std::function<void()> commit;
  std::function<void()> clear;
  std::function<void()> rollback;
  std::function<std::string(const unitParts& parts)> unit2str;
};

// Installs an implementation; an empty one restores the failing operations.
void setImplementation(implementation impl);

void addDerived(const std::string& name, const std::string& exp);
unitParts str2unit(const std::string& text);
void checkpoint();
void addBase(const std::string& name);
void registerWeight(const std::string& name, double weight);
void commit();
void clear();
void rollback();
std::string unit2str(const unitParts& parts);

}  // namespace UnitParserExt
