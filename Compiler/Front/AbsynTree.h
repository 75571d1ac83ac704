#pragma once
// AbsynTree: a uniform, generic tree form of the abstract syntax. Every node
// carries a type tag, an optional constructor tag, an optional leaf value and
// an ordered list of children. The annotation-update commands walk programs in
// this form; the conversions here turn values into nodes and back.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Front/Absyn.h"
#include "Front/AbsynTreeTags.h"
#include "Util/List.h"
#include "Util/Rc.h"
#include "Util/Union.h"

namespace AbsynTree {

#define QOR_ABSYNTREE_ENUM_ITEM(n) n,
enum class typ : std::uint8_t { QOR_ABSYNTREE_TYPS(QOR_ABSYNTREE_ENUM_ITEM) };
enum class ctr : std::uint8_t { QOR_ABSYNTREE_CTRS(QOR_ABSYNTREE_ENUM_ITEM) };
#undef QOR_ABSYNTREE_ENUM_ITEM

// Leaf values.
struct BInt;
struct BInt64;
struct BFloat;
struct BString;
struct BBool;
struct BTernary;
struct basic : Union<basic, BInt, BInt64, BFloat, BString, BBool, BTernary> {
  using Union::Union;
};
struct BInt {
  std::int64_t value;
  QOR_FIELDS(BInt, value)
};
struct BInt64 {
  std::int64_t value;
  QOR_FIELDS(BInt64, value)
};
struct BFloat {
  double value;
  QOR_FIELDS(BFloat, value)
};
struct BString {
  std::string value;
  QOR_FIELDS(BString, value)
};
struct BBool {
  bool value;
  QOR_FIELDS(BBool, value)
};
// Absent is the unknown value of the three-valued type.
struct BTernary {
  std::optional<bool> value;
  QOR_FIELDS(BTernary, value)
};

struct TreeNode;

// A node of the generic tree: an immutable, shared value (copies alias).
class tree {
public:
  tree() = default;  // an empty placeholder, not a node
  tree(AbsynTree::typ t, std::optional<AbsynTree::ctr> c, std::optional<AbsynTree::basic> b, std::vector<tree> subs);
  AbsynTree::typ typ() const;
  const std::optional<AbsynTree::ctr>& ctr() const;
  const std::optional<AbsynTree::basic>& basic() const;
  const std::vector<tree>& subs() const;
  bool isNull() const noexcept { return !p_; }
  bool same(const tree& o) const noexcept { return p_.get() == o.p_.get(); }

private:
  Rc::Ptr<const TreeNode> p_;
};

struct TreeNode final : Rc::Counted<TreeNode> {
  AbsynTree::typ typ;
  std::optional<AbsynTree::ctr> ctr;
  std::optional<AbsynTree::basic> basic;
  std::vector<tree> subs;
};

// ---- printers -------------------------------------------------------------
// pp_ writes into a box formatter; show_ lays the same text out on its own
// (78 columns) and returns it.

void pp_basic(PrettyFormat::Formatter& f, const basic& b);
std::string show_basic(const basic& b);
std::string string_of_basic(const basic& b);
void pp_typ(PrettyFormat::Formatter& f, typ t);
std::string show_typ(typ t);
std::string_view string_of_typ(typ t);
void pp_ctr(PrettyFormat::Formatter& f, ctr c);
std::string show_ctr(ctr c);
std::string_view string_of_ctr(ctr c);
void pp_tree(PrettyFormat::Formatter& f, const tree& t);
std::string show_tree(const tree& t);

// ---- basic values and containers ------------------------------------------

tree string_to_tree(const std::string& s);
tree int_to_tree(std::int64_t i);
tree bool_to_tree(bool b);
tree ternary_to_tree(std::optional<bool> b);
tree float_to_tree(double d);
tree int64_t_to_tree(std::int64_t i);

std::string string_of_tree(const tree& t);
std::int64_t int_of_tree(const tree& t);
bool bool_of_tree(const tree& t);
std::optional<bool> ternary_of_tree(const tree& t);
double float_of_tree(const tree& t);
std::int64_t int64_t_of_tree(const tree& t);

// The node of an absent option (one shared constant).
const tree& noneTree();
// A container node (T_option, T_list or T_tuple) over the given children.
tree containerTree(typ t, std::vector<tree> subs);
// Throws the generic failure with `prefix` followed by the printed node.
[[noreturn]] void failWithTree(const char* prefix, const tree& t);
// Whether t is a container node of type tag `ty` (no constructor, no leaf).
bool isContainer(const tree& t, typ ty);

template <class T, class F>
tree option_to_tree(F&& f, const std::optional<T>& o) {
  if (!o) return noneTree();
  return containerTree(typ::T_option, {f(*o)});
}

template <class T, class F>
tree list_to_tree(F&& f, const List<T>& l) {
  std::vector<tree> subs;
  for (const T& x : l) subs.push_back(f(x));
  return containerTree(typ::T_list, std::move(subs));
}

template <class A, class B, class F, class G>
tree tuple2_to_tree(F&& f, G&& g, const std::pair<A, B>& p) {
  tree a = f(p.first);
  tree b = g(p.second);
  return containerTree(typ::T_tuple, {std::move(a), std::move(b)});
}

template <class F>
auto option_of_tree(F&& f, const tree& t) -> std::optional<std::decay_t<decltype(f(t))>> {
  if (!isContainer(t, typ::T_option) || t.subs().size() > 1)
    failWithTree("option_of_tree: the input is not an option: ", t);
  if (t.subs().empty()) return std::nullopt;
  return f(t.subs()[0]);
}

template <class F>
auto list_of_tree(F&& f, const tree& t) -> List<std::decay_t<decltype(f(t))>> {
  if (!isContainer(t, typ::T_list)) failWithTree("list_of_tree: the input is not a list: ", t);
  typename List<std::decay_t<decltype(f(t))>>::Builder b;
  for (const tree& s : t.subs()) b.push_back(f(s));
  return b.finish();
}

// The second component is converted before the first.
template <class F, class G>
auto tuple2_of_tree(F&& f, G&& g, const tree& t)
    -> std::pair<std::decay_t<decltype(f(t))>, std::decay_t<decltype(g(t))>> {
  if (!isContainer(t, typ::T_tuple) || t.subs().size() != 2)
    failWithTree("tuple2_of_tree: the input is not a tuple2: ", t);
  auto second = g(t.subs()[1]);
  auto first = f(t.subs()[0]);
  return {std::move(first), std::move(second)};
}

// "None", or "Some(" + text + ")".
template <class T, class F>
std::string opt_string(F&& f, const std::optional<T>& o) {
  if (!o) return "None";
  return "Some(" + std::string(f(*o)) + ")";
}

}  // namespace AbsynTree

