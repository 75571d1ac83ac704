#include "Front/AbsynInfo.h"

#include <memory>
#include <mutex>
#include <unordered_set>

#include "Util/Derived.h"

namespace Absyn {

const std::string& sharedName::intern(std::string_view name) {
  // Names are few (one per source file) and live for the whole process.
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>()(s); }
  };
  static std::mutex m;
  static std::unordered_set<std::string, Hash, std::equal_to<>> table;
  std::lock_guard<std::mutex> g(m);
  auto it = table.find(name);
  if (it == table.end()) it = table.emplace(name).first;
  return *it;  // elements of an unordered set keep their address
}

const std::string& sharedName::emptyName() {
  static const std::string& e = intern(std::string_view());
  return e;
}

int qorCompare(const sharedName& a, const sharedName& b) { return Derived::compare(a.str(), b.str()); }
void qorPrint(std::string& out, const sharedName& a) { Derived::print(out, a.str()); }

}  // namespace Absyn
