#pragma once
// The payloads of environment-graph nodes that carry flat-model values:
// instantiated variables, classes and components with their modifiers,
// extends clauses, registered types, and version scopes.

#include <memory>
#include <optional>
#include <tuple>

#include "Front/DAE.h"
#include "Front/FCore.h"
#include "Front/Prefix.h"

namespace FCore {

struct IT {
  DAE::var i;
  QOR_FIELDS(IT, i)
};
struct CL {
  SCode::element e;
  Prefix::prefix pre;
  DAE::mod_ mod_;
  FCore::kind kind = FCore::kind::USERDEFINED;
  FCore::status status = CLS_UNTYPED{};
  QOR_FIELDS(CL, e, pre, mod_, status)
};
struct CO {
  SCode::element e;
  DAE::mod_ mod_;
  FCore::kind kind = FCore::kind::USERDEFINED;
  FCore::status status = VAR_UNTYPED{};
  QOR_FIELDS(CO, e, mod_, status)
};
struct EX {
  SCode::element e;
  DAE::mod_ mod_;
  QOR_FIELDS(EX, e, mod_)
};
struct FT {
  List<DAE::type_> tys;
  QOR_FIELDS(FT, tys)
};
struct VR {
  FCore::scope source;
  Prefix::prefix p;
  DAE::mod_ m;
  std::optional<FCore::scopeType> scopeType;
  QOR_FIELDS(VR, p, m, scopeType)
};

// Structural parameters: the table of those already prefixed (opaque, kept
// by instantiation; none when null) and the stack of sequences evaluated and
// not yet prefixed, newest first.
struct StructuralParameters {
  std::shared_ptr<const void> table;
  List<List<DAE::componentRef>> stack;
};
// For each expression that got an accessor function, the call of it.
struct AccessingFunctions {
  List<std::pair<DAE::exp, DAE::exp>> calls;
};

std::optional<std::tuple<SCode::element, Prefix::prefix, DAE::mod_, kind, status>> match_CL(const data& d);
std::optional<std::tuple<SCode::element, DAE::mod_, kind, status>> match_CO(const data& d);
std::optional<List<DAE::type_>> match_FT(const data& d);
std::optional<std::optional<scopeType>> match_ND(const data& d);
std::optional<std::string> match_CLS_INSTANCE(const status& s);

}  // namespace FCore
