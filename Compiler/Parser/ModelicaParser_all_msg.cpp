#include "Parser/ModelicaParser_all_msg.h"

#include <cstdint>
#include <string>

#include "Util/Failure.h"

using namespace std::literals;

namespace {
#include "Parser/ModelicaParser_all_msg_table.inc"
}

namespace ModelicaParser_all_msg {

std::optional<std::string_view> find(int state) {
  if (state < 0 || state >= kStateCount || kStateText[state] < 0) return std::nullopt;
  return kTexts[kStateText[state]];
}

std::string_view message(int state) {
  if (auto m = find(state)) return *m;
  throw NotFound("no explanation for parser state " + std::to_string(state));
}

int singleReduction(int state) {
  if (state < 0 || state >= kStateCount) return -1;
  return kSingleReduction[state];
}

int stateCount() { return kStateCount; }

}  // namespace ModelicaParser_all_msg
