#include "Kernel/ClassReference.h"

namespace {

// Length of the first identifier of `s`: up to the first dot outside quotes.
std::size_t firstPartLength(std::string_view s) {
  if (s.find('\'') == std::string_view::npos) {
    std::size_t dot = s.find('.');
    return dot == std::string_view::npos ? s.size() : dot;
  }
  bool quoted = false;
  for (std::size_t i = 0; i < s.size(); ++i) {
    char c = s[i];
    if (c == '\'' && (i == 0 || s[i - 1] != '\\')) {
      quoted = !quoted;
    } else if (c == '.' && !quoted) {
      return i;
    }
  }
  return s.size();
}

}  // namespace

std::vector<std::string> ClassReference::split(std::string_view name) {
  std::vector<std::string> parts;
  while (!name.empty()) {
    std::size_t n = firstPartLength(name);
    parts.emplace_back(name.substr(0, n));
    // Drop the part and the dot after it (if any).
    name.remove_prefix(n < name.size() ? n + 1 : n);
  }
  return parts;
}

List<std::string> splitModelicaPath_ext(const std::string& name) {
  return List<std::string>::fromVector(ClassReference::split(name));
}
