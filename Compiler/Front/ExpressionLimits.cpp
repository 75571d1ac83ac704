#include "Front/ExpressionLimits.h"

#include <string>
#include <variant>

#include "Back/Error.h"
#include "Back/ErrorZo.h"
#include "Back/SettingsZo.h"
#include "Util/Numbers.h"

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

void checkArraySize(std::int64_t n, const char* function) {
  std::int64_t cap = maxArrayElements();
  if (n <= cap) return;
  throw Error::ErrorMessage(
      ErrorZo::MSG_15104,
      List<std::string>{function, "An array of " + Numbers::intString(n) + " elements exceeds the limit of " +
                                      Numbers::intString(cap) + " elements per array value."});
}

}  // namespace ExpressionLimits
