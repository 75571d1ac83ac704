#include "Util/Flags.h"

#include <cerrno>
#include <cstdlib>

#include "Back/Error.h"
#include "Back/ErrorExt.h"
#include "Back/ErrorUtil.h"
#include "Util/Failure.h"
#include "Util/Numbers.h"
#include "shared/StringZo.h"

namespace Flags {

namespace {

const std::string sourcePath = "Compiler/Util/Flags";

flagTables buildTables() {
  std::int64_t i = 1;
  for (const auto& f : allDebugFlags()) i = checkDebugFlag(f, i);
  return flagTables{createDebugFlags(), createConfigFlags()};
}

// The current tables, built on first use.
flagTables& loadedFlags() {
  static flagTables tables = buildTables();
  return tables;
}

void misplaced(const std::string& name, std::int64_t index, const char* list) {
  ErrorUtil::addMessage(Error::INTERNAL_ERROR,
                        {"Invalid flag " + name + " with index " + Numbers::intString(index) + " in Flags." + list +
                         ". Make sure that all flags are present and ordered correctly."});
}

std::string lowerAscii(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

std::string joinComma(const List<std::string>& l) {
  std::string s;
  for (const auto& x : l) {
    if (!s.empty()) s += ", ";
    s += x;
  }
  return s;
}

const flagData& valueAt(const configFlag& flag) {
  return loadedFlags().configFlags.at(static_cast<std::size_t>(flag.index - 1));
}

}  // namespace

// ---- tables -------------------------------------------------------------------------------

bool defaultDebugFlag(const debugFlag& flag) { return flag.default_; }

Array<std::uint8_t> createDebugFlags() {
  std::vector<std::uint8_t> v;
  for (const auto& f : allDebugFlags()) v.push_back(f.default_ ? 1 : 0);
  return Array<std::uint8_t>(std::move(v));
}

Array<flagData> createConfigFlags() {
  Array<flagData> values = Array<flagData>::filled(allConfigFlags().size(), flagData(NO_VALUE{}));
  std::int64_t i = 1;
  for (const auto& f : allConfigFlags()) i = setDefaultConfig(f, values, i);
  return values;
}

std::int64_t setDefaultConfig(const configFlag& flag, const Array<flagData>& values, std::int64_t expectedIndex) {
  if (flag.index != expectedIndex) {
    misplaced(flag.name, flag.index, "allConfigFlags");
    failLocated(sourcePath, "setDefaultConfig", 2384, "error");
  }
  values.set(static_cast<std::size_t>(expectedIndex - 1), flag.defaultValue);
  return expectedIndex + 1;
}

std::int64_t checkDebugFlag(const debugFlag& flag, std::int64_t expectedIndex) {
  if (flag.index != expectedIndex) {
    misplaced(flag.name, flag.index, "allDebugFlags");
    failLocated(sourcePath, "checkDebugFlag", 2411, "error");
  }
  return expectedIndex + 1;
}

// ---- reading the command line ---------------------------------------------------------------

List<std::string> readArgs(const List<std::string>& arguments) {
  const std::int64_t errors = ErrorExt::getNumErrorMessages();
  flagTables tables = loadedFlags();
  List<std::string>::Builder kept;
  for (const auto& arg : arguments)
    if (readArg(tables, arg)) kept.push_back(arg);
  if (ErrorExt::getNumErrorMessages() != errors)
    ErrorUtil::assertWithSourceMessage(false, Error::MSG_529, {}, Absyn::info{});
  saveFlags(tables);
  return kept.finish();
}

bool readArg(const flagTables& tables, const std::string& arg) {
  // An empty argument (only possible after "--") is kept as a plain argument.
  if (arg.empty() || (arg[0] != '+' && arg[0] != '-')) return true;
  if (arg.size() > 3 && arg.compare(0, 2, "--") == 0 && parseFlag(arg.substr(2), tables)) return false;
  if (arg == "--") return false;
  if (arg[0] == '+') parseFlag(arg.substr(1), tables);
  return false;
}

bool parseFlag(const std::string& text, const flagTables& tables) {
  List<std::string> pieces = StringZo::split("=", text);
  if (pieces.empty()) return false;
  List<std::string>::Builder values;
  for (const auto& piece : pieces.tail())
    for (const auto& v : StringZo::split(",", piece)) values.push_back(v);
  return parseConfigFlag(pieces.head(), values.finish(), tables);
}

bool parseConfigFlag(const std::string& name, const List<std::string>& values, const flagTables& tables) {
  const configFlag* flag = lookupConfigFlag(name);
  if (!flag) return false;
  evaluateConfigFlag(*flag, values, tables);
  return true;
}

const configFlag* lookupConfigFlag(const std::string& name) {
  for (const auto& f : allConfigFlags())
    if (matchConfigFlag(name, f)) return &f;
  ErrorUtil::addMessage(Error::MSG_210, {name});
  return nullptr;
}

bool matchConfigFlag(const std::string& name, const configFlag& flag) {
  return name == flag.shortName.value_or("") || lowerAscii(name) == lowerAscii(flag.name);
}

void evaluateConfigFlag(const configFlag& flag, const List<std::string>& values, const flagTables& tables) {
  if (flag.index == DEBUG.index) {
    for (const auto& v : values) setDebugFlag(v, tables.debugFlags);
  } else {
    setConfigFlag(flag, tables.configFlags, values);
  }
}

void setConfigFlag(const configFlag& flag, const Array<flagData>& configValues, const List<std::string>& values) {
  if (auto data = stringFlagData(values, flag.defaultValue, flag.validOptions, flag.name))
    updateConfigFlagArray(configValues, *data, flag);
}

void setDebugFlag(const std::string& text, const Array<std::uint8_t>& debugValues) {
  if (text.empty()) return;  // an empty name in the list is ignored
  if (text[0] == '-')
    setDebugFlag2(text.substr(1), false, debugValues);
  else if (text.compare(0, 2, "no") == 0)
    setDebugFlag2(text.substr(2), false, debugValues);
  else
    setDebugFlag2(text, true, debugValues);
}

void setDebugFlag2(const std::string& name, bool value, const Array<std::uint8_t>& debugValues) {
  for (const auto& f : allDebugFlags()) {
    if (matchDebugFlag(name, f)) {
      updateDebugFlagArray(debugValues, value, f);
      return;
    }
  }
}

bool matchDebugFlag(const std::string& name, const debugFlag& flag) { return name == flag.name; }

std::pair<Array<std::uint8_t>, bool> updateDebugFlagArray(const Array<std::uint8_t>& debugValues, bool value,
                                                          const debugFlag& flag) {
  auto i = static_cast<std::size_t>(flag.index - 1);
  bool previous = debugValues.at(i) != 0;
  debugValues.set(i, value ? 1 : 0);
  return {debugValues, previous};
}

// ---- conversion ------------------------------------------------------------------------------

std::optional<flagData> stringFlagData(const List<std::string>& values, const flagData& defaultValue,
                                       const std::optional<validOptions>& options, const std::string& name) {
  const bool one = !values.empty() && values.tail().empty();
  switch (defaultValue.index()) {
    case flagData::index_of<BOOL_VALUE>:
      if (one) return flagData(BOOL_VALUE{stringBool(values.head())});
      if (values.empty()) return flagData(BOOL_VALUE{true});
      break;
    case flagData::index_of<INT_VALUE>:
      if (one) {
        // A value that is no integer at all is reported like a non-canonical one.
        std::optional<std::int64_t> i;
        try {
          i = stringInt(values.head());
        } catch (const InvalidArgument&) {}
        if (i && Numbers::intString(*i) == values.head()) return flagData(INT_VALUE{*i});
      }
      break;
    case flagData::index_of<REAL_VALUE>:
      if (one) {
        ErrorUtil::addMessage(Error::INTERNAL_ERROR,
                              {"Flags.stringFlagData: RML doesn't have stringReal, enable this for the bootstrapped "
                               "compiler"});
        fail("error");
      }
      break;
    case flagData::index_of<STRING_VALUE>:
      if (one) {
        if (!options) return flagData(STRING_VALUE{values.head()});
        for (const auto& o : getValidStringOptions(*options))
          if (o == values.head()) return flagData(STRING_VALUE{values.head()});
      }
      break;
    case flagData::index_of<STRING_LIST_VALUE>: return flagData(STRING_LIST_VALUE{values});
    case flagData::index_of<ENUM_VALUE>:
      if (one) {
        const auto& names = defaultValue.as<ENUM_VALUE>().names;
        for (const auto& [n, v] : names)
          if (n == values.head()) return flagData(ENUM_VALUE{v, names});
      }
      break;
    default: break;
  }
  if (!options) {
    std::string expected = printExpectedTypeStr(defaultValue);
    std::string actual = printActualTypeStr(values);
    ErrorUtil::addMessage(Error::MSG_207, {name, expected, actual});
  } else {
    std::string expected = joinComma(getValidStringOptions(*options));
    std::string actual = printActualTypeStr(values);
    ErrorUtil::addMessage(Error::MSG_545, {name, expected, actual});
  }
  return std::nullopt;
}

bool stringBool(const std::string& text) {
  std::string s = lowerAscii(text);
  if (s == "true" || s == "yes") return true;
  if (s == "false" || s == "no") return false;
  failLocated(sourcePath, "stringBool", 2467, "Invalid input");
}

std::int64_t stringInt(const std::string& text) {
  // Decimal with an optional sign; also 0x/0o/0b prefixes and "_" separators.
  std::string_view s = text;
  bool neg = false;
  if (!s.empty() && (s[0] == '-' || s[0] == '+')) {
    neg = s[0] == '-';
    s.remove_prefix(1);
  }
  int base = 10;
  if (s.size() > 2 && s[0] == '0') {
    char p = static_cast<char>(s[1] | 0x20);
    if (p == 'x') base = 16;
    if (p == 'o') base = 8;
    if (p == 'b') base = 2;
    if (base != 10) s.remove_prefix(2);
  }
  std::string digits;
  bool ok = !s.empty() && s[0] != '_';
  for (char c : s) {
    if (c == '_') continue;
    int d = (c >= '0' && c <= '9') ? c - '0' : ((c | 0x20) >= 'a' && (c | 0x20) <= 'f') ? (c | 0x20) - 'a' + 10 : 99;
    if (d >= base) ok = false;
    digits += c;
  }
  if (ok && !digits.empty()) {
    auto v = Numbers::parseInt((neg ? "-" : "") + digits, base);
    if (v && *v >= Numbers::intMin && *v <= Numbers::intMax) return *v;
  }
  if (Numbers::parseReal(text))
    throw InvalidArgument("The number represented by the string '" + text +
                          "' cannot be represented with the integer size of this computer");
  throw InvalidArgument("The string '" + text + "' cannot be converted to a number");
}

std::string printExpectedTypeStr(const flagData& value) {
  switch (value.index()) {
    case flagData::index_of<NO_VALUE>: return "";
    case flagData::index_of<BOOL_VALUE>: return "a boolean value";
    case flagData::index_of<INT_VALUE>: return "an integer value";
    case flagData::index_of<REAL_VALUE>: return "a floating-point value";
    case flagData::index_of<STRING_VALUE>: return "a string";
    case flagData::index_of<STRING_LIST_VALUE>: return "a comma-separated list of strings";
    default: {
      std::string s;
      for (const auto& [n, v] : value.as<ENUM_VALUE>().names) {
        if (!s.empty()) s += ", ";
        s += n;
      }
      return "one of the values {" + s + "}";
    }
  }
}

std::string printActualTypeStr(const List<std::string>& values) {
  if (values.empty()) return "nothing";
  if (!values.tail().empty()) return "a list of values.";
  const std::string& text = values.head();
  try {
    stringBool(text);
    return "the boolean value " + text;
  } catch (const KernelFailure&) {
    // Any other single value is described as it is.
    return "the value " + text;
  }
}

List<std::string> getValidStringOptions(const validOptions& options) {
  if (auto* n = options.get<NAME_OPTIONS>()) return n->options;
  List<std::string>::Builder b;
  for (const auto& [name, desc] : options.as<DESCRIBED_OPTIONS>().options) b.push_back(name);
  return b.finish();
}

void applySideEffects(const configFlag& flag, const flagData& value) {
  if (flag.index == SHOW_ERROR_MESSAGES.index)
    if (auto* b = value.get<BOOL_VALUE>()) ErrorExt::setShowErrorMessages(b->data);
}

Array<flagData> updateConfigFlagArray(const Array<flagData>& configValues, const flagData& value,
                                      const configFlag& flag) {
  configValues.set(static_cast<std::size_t>(flag.index - 1), value);
  applySideEffects(flag, value);
  return configValues;
}

bool configFlagsIsEqualIndex(const configFlag& a, const configFlag& b) { return a.index == b.index; }

// ---- queries and setters -------------------------------------------------------------------------

bool isSet(const debugFlag& flag) { return loadedFlags().debugFlags.at(static_cast<std::size_t>(flag.index - 1)) != 0; }

flagData getConfigValue(const configFlag& flag) { return valueAt(flag); }

bool getConfigBool(const configFlag& flag) {
  if (auto* v = valueAt(flag).get<BOOL_VALUE>()) return v->data;
  failLocated(sourcePath, "getConfigBool", 2795, "getConfigBool: unknown flag");
}

std::int64_t getConfigInt(const configFlag& flag) {
  if (auto* v = valueAt(flag).get<INT_VALUE>()) return v->data;
  failLocated(sourcePath, "getConfigInt", 2695, "getConfigInt: unknown flag");
}

std::string getConfigString(const configFlag& flag) {
  if (auto* v = valueAt(flag).get<STRING_VALUE>()) return v->data;
  failLocated(sourcePath, "getConfigString", 2770, "getConfigString: unknown flag");
}

List<std::string> getConfigStringList(const configFlag& flag) {
  if (auto* v = valueAt(flag).get<STRING_LIST_VALUE>()) return v->data;
  failLocated(sourcePath, "getConfigStringList", 0, "getConfigStringList: unknown flag");
}

std::int64_t getConfigEnum(const configFlag& flag) {
  if (auto* v = valueAt(flag).get<ENUM_VALUE>()) return v->value;
  failLocated(sourcePath, "getConfigEnum", 2788, "getConfigEnum: unknown flag");
}

void setConfigValue(const configFlag& flag, const flagData& value) {
  flagTables& t = loadedFlags();
  t.configFlags.set(static_cast<std::size_t>(flag.index - 1), value);
  applySideEffects(flag, value);
  t = flagTables{t.debugFlags, t.configFlags};
}

void setConfigBool(const configFlag& flag, bool value) { setConfigValue(flag, BOOL_VALUE{value}); }

void setConfigEnum(const configFlag& flag, std::int64_t value) {
  if (auto* e = flag.defaultValue.get<ENUM_VALUE>()) setConfigValue(flag, ENUM_VALUE{value, e->names});
}

flagTables loadFlags() { return loadedFlags(); }
void saveFlags(const flagTables& tables) { loadedFlags() = tables; }
void initialize() { readArgs({}); }
void resetToDefaults() { saveFlags(flagTables{createDebugFlags(), createConfigFlags()}); }

}  // namespace Flags
