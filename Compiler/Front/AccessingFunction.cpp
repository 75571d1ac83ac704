#include "Front/AccessingFunction.h"

#include <stdexcept>
#include <vector>

#include "Front/DAEDump.h"
#include "Front/Expression.h"
#include "Util/Numbers.h"

namespace AccessingFunction {

using namespace DAE;

updateResult update(const accessorTable& table, const componentRef& cref, const exp& value, const componentRef& written,
                    const exp& fallback, const_ constness, const std::string& scopePath) {
  type_ ty = Expression::crefType(cref);
  const auto* arr = ty.get<T_ARRAY>();
  if (!arr || constness != const_::C_CONST || Expression::types::isRecord(Expression::types::arrayElementType(ty)) ||
      value.is<CREF>())
    return {table, fallback, std::nullopt};
  updateResult r{table, fallback, std::nullopt};
  exp call;
  if (auto found = table.calls.find_opt(value)) {
    call = *found;
  } else {
    // Elements of an array (a[1].c, a[2].c) and instances with different
    // modifiers give the same name: a name bound to another value is
    // made unique with a counter.
    std::string base = "$get_" + scopePath + "." + Expression::componentReference::crefToStr("", cref, ".");
    std::string name = base;
    for (long long i = 1; table.names.mem(name); ++i) name = base + "$" + Numbers::intString(i);
    Absyn::path path = Absyn::IDENT{name};
    r.function = createDAE(cref, value, path);
    call = createCall(path, ty, value);
    r.table.calls = r.table.calls.add(value, call);
    r.table.names = r.table.names.add(name, value);
  }
  try {
    r.exp_ = replaceWithCall(written, call);
  } catch (const std::invalid_argument&) {
  } catch (const UnknownDimension&) {
  } catch (const UnhandledSubscript&) {}
  return r;
}

function_ createDAE(const componentRef& cref, const exp& value, const Absyn::path& path) {
  type_ ty = Expression::crefType(cref);
  variable v;
  v.componentRef = CREF_IDENT{"a", ty, {}};
  v.variability = Absyn::variability::VAR;
  v.direction = OUTPUT{};
  v.ty = ty;
  v.binding = value;
  v.source = emptyElementSource();
  functionAttributes attr;
  attr.inline_ = inlineType::AUTOMATIC_INLINE;
  attr.isOsmarionPure = true;
  attr.isAccessingFunction = true;
  attr.is_builtin = FUNCTION_NOT_BUILTIN{};
  modelicaFunction f;
  f.path = path;
  f.functions = {FUNCTION_DEF{{VAR{v}}}};
  f.type_ = T_FUNCTION{function_type{{}, ty, attr, {path}}};
  f.inlineType = inlineType::AUTOMATIC_INLINE;
  f.source = emptyElementSource();
  return FUNCTION{f};
}

exp createCall(const Absyn::path& path, const type_& ty, const exp& value) {
  if (const auto* c = value.get<CALL>(); c && c->attr.accessedValue) return value;
  callAttributes a;
  a.ty = ty;
  a.inlineType = inlineType::AUTOMATIC_INLINE;
  a.tailCall = NO_TAIL{};
  a.accessedValue = value;
  return CALL{path, {}, a};
}

exp replaceWithCall(const componentRef& written, const exp& call) {
  List<exp> subs = getSubscript(written);
  if (subs.empty()) return call;
  return ASUB{call, subs};
}

List<exp> getSubscript(const componentRef& cref) {
  const componentRef* c = &cref;
  while (const auto* q = c->get<CREF_QUAL>()) c = &q->componentRef;
  const auto* id = c->get<CREF_IDENT>();
  if (!id) throw UnhandledSubscript();
  if (id->subscriptLst.empty()) return {};
  dimensions dims = DAEDump::flattenArrayType(id->identType).second;
  if (dims.size() != id->subscriptLst.size())
    throw std::invalid_argument("AccessingFunction.getSubscript: subscripts and dimensions differ");
  std::vector<exp> out;
  auto d = dims.begin();
  for (const subscript& s : id->subscriptLst) out.push_back(expOfSubscript(*d++, s));
  return List<exp>::fromVector(out);
}

exp expOfSubscript(const dimension& dim, const subscript& sub) {
  switch (sub.index()) {
    case subscript::index_of<WHOLEDIM>: return wholedimExpression(dim);
    case subscript::index_of<SLICE>: return sub.as<SLICE>().exp_;
    case subscript::index_of<INDEX>: return sub.as<INDEX>().exp_;
    default: return sub.as<WHOLE_NONEXP>().exp_;
  }
}

exp wholedimExpression(const dimension& dim) {
  auto size = Expression::dimensionSizeExp(dim);
  if (!size) throw UnknownDimension();
  return RANGE{T_INTEGER{}, ICONST{1}, std::nullopt, *size};
}

}  // namespace AccessingFunction
