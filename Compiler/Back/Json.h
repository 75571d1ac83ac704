#pragma once
// Json: JSON values built in memory and printed into the print buffer in the
// kernel's fixed layout (a line break after each opening bracket, each comma
// and before each closing bracket; no indentation).

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "Util/List.h"
#include "Util/Union.h"

namespace Json {

struct Null;
struct Float;
struct Int;
struct String;
struct Bool;
struct List_;
struct Dictionary;
struct json : Union<json, Null, Float, Int, String, Bool, List_, Dictionary> {
  using Union::Union;
};
using pair_t = std::pair<std::string, json>;
struct Null {
  QOR_FIELDS(Null)
};
struct Float {
  double value;
  QOR_FIELDS(Float, value)
};
struct Int {
  int64_t value;
  QOR_FIELDS(Int, value)
};
struct String {
  std::string value;
  QOR_FIELDS(String, value)
};
struct Bool {
  bool value;
  QOR_FIELDS(Bool, value)
};
// The JSON array (named List in the document model).
struct List_ {
  ::List<json> items;
  QOR_FIELDS(List, items)
};
struct Dictionary {
  ::List<pair_t> pairs;
  QOR_FIELDS(Dictionary, pairs)
};

void jsonToPrintBuffer(const json& value);
void jsonPairToPrintBuffer(const pair_t& pair);
void jsonToPrintBufferDelimit(const ::List<json>& values, const std::string& delimiter);
void jsonPairsToPrintBufferDelimit(const ::List<pair_t>& pairs, const std::string& delimiter);

pair_t pair(const std::string& key, const json& value);
pair_t stringPair(const std::string& key, const std::string& value);
pair_t boolPair(const std::string& key, bool value);
pair_t intPair(const std::string& key, int64_t value);
pair_t floatPair(const std::string& key, double value);
pair_t listPair(const std::string& key, const ::List<json>& values);
pair_t dictionaryPair(const std::string& key, const ::List<pair_t>& pairs);
pair_t stringOptionPair(const std::string& key, const std::optional<std::string>& value);
pair_t boolOptionPair(const std::string& key, const std::optional<bool>& value);
pair_t intOptionPair(const std::string& key, const std::optional<int64_t>& value);
pair_t floatOptionPair(const std::string& key, const std::optional<double>& value);
pair_t floatPairNonNegativeOption(const std::string& key, double value);

json realListToArray(const ::List<double>& values);
json stringListToArray(const ::List<std::string>& values);
json realListToArray_tail(const ::List<double>& values, const ::List<json>& accumulator);
json stringListToArray_tail(const ::List<std::string>& values, const ::List<json>& accumulator);

}  // namespace Json
