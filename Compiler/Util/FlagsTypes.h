#pragma once
// The types of the kernel's flag records and flag values.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "Back/ErrorTypes.h"
#include "Util/Array.h"
#include "Util/List.h"
#include "Util/Union.h"

namespace Flags {

enum class flagVisibility { INTERNAL_FLAG, PUBLIC_FLAG };

// The value of a configuration flag; the variant of a flag's default fixes
// its value type.
struct NO_VALUE;
struct BOOL_VALUE;
struct INT_VALUE;
struct REAL_VALUE;
struct STRING_VALUE;
struct STRING_LIST_VALUE;
struct ENUM_VALUE;
struct flagData
    : Union<flagData, NO_VALUE, BOOL_VALUE, INT_VALUE, REAL_VALUE, STRING_VALUE, STRING_LIST_VALUE, ENUM_VALUE> {
  using Union::Union;
};
struct NO_VALUE {
  QOR_FIELDS(NO_VALUE)
};
struct BOOL_VALUE {
  bool data;
  QOR_FIELDS(BOOL_VALUE, data)
};
struct INT_VALUE {
  std::int64_t data;
  QOR_FIELDS(INT_VALUE, data)
};
struct REAL_VALUE {
  double data;
  QOR_FIELDS(REAL_VALUE, data)
};
struct STRING_VALUE {
  std::string data;
  QOR_FIELDS(STRING_VALUE, data)
};
struct STRING_LIST_VALUE {
  List<std::string> data;
  QOR_FIELDS(STRING_LIST_VALUE, data)
};
// The value and the flag's whole enumeration (name, value).
struct ENUM_VALUE {
  std::int64_t value;
  List<std::pair<std::string, std::int64_t>> names;
  QOR_FIELDS(ENUM_VALUE, value, names)
};

// The accepted values of a flag.
struct NAME_OPTIONS;
struct DESCRIBED_OPTIONS;
struct validOptions : Union<validOptions, NAME_OPTIONS, DESCRIBED_OPTIONS> {
  using Union::Union;
};
struct NAME_OPTIONS {
  List<std::string> options;
  QOR_FIELDS(NAME_OPTIONS, options)
};
struct DESCRIBED_OPTIONS {
  List<std::pair<std::string, ErrorTypes::translatableContent>> options;
  QOR_FIELDS(DESCRIBED_OPTIONS, options)
};

struct debugFlag {
  std::int64_t index;  // position in allDebugFlags, from 1
  std::string name;
  bool default_;
  ErrorTypes::translatableContent description;
  QOR_FIELDS(debugFlag, index, name, default_, description)
};

struct configFlag {
  std::int64_t index;  // position in allConfigFlags, from 1
  std::string name;
  std::optional<std::string> shortName;
  flagVisibility visibility;
  flagData defaultValue;
  std::optional<Flags::validOptions> validOptions;
  ErrorTypes::translatableContent description;
  QOR_FIELDS(configFlag, index, name, shortName, visibility, defaultValue, validOptions, description)
};

// The store of current values, indexed by the flags' index - 1.
struct flagTables {
  Array<std::uint8_t> debugFlags;
  Array<flagData> configFlags;
};

}  // namespace Flags
