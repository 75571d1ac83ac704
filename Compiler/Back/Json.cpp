#include "Back/Json.h"

#include <cmath>

#include "Back/MPrint.h"
#include "Util/Numbers.h"
#include "Util/OBuiltin.h"
#include "shared/StringZo.h"

namespace Json {

void jsonToPrintBuffer(const json& value) {
  switch (value.index()) {
    case json::index_of<Null>: MPrint::printBuf("null"); break;
    case json::index_of<Float>: {
      double x = value.as<Float>().value;
      if (std::isinf(x))
        MPrint::printBuf(x > 0 ? "1e999" : "-1e999");
      else if (std::isnan(x))
        MPrint::printBuf("null");
      else
        MPrint::printBuf(OBuiltin::realString(x, true));
      break;
    }
    case json::index_of<Int>: MPrint::printBuf(std::to_string(value.as<Int>().value)); break;
    case json::index_of<String>: MPrint::printBuf(StringZo::jsonQuote(value.as<String>().value)); break;
    case json::index_of<Bool>: MPrint::printBuf(value.as<Bool>().value ? "true" : "false"); break;
    case json::index_of<List_>: {
      const ::List<json>& items = value.as<List_>().items;
      if (items.empty()) {
        MPrint::printBuf("[]");
        break;
      }
      MPrint::printBuf("[\n");
      jsonToPrintBufferDelimit(items, ",\n");
      MPrint::printBuf("\n]");
      break;
    }
    default:
      MPrint::printBuf("{\n");
      jsonPairsToPrintBufferDelimit(value.as<Dictionary>().pairs, ",\n");
      MPrint::printBuf("\n}");
  }
}

void jsonPairToPrintBuffer(const pair_t& p) {
  MPrint::printBuf(StringZo::jsonQuote(p.first));
  MPrint::printBuf(" : ");
  jsonToPrintBuffer(p.second);
}

void jsonToPrintBufferDelimit(const ::List<json>& values, const std::string& delimiter) {
  bool first = true;
  for (const json& v : values) {
    if (!first) MPrint::printBuf(delimiter);
    first = false;
    jsonToPrintBuffer(v);
  }
}

void jsonPairsToPrintBufferDelimit(const ::List<pair_t>& pairs, const std::string& delimiter) {
  bool first = true;
  for (const pair_t& p : pairs) {
    if (!first) MPrint::printBuf(delimiter);
    first = false;
    jsonPairToPrintBuffer(p);
  }
}

pair_t pair(const std::string& key, const json& value) { return {key, value}; }
pair_t stringPair(const std::string& key, const std::string& value) { return {key, String{value}}; }
pair_t boolPair(const std::string& key, bool value) { return {key, Bool{value}}; }
pair_t intPair(const std::string& key, int64_t value) { return {key, Int{value}}; }
pair_t floatPair(const std::string& key, double value) { return {key, Float{value}}; }
pair_t listPair(const std::string& key, const ::List<json>& values) { return {key, List_{values}}; }
pair_t dictionaryPair(const std::string& key, const ::List<pair_t>& pairs) { return {key, Dictionary{pairs}}; }
pair_t stringOptionPair(const std::string& key, const std::optional<std::string>& v) {
  return v ? stringPair(key, *v) : pair_t{key, Null{}};
}
pair_t boolOptionPair(const std::string& key, const std::optional<bool>& v) {
  return v ? boolPair(key, *v) : pair_t{key, Null{}};
}
pair_t intOptionPair(const std::string& key, const std::optional<int64_t>& v) {
  return v ? intPair(key, *v) : pair_t{key, Null{}};
}
pair_t floatOptionPair(const std::string& key, const std::optional<double>& v) {
  return v ? floatPair(key, *v) : pair_t{key, Null{}};
}
pair_t floatPairNonNegativeOption(const std::string& key, double value) {
  if (value < 0) return {key, Null{}};
  return floatPair(key, value);
}

json realListToArray_tail(const ::List<double>& values, const ::List<json>& accumulator) {
  ::List<json>::Builder b;
  for (const json& v : accumulator.reverse()) b.push_back(v);
  for (double x : values) b.push_back(Float{x});
  return List_{b.finish()};
}
json stringListToArray_tail(const ::List<std::string>& values, const ::List<json>& accumulator) {
  ::List<json>::Builder b;
  for (const json& v : accumulator.reverse()) b.push_back(v);
  for (const std::string& s : values) b.push_back(String{s});
  return List_{b.finish()};
}
json realListToArray(const ::List<double>& values) { return realListToArray_tail(values, {}); }
json stringListToArray(const ::List<std::string>& values) { return stringListToArray_tail(values, {}); }

}  // namespace Json
