#include "Util/DerivedTree.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "Util/Derived.h"

// A small type family and tree vocabulary of its own: the encoding is derived
// from the field lists and constructor names, the schema adds the rest.
namespace {

enum class color { RED, GREEN };
struct point {
  std::int64_t x = 0;
  std::int64_t y = 0;
  QOR_FIELDS(point, x, y)
};
struct CIRCLE;
struct RECT;
struct EMPTY;
struct shape : Union<shape, CIRCLE, RECT, EMPTY> {
  using Union::Union;
};
struct CIRCLE {
  point center;
  std::string label;  // written as a name node
  color fill;
  QOR_FIELDS(CIRCLE, center, label, fill)
};
struct RECT {
  List<point> corners;
  std::optional<shape> inner;
  std::pair<std::string, std::int64_t> tag;
  QOR_FIELDS(RECT, corners, inner, tag)
};
struct EMPTY {
  QOR_FIELDS(EMPTY)
};

enum class Ty { T_int, T_string, T_option, T_list, T_tuple, T_point, T_shape, T_color, T_name };
enum class Ct { C_CIRCLE, C_RECT, C_EMPTY, C_RED, C_GREEN };
constexpr std::string_view tyNames[] = {"int", "string", "option", "list", "tuple", "point", "shape", "color", "name"};
constexpr std::string_view ctNames[] = {"CIRCLE", "RECT", "EMPTY", "RED", "GREEN"};

struct Node {
  Ty t;
  std::optional<Ct> c;
  std::string leaf;
  std::vector<Node> children;
  Ty typ() const { return t; }
  const std::optional<Ct>& ctr() const { return c; }
  const std::vector<Node>& subs() const { return children; }
};

// "type/CONSTRUCTOR[children]" or the leaf's text.
std::string text(const Node& n) {
  if (n.t == Ty::T_int || n.t == Ty::T_string) return n.leaf;
  std::string s(tyNames[static_cast<int>(n.t)]);
  if (n.c) s += "/" + std::string(ctNames[static_cast<int>(*n.c)]);
  if (n.children.empty()) return s;
  s += "[";
  for (std::size_t i = 0; i < n.children.size(); ++i) s += (i ? " " : "") + text(n.children[i]);
  return s + "]";
}

struct Name;

struct Schema {
  using tree = Node;
  using typ = Ty;
  using ctr = Ct;
  static constexpr std::optional<Ct> ctrNamed(std::string_view name) {
    for (std::size_t i = 0; i < std::size(ctNames); ++i)
      if (ctNames[i] == name) return static_cast<Ct>(i);
    return std::nullopt;
  }
  static constexpr Ty typOf(Ct c) { return c >= Ct::C_RED ? Ty::T_color : Ty::T_shape; }
  static constexpr Ty recordTyp(std::string_view name) { return name == "point" ? Ty::T_point : Ty::T_int; }
  static Node node(Ty t, std::optional<Ct> c, std::vector<Node> subs) { return Node{t, c, "", std::move(subs)}; }
  static const Node& constNode(Ct c) {
    static const std::array<Node, 5> nodes = [] {
      std::array<Node, 5> a;
      for (int i = 0; i < 5; ++i) a[i] = Node{typOf(Ct(i)), Ct(i), "", {}};
      return a;
    }();
    return nodes[static_cast<int>(c)];
  }
  [[noreturn]] static void invalid(Ty t, const Node& n) {
    throw std::runtime_error(std::string(tyNames[static_cast<int>(t)]) + ": " + text(n));
  }
  static Node leaf(std::int64_t i) { return Node{Ty::T_int, {}, std::to_string(i), {}}; }
  static Node leaf(const std::string& s) { return Node{Ty::T_string, {}, s, {}}; }
  static std::int64_t leafOf(std::type_identity<std::int64_t>, const Node& n) {
    if (n.t != Ty::T_int) invalid(Ty::T_int, n);
    return std::stoll(n.leaf);
  }
  static std::string leafOf(std::type_identity<std::string>, const Node& n) {
    if (n.t != Ty::T_string) invalid(Ty::T_string, n);
    return n.leaf;
  }
  template <class F, class T>
  static Node option(F&& f, const std::optional<T>& o) {
    return o ? node(Ty::T_option, {}, {f(*o)}) : node(Ty::T_option, {}, {});
  }
  template <class F, class T>
  static Node list(F&& f, const List<T>& l) {
    std::vector<Node> subs;
    for (const T& x : l) subs.push_back(f(x));
    return node(Ty::T_list, {}, std::move(subs));
  }
  template <class F, class G, class A, class B>
  static Node pair(F&& f, G&& g, const std::pair<A, B>& p) {
    return node(Ty::T_tuple, {}, {f(p.first), g(p.second)});
  }
  template <class F>
  static auto optionOf(F&& f, const Node& n) -> std::optional<decltype(f(n))> {
    if (n.t != Ty::T_option) invalid(Ty::T_option, n);
    if (n.children.empty()) return std::nullopt;
    return f(n.children[0]);
  }
  template <class F>
  static auto listOf(F&& f, const Node& n) -> List<decltype(f(n))> {
    if (n.t != Ty::T_list) invalid(Ty::T_list, n);
    typename List<decltype(f(n))>::Builder b;
    for (const Node& s : n.children) b.push_back(f(s));
    return b.finish();
  }
  template <class F, class G>
  static auto pairOf(F&& f, G&& g, const Node& n) -> std::pair<decltype(f(n)), decltype(g(n))> {
    if (n.t != Ty::T_tuple || n.children.size() != 2) invalid(Ty::T_tuple, n);
    return {f(n.children[0]), g(n.children[1])};
  }
  static std::span<const Ct> enumTags(std::type_identity<color>) {
    static constexpr Ct tags[] = {Ct::C_RED, Ct::C_GREEN};
    return tags;
  }
  static constexpr int viewOf(std::string_view ctor, std::string_view field) {
    return ctor == "CIRCLE" && field == "label" ? 1 : 0;
  }
  template <int K>
  using view = std::conditional_t<K == 1, Name, void>;
};

struct Name {
  using type = std::string;
  static Node encode(const std::string& s) { return Schema::node(Ty::T_name, {}, {Schema::leaf(s)}); }
  static std::string decode(const Node& n) {
    if (n.t != Ty::T_name || n.children.size() != 1) Schema::invalid(Ty::T_name, n);
    return Schema::leafOf(std::type_identity<std::string>{}, n.children[0]);
  }
};

Node enc(const shape& s) { return DerivedTree::encode<Schema>(s); }
shape dec(const Node& n) { return DerivedTree::decode<Schema, shape>(n); }

std::string decodeError(const Node& n) {
  try {
    dec(n);
  } catch (const std::runtime_error& e) {
    return e.what();
  }
  return "<decoded>";
}

}  // namespace

