#pragma once
// TestConfigTypes: the configured value of a variable in the initialisation
// entry of a model test configuration's simulation settings.

#include <cstdint>
#include <string>

#include "Util/Union.h"

namespace TestConfigTypes {

struct VALUE_NONE;
struct VALUE_BOOLEAN;
struct VALUE_INTEGER;
struct VALUE_FLOAT;
struct VALUE_STRING;
struct variableValue : Union<variableValue, VALUE_NONE, VALUE_BOOLEAN, VALUE_INTEGER, VALUE_FLOAT, VALUE_STRING> {
  using Union::Union;
};
struct VALUE_NONE {
  QOR_FIELDS(VALUE_NONE)
};
struct VALUE_BOOLEAN {
  bool value;
  QOR_FIELDS(VALUE_BOOLEAN, value)
};
struct VALUE_INTEGER {
  std::int64_t value;
  QOR_FIELDS(VALUE_INTEGER, value)
};
struct VALUE_FLOAT {
  double value;
  QOR_FIELDS(VALUE_FLOAT, value)
};
struct VALUE_STRING {
  std::string value;
  QOR_FIELDS(VALUE_STRING, value)
};

}  // namespace TestConfigTypes
