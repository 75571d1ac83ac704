#include "Script/GlobalScript.h"

namespace GlobalScript {

const symbolTable& initialSymbolTable() {
  static const symbolTable table{Absyn::program{{}, Absyn::TOP{}, 0.0}, std::nullopt, {}, {}, {}, {}};
  return table;
}

interpreterState initialStateWithGivenSymbolTable(const symbolTable& st) {
  return interpreterState{FCore::emptyCache(), FCore::emptyGraph(), st, nullptr};
}

components addComponent(const components& cs, const component& c) {
  return components{cons(c, cs.componentLst), cs.count + 1};
}

std::optional<std::tuple<Absyn::path, Absyn::path, Absyn::componentRef>> match_COMPONENTITEM(const component& c) {
  if (auto* i = c.get<COMPONENTITEM>()) return std::make_tuple(i->className, i->typeName, i->componentName);
  return std::nullopt;
}

std::optional<std::pair<Absyn::path, Absyn::path>> match_EXTENDSITEM(const component& c) {
  if (auto* e = c.get<EXTENDSITEM>()) return std::make_pair(e->className, e->baseClassName);
  return std::nullopt;
}

std::optional<Absyn::exp> match_IEXP(const statement& s) {
  if (auto* e = s.get<IEXP>()) return e->exp;
  return std::nullopt;
}

std::pair<List<component>, std::int64_t> match_COMPONENTS(const components& cs) { return {cs.componentLst, cs.count}; }

}  // namespace GlobalScript
