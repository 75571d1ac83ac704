#include "Front/ExpHashtbl.h"

#include "Back/ExpressionCompare.h"

namespace ExpHashtbl {

bool equal(const DAE::exp& a, const DAE::exp& b) { return ExpressionCompare::expEqual(a, b); }
std::int64_t hash(const DAE::exp& e) { return ExpressionCompare::hashExp(e); }

}  // namespace ExpHashtbl
