#include "Front/CrefHashtbl.h"

#include "Back/ExpressionCompare.h"

namespace CrefHashtbl {

bool equal(const DAE::componentRef& a, const DAE::componentRef& b) { return ExpressionCompare::crefEqual(a, b); }
std::int64_t hash(const DAE::componentRef& c) { return ExpressionCompare::hashComponentRef(c); }

}  // namespace CrefHashtbl
