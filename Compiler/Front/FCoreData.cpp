#include "Front/FCoreData.h"

namespace FCore {

std::optional<std::tuple<SCode::element, Prefix::prefix, DAE::mod_, kind, status>> match_CL(const data& d) {
  const auto* c = d.get<CL>();
  if (!c) return std::nullopt;
  return std::make_tuple(c->e, c->pre, c->mod_, c->kind, c->status);
}

std::optional<std::tuple<SCode::element, DAE::mod_, kind, status>> match_CO(const data& d) {
  const auto* c = d.get<CO>();
  if (!c) return std::nullopt;
  return std::make_tuple(c->e, c->mod_, c->kind, c->status);
}

std::optional<List<DAE::type_>> match_FT(const data& d) {
  const auto* f = d.get<FT>();
  if (!f) return std::nullopt;
  return f->tys;
}

std::optional<std::optional<scopeType>> match_ND(const data& d) {
  const auto* n = d.get<ND>();
  if (!n) return std::nullopt;
  return n->scopeType;
}

std::optional<std::string> match_CLS_INSTANCE(const status& s) {
  const auto* c = s.get<CLS_INSTANCE>();
  if (!c) return std::nullopt;
  return c->instanceOf;
}

}  // namespace FCore