// ---- abstract syntax <-> tree ------------------------------------------------
// One encoder (T_to_tree) and one decoder (T_of_tree) per syntax type. A
// decoder checks the node's type tag, constructor tag and number of children
// before it looks at any child, and fails with "<decoder>: invalid input"
// directly followed by the printed node.

namespace AbsynTree {

#define QOR_ABSYNTREE_CONVERSIONS(Name, Type) \
  tree Name##_to_tree(const Type& v);         \
  Type Name##_of_tree(const tree& t);

QOR_ABSYNTREE_CONVERSIONS(redeclareKeywords, Absyn::redeclare)
QOR_ABSYNTREE_CONVERSIONS(flowStream, Absyn::flowStream)
QOR_ABSYNTREE_CONVERSIONS(each, Absyn::each)
QOR_ABSYNTREE_CONVERSIONS(lineEnding, Absyn::lineEnding)
QOR_ABSYNTREE_CONVERSIONS(fileInfo, Absyn::fileInfo)
QOR_ABSYNTREE_CONVERSIONS(info, Absyn::info)
QOR_ABSYNTREE_CONVERSIONS(ident, Absyn::ident)
QOR_ABSYNTREE_CONVERSIONS(reductionIterType, Absyn::reductionIterType)
QOR_ABSYNTREE_CONVERSIONS(innerOuter, Absyn::innerOuter)
QOR_ABSYNTREE_CONVERSIONS(path, Absyn::path)
QOR_ABSYNTREE_CONVERSIONS(operator, Absyn::operator_)
QOR_ABSYNTREE_CONVERSIONS(direction, Absyn::direction)
QOR_ABSYNTREE_CONVERSIONS(variability, Absyn::variability)
QOR_ABSYNTREE_CONVERSIONS(functionPurity, Absyn::functionPurity)
QOR_ABSYNTREE_CONVERSIONS(functionRestriction, Absyn::functionRestriction)
QOR_ABSYNTREE_CONVERSIONS(restriction, Absyn::restriction)
QOR_ABSYNTREE_CONVERSIONS(groupImport, Absyn::groupImport)
QOR_ABSYNTREE_CONVERSIONS(import, Absyn::import)
QOR_ABSYNTREE_CONVERSIONS(algorithm, Absyn::algorithm)
QOR_ABSYNTREE_CONVERSIONS(algorithmItem, Absyn::algorithmItem)
QOR_ABSYNTREE_CONVERSIONS(annotation, Absyn::annotation)
QOR_ABSYNTREE_CONVERSIONS(arrayDim, Absyn::arrayDim)
QOR_ABSYNTREE_CONVERSIONS(classDef, Absyn::classDef)
QOR_ABSYNTREE_CONVERSIONS(classPart, Absyn::classPart)
QOR_ABSYNTREE_CONVERSIONS(class_, Absyn::class_)
QOR_ABSYNTREE_CONVERSIONS(codeNode, Absyn::codeNode)
QOR_ABSYNTREE_CONVERSIONS(comment, Absyn::comment)
QOR_ABSYNTREE_CONVERSIONS(component, Absyn::component)
QOR_ABSYNTREE_CONVERSIONS(componentItem, Absyn::componentItem)
QOR_ABSYNTREE_CONVERSIONS(componentRef, Absyn::componentRef)
QOR_ABSYNTREE_CONVERSIONS(constrainClass, Absyn::constrainClass)
QOR_ABSYNTREE_CONVERSIONS(element, Absyn::element)
QOR_ABSYNTREE_CONVERSIONS(elementArg, Absyn::elementArg)
QOR_ABSYNTREE_CONVERSIONS(elementAttributes, Absyn::elementAttributes)
QOR_ABSYNTREE_CONVERSIONS(elementItem, Absyn::elementItem)
QOR_ABSYNTREE_CONVERSIONS(elementSpec, Absyn::elementSpec)
QOR_ABSYNTREE_CONVERSIONS(enumDef, Absyn::enumDef)
QOR_ABSYNTREE_CONVERSIONS(enumLiteral, Absyn::enumLiteral)
QOR_ABSYNTREE_CONVERSIONS(eqMod, Absyn::eqMod)
QOR_ABSYNTREE_CONVERSIONS(equation, Absyn::equation)
QOR_ABSYNTREE_CONVERSIONS(equationItem, Absyn::equationItem)
QOR_ABSYNTREE_CONVERSIONS(exp, Absyn::exp)
QOR_ABSYNTREE_CONVERSIONS(externalDecl, Absyn::externalDecl)
QOR_ABSYNTREE_CONVERSIONS(forIterator, Absyn::forIterator)
QOR_ABSYNTREE_CONVERSIONS(forIterators, Absyn::forIterators)
QOR_ABSYNTREE_CONVERSIONS(functionArgs, Absyn::functionArgs)
QOR_ABSYNTREE_CONVERSIONS(modification, Absyn::modification)
QOR_ABSYNTREE_CONVERSIONS(namedArg, Absyn::namedArg)
QOR_ABSYNTREE_CONVERSIONS(subscript, Absyn::subscript)
QOR_ABSYNTREE_CONVERSIONS(typeSpec, Absyn::typeSpec)
QOR_ABSYNTREE_CONVERSIONS(ref_, Absyn::ref_)
QOR_ABSYNTREE_CONVERSIONS(within, Absyn::within)
QOR_ABSYNTREE_CONVERSIONS(program, Absyn::program)
QOR_ABSYNTREE_CONVERSIONS(msg, Absyn::msg)

#undef QOR_ABSYNTREE_CONVERSIONS

}  // namespace AbsynTree
