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
struct BInt { std::int64_t value; QOR_FIELDS(BInt, value) };
struct BInt64 { std::int64_t value; QOR_FIELDS(BInt64, value) };
struct BFloat { double value; QOR_FIELDS(BFloat, value) };
struct BString { std::string value; QOR_FIELDS(BString, value) };
struct BBool { bool value; QOR_FIELDS(BBool, value) };
// Absent is the unknown value of the three-valued type.
struct BTernary { std::optional<bool> value; QOR_FIELDS(BTernary, value) };

struct TreeNode;

// A node of the generic tree: an immutable, shared value (copies alias).
class tree {
public:
  tree() = default;  // an empty placeholder, not a node
  tree(AbsynTree::typ t, std::optional<AbsynTree::ctr> c, std::optional<AbsynTree::basic> b,
       std::vector<tree> subs);
  AbsynTree::typ typ() const;
  const std::optional<AbsynTree::ctr>& ctr() const;
  const std::optional<AbsynTree::basic>& basic() const;
  const std::vector<tree>& subs() const;
  bool isNull() const noexcept { return !p_; }
  bool same(const tree& o) const noexcept { return p_.get() == o.p_.get(); }

private:
  Rc::Ptr<const TreeNode> p_;
};

struct TreeNode final : Rc::RcObject {
  AbsynTree::typ typ;
  std::optional<AbsynTree::ctr> ctr;
  std::optional<AbsynTree::basic> basic;
  std::vector<tree> subs;
};

// ---- printers -------------------------------------------------------------
// The pp_ operations append to a text buffer laid out with a right margin of
// 78 columns, the same text the show_ operations return.

void pp_basic(std::string& out, const basic& b);
std::string show_basic(const basic& b);
std::string string_of_basic(const basic& b);
void pp_typ(std::string& out, typ t);
std::string show_typ(typ t);
std::string_view string_of_typ(typ t);
void pp_ctr(std::string& out, ctr c);
std::string show_ctr(ctr c);
std::string_view string_of_ctr(ctr c);
void pp_tree(std::string& out, const tree& t);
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
