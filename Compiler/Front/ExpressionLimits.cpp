#include "Front/ExpressionLimits.h"

#include <string>
#include <variant>

#include "Back/SettingsZo.h"

namespace ExpressionLimits {

namespace {
std::int64_t setting(const char* key, std::int64_t fallback) {
  const auto& table = SettingsZo::getSettings().first.table;
  auto it = table.find(key);
  if (it == table.end()) return fallback;
  if (const std::int64_t* v = std::get_if<std::int64_t>(&it->second)) return *v < 0 ? 0 : *v;
  return fallback;
}
}  // namespace

std::int64_t maxArrayElements() { return setting(maxArrayElementsKey, defaultMaxArrayElements); }
std::int64_t maxSimplifyNodes() { return setting(maxSimplifyNodesKey, defaultMaxSimplifyNodes); }

}  // namespace ExpressionLimits