TEST(DerivedTree, EncodesFromFieldListsAndConstructorNames) {
  shape c = CIRCLE{{1, -2}, "hub", color::GREEN};
  EXPECT_EQ(text(enc(c)), "shape/CIRCLE[point[1 -2] name[hub] color/GREEN]");
  shape r = RECT{{point{0, 0}, point{3, 4}}, c, {"t", 7}};
  EXPECT_EQ(text(enc(r)),
            "shape/RECT[list[point[0 0] point[3 4]] option[shape/CIRCLE[point[1 -2] name[hub] color/GREEN]] "
            "tuple[t 7]]");
  EXPECT_EQ(text(enc(RECT{{}, std::nullopt, {"", 0}})), "shape/RECT[list option tuple[ 0]]");
  EXPECT_EQ(text(enc(EMPTY{})), "shape/EMPTY");
}

TEST(DerivedTree, DecodesWhatItEncodes) {
  for (const shape& s : {shape(EMPTY{}), shape(CIRCLE{{5, 6}, "a b", color::RED}),
                         shape(RECT{{point{1, 2}}, shape(RECT{{}, shape(EMPTY{}), {"in", -1}}), {"out", 2}})})
    EXPECT_TRUE(Derived::equal(dec(enc(s)), s)) << text(enc(s));
}

TEST(DerivedTree, DecodingChecksTagsAndArityBeforeChildren) {
  Node circle = enc(CIRCLE{{1, 2}, "x", color::RED});
  Node wrongType = circle;
  wrongType.t = Ty::T_point;
  Node noCtor = circle;
  noCtor.c.reset();
  Node foreignCtor = circle;
  foreignCtor.c = Ct::C_RED;
  Node missingChild = circle;
  missingChild.children.pop_back();
  Node badView = circle;
  badView.children[1] = Schema::leaf(std::string("x"));
  Node badEnum = circle;
  badEnum.children[2].c = Ct::C_EMPTY;
  Node badRecord = circle;
  badRecord.children[0].children.pop_back();
  const std::pair<Node, std::string> cases[] = {
      {wrongType, "shape: point/CIRCLE[point[1 2] name[x] color/RED]"},
      {noCtor, "shape: shape[point[1 2] name[x] color/RED]"},
      {foreignCtor, "shape: shape/RED[point[1 2] name[x] color/RED]"},
      {missingChild, "shape: shape/CIRCLE[point[1 2] name[x]]"},
      {badView, "name: x"},
      {badEnum, "color: color/EMPTY"},
      {badRecord, "point: point[1]"},
  };
  for (const auto& [node, message] : cases) EXPECT_EQ(decodeError(node), message) << text(node);
}
