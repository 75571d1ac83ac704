#pragma once
// Small builders of abstract syntax for the parser tests.

#include <string>

#include "Front/Absyn.h"

namespace ptest {

using namespace Absyn;

inline exp cref(const std::string& n) { return CREF{CREF_IDENT{n, {}}}; }
inline exp integer(std::int64_t v) { return INTEGER{v}; }
inline exp bin(exp a, operator_ op, exp b) { return BINARY{std::move(a), op, std::move(b)}; }
inline exp un(operator_ op, exp a) { return UNARY{op, std::move(a)}; }
inline exp lbin(exp a, operator_ op, exp b) { return LBINARY{std::move(a), op, std::move(b)}; }
inline exp call(const std::string& f, List<exp> args, List<namedArg> named = {}) {
  return CALL{CREF_IDENT{f, {}}, FUNCTIONARGS{{std::move(args), std::move(named)}}};
}

}  // namespace ptest
