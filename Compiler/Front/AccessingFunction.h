#pragma once
// AccessingFunction: references to constant arrays become calls of generated
// accessor functions without inputs, one function per distinct value.

#include <optional>
#include <string>
#include <utility>

#include "Front/DAE.h"
#include "Front/OrderedTree.h"
#include "Util/Failure.h"

namespace AccessingFunction {

// A whole-dimension subscript over a dimension of unknown size.
struct UnknownDimension : KernelFailure {
  UnknownDimension() : KernelFailure("AccessingFunction: unknown dimension") {}
};
// A wildcard or iterator reference to subscript.
struct UnhandledSubscript : KernelFailure {
  UnhandledSubscript() : KernelFailure("AccessingFunction: unhandled subscript") {}
};

struct ExpOrder {
  static int compare(const DAE::exp& a, const DAE::exp& b) { return DAE::compare_exp(a, b); }
};
struct NameOrder {
  static int compare(const std::string& a, const std::string& b) { return a.compare(b); }
};

// The accessors made so far: the call that reads each value (values equal
// structurally share one call) and the names in use with their values.
struct accessorTable {
  OrderedTree::Map<DAE::exp, DAE::exp, ExpOrder> calls;
  OrderedTree::Map<std::string, DAE::exp, NameOrder> names;
};

struct updateResult {
  accessorTable table;
  DAE::exp exp_;
  // The function made by this call, for the caller's function tree.
  std::optional<DAE::function_> function;
};

// The expression that stands for `written` (reference with its subscripts):
// a call of the accessor of `value` for a constant array that is no array of
// records and whose value is no reference; else `fallback`. A name already
// used for another value gets "$1", "$2", ... appended.
updateResult update(const accessorTable& table, const DAE::componentRef& cref, const DAE::exp& value,
                    const DAE::componentRef& written, const DAE::exp& fallback, DAE::const_ constness,
                    const std::string& scopePath);
DAE::function_ createDAE(const DAE::componentRef& cref, const DAE::exp& value, const Absyn::path& path);
DAE::exp createCall(const Absyn::path& path, const DAE::type_& ty, const DAE::exp& value);
// Throws std::invalid_argument, UnknownDimension or UnhandledSubscript.
DAE::exp replaceWithCall(const DAE::componentRef& written, const DAE::exp& call);
List<DAE::exp> getSubscript(const DAE::componentRef& cref);
DAE::exp expOfSubscript(const DAE::dimension& dim, const DAE::subscript& sub);
DAE::exp wholedimExpression(const DAE::dimension& dim);

}  // namespace AccessingFunction
