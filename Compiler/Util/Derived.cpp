#include "Util/Derived.h"

namespace ValueTraits {

std::vector<std::string_view> splitFieldList(std::string_view list, bool dropKeywordSuffix) {
  std::vector<std::string_view> out;
  auto blank = [](char c) { return c == ' ' || c == '\n' || c == '\t'; };
  while (!list.empty()) {
    std::size_t comma = list.find(',');
    std::string_view f = list.substr(0, comma);
    while (!f.empty() && blank(f.front())) f.remove_prefix(1);
    while (!f.empty() && blank(f.back())) f.remove_suffix(1);
    if (dropKeywordSuffix && !f.empty() && f.back() == '_') f.remove_suffix(1);
    if (!f.empty()) out.push_back(f);
    if (comma == std::string_view::npos) break;
    list.remove_prefix(comma + 1);
  }
  return out;
}

}  // namespace ValueTraits

namespace Derived {

void printString(std::string& out, std::string_view s) {
  out += '"';
  for (char c : s) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\t': out += "\\t"; break;
      default: out += c;
    }
  }
  out += '"';
}

}  // namespace Derived
