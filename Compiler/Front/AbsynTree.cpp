#include "Front/AbsynTree.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <span>

#include "Util/DerivedTree.h"
#include "Util/Failure.h"
#include "Util/Numbers.h"
#include "Util/PrettyFormat.h"

namespace AbsynTree {

// ---- nodes ----------------------------------------------------------------

tree::tree(AbsynTree::typ t, std::optional<AbsynTree::ctr> c, std::optional<AbsynTree::basic> b,
           std::vector<tree> subs) {
  auto n = Rc::make<TreeNode>();
  n->typ = t;
  n->ctr = c;
  n->basic = std::move(b);
  n->subs = std::move(subs);
  p_ = Rc::Ptr<const TreeNode>(std::move(n));
}

namespace {
[[noreturn]] void nullTree() { throw InternalFailure("AbsynTree: use of an empty tree handle"); }
}  // namespace

AbsynTree::typ tree::typ() const {
  if (!p_) nullTree();
  return p_->typ;
}
const std::optional<AbsynTree::ctr>& tree::ctr() const {
  if (!p_) nullTree();
  return p_->ctr;
}
const std::optional<AbsynTree::basic>& tree::basic() const {
  if (!p_) nullTree();
  return p_->basic;
}
const std::vector<tree>& tree::subs() const {
  if (!p_) nullTree();
  return p_->subs;
}

// ---- printed forms ------------------------------------------------------------
// A printed node is described as text pieces, break hints and boxes, then laid
// out by the kernel's box formatter (78 columns for the show_ operations).

namespace {

struct Doc {
  enum Kind { Text, Break, Box } kind = Text;
  std::string text;        // Text
  int spaces = 0;          // Break: blanks when not broken
  int indent = 0;          // Box: indentation of broken lines, from the box's start
  std::vector<Doc> items;  // Box

  static Doc txt(std::string s) {
    Doc d;
    d.text = std::move(s);
    return d;
  }
  static Doc brk(int spaces = 1) {
    Doc d;
    d.kind = Break;
    d.spaces = spaces;
    return d;
  }
  static Doc box(int indent, std::vector<Doc> items) {
    Doc d;
    d.kind = Box;
    d.indent = indent;
    d.items = std::move(items);
    return d;
  }
};

// Feeds a document into the kernel's box formatter.
void emit(PrettyFormat::Formatter& f, const Doc& d) {
  switch (d.kind) {
    case Doc::Text: f.text(d.text); break;
    case Doc::Break: f.breakHint(d.spaces, 0); break;
    case Doc::Box:
      f.openBox(d.indent);
      for (const Doc& i : d.items) emit(f, i);
      f.closeBox();
      break;
  }
}

std::string layout(const Doc& d) {
  std::string s;
  PrettyFormat::Formatter f(s);
  emit(f, d);
  f.flush();
  return s;
}

constexpr std::string_view typNames[] = {
#define QOR_ABSYNTREE_NAME(n) #n,
    QOR_ABSYNTREE_TYPS(QOR_ABSYNTREE_NAME)};
constexpr std::string_view ctrNames[] = {QOR_ABSYNTREE_CTRS(QOR_ABSYNTREE_NAME)
#undef QOR_ABSYNTREE_NAME
};
static_assert(std::size(typNames) == 63);
static_assert(std::size(ctrNames) == 175);

// "%.12g", with a point added when the text holds only digits and a sign.
std::string floatText(double d, bool forPp) {
  if (std::isnan(d)) return "nan";
  if (std::isinf(d)) return d > 0 ? (forPp ? "infinity" : "inf") : (forPp ? "neg_infinity" : "-inf");
  std::string s = Numbers::sprintfC("%.12g", d);
  bool onlyDigits = true;
  for (char c : s)
    if (!(c == '-' || c == '+' || (c >= '0' && c <= '9'))) onlyDigits = false;
  if (onlyDigits) s += '.';
  return s;
}

std::string ppPayload(const basic& b) {
  switch (b.index()) {
    case basic::index_of<BInt>: return Numbers::intString(b.as<BInt>().value);
    case basic::index_of<BInt64>: return Numbers::intString(b.as<BInt64>().value) + "L";
    case basic::index_of<BFloat>: return floatText(b.as<BFloat>().value, true);
    case basic::index_of<BString>: return PrettyFormat::quoteS(b.as<BString>().value);
    case basic::index_of<BBool>: return b.as<BBool>().value ? "true" : "false";
    default: {
      const auto& v = b.as<BTernary>().value;
      if (!v) return "None";
      return *v ? "(Some true)" : "(Some false)";
    }
  }
}

Doc basicDoc(const basic& b) {
  std::string name = "AbsynTree." + std::string(b.ctorName());
  return Doc::box(0, {Doc::txt("("), Doc::box(2, {Doc::txt(name), Doc::brk(), Doc::txt(ppPayload(b))}), Doc::txt(")")});
}

Doc binding(std::string label, Doc value) {
  return Doc::box(2, {Doc::txt(std::move(label) + " ="), Doc::brk(), std::move(value)});
}

template <class T, class F>
Doc optionDoc(const std::optional<T>& o, F&& f) {
  if (!o) return Doc::txt("None");
  return Doc::box(2, {Doc::txt("(Some"), Doc::brk(), f(*o), Doc::txt(")")});
}

Doc treeDoc(const tree& t) {
  std::vector<Doc> subs;
  if (t.subs().empty()) {
    subs.push_back(Doc::txt("[]"));
  } else {
    std::vector<Doc> items{Doc::txt("[")};
    bool first = true;
    for (const tree& s : t.subs()) {
      if (!first) {
        items.push_back(Doc::txt(";"));
        items.push_back(Doc::brk());
      }
      first = false;
      items.push_back(treeDoc(s));
    }
    items.push_back(Doc::brk(0));
    items.push_back(Doc::txt("]"));
    subs.push_back(Doc::box(2, std::move(items)));
  }
  std::vector<Doc> items;
  items.push_back(Doc::txt("{ "));
  items.push_back(binding("AbsynTree.typ", Doc::txt(show_typ(t.typ()))));
  items.push_back(Doc::txt(";"));
  items.push_back(Doc::brk());
  items.push_back(binding("ctr", optionDoc(t.ctr(), [](ctr c) { return Doc::txt(show_ctr(c)); })));
  items.push_back(Doc::txt(";"));
  items.push_back(Doc::brk());
  items.push_back(binding("basic", optionDoc(t.basic(), [](const basic& b) { return basicDoc(b); })));
  items.push_back(Doc::txt(";"));
  items.push_back(Doc::brk());
  items.push_back(binding("subs", Doc::box(0, std::move(subs))));
  items.push_back(Doc::brk());
  items.push_back(Doc::txt("}"));
  return Doc::box(2, std::move(items));
}

}  // namespace

// ---- printers -------------------------------------------------------------

void pp_basic(PrettyFormat::Formatter& f, const basic& b) { emit(f, basicDoc(b)); }
std::string show_basic(const basic& b) { return layout(basicDoc(b)); }

std::string string_of_basic(const basic& b) {
  switch (b.index()) {
    case basic::index_of<BInt>: return Numbers::intString(b.as<BInt>().value);
    case basic::index_of<BInt64>: return Numbers::intString(b.as<BInt64>().value);
    case basic::index_of<BFloat>: return floatText(b.as<BFloat>().value, false);
    case basic::index_of<BString>: return b.as<BString>().value;
    case basic::index_of<BBool>: return b.as<BBool>().value ? "true" : "false";
    default: {
      const auto& v = b.as<BTernary>().value;
      if (!v) return "__Vantrel_unknown";
      return *v ? "true" : "false";
    }
  }
}

std::string_view string_of_typ(typ t) { return typNames[static_cast<int>(t)]; }
std::string_view string_of_ctr(ctr c) { return ctrNames[static_cast<int>(c)]; }
std::string show_typ(typ t) { return "AbsynTree." + std::string(string_of_typ(t)); }
std::string show_ctr(ctr c) { return "AbsynTree." + std::string(string_of_ctr(c)); }
void pp_typ(PrettyFormat::Formatter& f, typ t) { f.text(show_typ(t)); }
void pp_ctr(PrettyFormat::Formatter& f, ctr c) { f.text(show_ctr(c)); }
void pp_tree(PrettyFormat::Formatter& f, const tree& t) { emit(f, treeDoc(t)); }
std::string show_tree(const tree& t) { return layout(treeDoc(t)); }

// ---- basic values and containers ------------------------------------------

void failWithTree(const char* prefix, const tree& t) { throw KernelFailure(prefix + show_tree(t)); }

bool isContainer(const tree& t, typ ty) { return t.typ() == ty && !t.ctr() && !t.basic(); }

const tree& noneTree() {
  static const tree none(typ::T_option, std::nullopt, std::nullopt, {});
  return none;
}

tree containerTree(typ t, std::vector<tree> subs) { return tree(t, std::nullopt, std::nullopt, std::move(subs)); }

namespace {
tree leaf(typ t, basic b) { return tree(t, std::nullopt, std::move(b), {}); }

template <class B>
const B* leafOf(const tree& t, typ ty) {
  if (t.typ() != ty || !t.basic()) return nullptr;
  return t.basic()->get<B>();
}
}  // namespace

tree string_to_tree(const std::string& s) { return leaf(typ::T_string, BString{s}); }
tree int_to_tree(std::int64_t i) { return leaf(typ::T_int, BInt{i}); }
tree bool_to_tree(bool b) { return leaf(typ::T_bool, BBool{b}); }
tree ternary_to_tree(std::optional<bool> b) { return leaf(typ::T_ternary, BTernary{b}); }
tree float_to_tree(double d) { return leaf(typ::T_float, BFloat{d}); }
tree int64_t_to_tree(std::int64_t i) { return leaf(typ::T_int64, BInt64{i}); }

std::string string_of_tree(const tree& t) {
  if (auto* b = leafOf<BString>(t, typ::T_string)) return b->value;
  failWithTree("string_of_tree: the input is not a string: ", t);
}
std::int64_t int_of_tree(const tree& t) {
  if (auto* b = leafOf<BInt>(t, typ::T_int)) return b->value;
  failWithTree("int_of_tree: the input is not an int: ", t);
}
bool bool_of_tree(const tree& t) {
  if (auto* b = leafOf<BBool>(t, typ::T_bool)) return b->value;
  failWithTree("bool_of_tree: the input is not a bool: ", t);
}
std::optional<bool> ternary_of_tree(const tree& t) {
  if (auto* b = leafOf<BTernary>(t, typ::T_ternary)) return b->value;
  failWithTree("ternary_of_tree: the input is not a ternary: ", t);
}
double float_of_tree(const tree& t) {
  if (auto* b = leafOf<BFloat>(t, typ::T_float)) return b->value;
  failWithTree("float_of_tree: the input is not a float: ", t);
}
std::int64_t int64_t_of_tree(const tree& t) {
  if (auto* b = leafOf<BInt64>(t, typ::T_int64)) return b->value;
  failWithTree("int64_t_of_tree: the input is not an int64: ", t);
}

}  // namespace AbsynTree

// ---- abstract syntax <-> tree ------------------------------------------------
// Derived from the syntax types' field lists and constructor names
// (Util/DerivedTree.h); the schema below adds what the field lists do not
// say: which fields are declared with an alias type, the tags of the
// enumerations, and two constructors written in their own way.

namespace AbsynTree {

namespace {

constexpr std::optional<ctr> ctrByName(std::string_view name) {
  for (std::size_t i = 0; i < std::size(ctrNames); ++i)
    if (ctrNames[i].size() == name.size() + 2 && ctrNames[i].substr(2) == name) return static_cast<ctr>(i);
  return std::nullopt;
}

constexpr typ typByName(std::string_view name) {
  for (std::size_t i = 0; i < std::size(typNames); ++i)
    if (typNames[i].size() == name.size() + 2 && typNames[i].substr(2) == name) return static_cast<typ>(i);
  throw "no type tag of that name";  // not a constant: a compile-time error
}

// The type tag each constructor tag belongs to: the first tag of each group.
constexpr std::pair<typ, ctr> ctrGroups[] = {{typ::T_redeclareKeywords, ctr::C_REDECLARE},
                                             {typ::T_flowStream, ctr::C_FLOW},
                                             {typ::T_each, ctr::C_EACH},
                                             {typ::T_lineEnding, ctr::C_Windows},
                                             {typ::T_reductionIterType, ctr::C_COMBINE},
                                             {typ::T_innerOuter, ctr::C_INNER},
                                             {typ::T_path, ctr::C_QUALIFIED},
                                             {typ::T_operator, ctr::C_ADD},
                                             {typ::T_direction, ctr::C_INPUT},
                                             {typ::T_variability, ctr::C_VAR},
                                             {typ::T_functionPurity, ctr::C_PURE},
                                             {typ::T_functionRestriction, ctr::C_FR_NORMAL_FUNCTION},
                                             {typ::T_restriction, ctr::C_R_CLASS},
                                             {typ::T_groupImport, ctr::C_GROUP_IMPORT_NAME},
                                             {typ::T_import, ctr::C_NAMED_IMPORT},
                                             {typ::T_algorithm, ctr::C_ALG_ASSIGN},
                                             {typ::T_algorithmItem, ctr::C_ALGORITHMITEM},
                                             {typ::T_classDef, ctr::C_PARTS},
                                             {typ::T_classPart, ctr::C_PUBLIC},
                                             {typ::T_codeNode, ctr::C_C_TYPENAME},
                                             {typ::T_componentRef, ctr::C_CREF_FULLYQUALIFIED},
                                             {typ::T_element, ctr::C_ELEMENT},
                                             {typ::T_elementArg, ctr::C_MODIFICATION},
                                             {typ::T_elementItem, ctr::C_ELEMENTITEM},
                                             {typ::T_elementSpec, ctr::C_CLASSDEF},
                                             {typ::T_enumDef, ctr::C_ENUMLITERALS},
                                             {typ::T_eqMod, ctr::C_NOMOD},
                                             {typ::T_equation, ctr::C_EQ_IF},
                                             {typ::T_equationItem, ctr::C_EQUATIONITEM},
                                             {typ::T_exp, ctr::C_INTEGER},
                                             {typ::T_functionArgs, ctr::C_FUNCTIONARGS},
                                             {typ::T_subscript, ctr::C_NOSUB},
                                             {typ::T_typeSpec, ctr::C_TPATH},
                                             {typ::T_ref_, ctr::C_RCR},
                                             {typ::T_within, ctr::C_WITHIN},
                                             {typ::T_msg, ctr::C_MSG}};

constexpr typ typOfCtr(ctr c) {
  typ t = ctrGroups[0].first;
  for (const auto& g : ctrGroups)
    if (static_cast<int>(g.second) <= static_cast<int>(c)) t = g.first;
  return t;
}

// The node of a constructor without fields: one shared node per tag.
const tree& constNode(ctr c) {
  static const std::vector<tree> nodes = [] {
    std::vector<tree> v;
    for (std::size_t i = 0; i < std::size(ctrNames); ++i) {
      ctr k = static_cast<ctr>(i);
      v.emplace_back(typOfCtr(k), k, std::nullopt, std::vector<tree>{});
    }
    return v;
  }();
  return nodes[static_cast<std::size_t>(c)];
}

tree record(typ t, std::vector<tree> subs) { return tree(t, std::nullopt, std::nullopt, std::move(subs)); }

// The tags of an enumeration's values: a run of tags from `first`.
template <ctr First, std::size_t N>
std::span<const ctr> tagRun() {
  static constexpr auto tags = [] {
    std::array<ctr, N> a{};
    for (std::size_t i = 0; i < N; ++i) a[i] = static_cast<ctr>(static_cast<std::size_t>(First) + i);
    return a;
  }();
  return tags;
}

// Fields declared with an alias type of the abstract syntax, which the tree
// writes as a node of its own (an identifier, an annotation, array
// dimensions, for-iterators, a type specification) or as a 64-bit integer.
enum View { NoView, IdentView, AnnotationView, ArrayDimView, ForIteratorsView, TypeSpecView, Int64View };
struct FieldView {
  std::string_view ctor, field;
  View view;
};
constexpr FieldView fieldViews[] = {
    {"QUALIFIED", "name", IdentView},
    {"IDENT", "name", IdentView},
    {"class_", "name", IdentView},
    {"component", "name", IdentView},
    {"CREF_QUAL", "name", IdentView},
    {"CREF_IDENT", "name", IdentView},
    {"NAMED_IMPORT", "name", IdentView},
    {"DEFINEUNIT", "name", IdentView},
    {"TEXT", "optName", IdentView},
    {"externalDecl", "funcName", IdentView},
    {"namedArg", "argName", IdentView},
    {"enumLiteral", "literal", IdentView},
    {"CLASS_EXTENDS", "baseClassName", IdentView},
    {"PDER", "vars", IdentView},
    {"comment", "annotation", AnnotationView},
    {"PARTS", "ann", AnnotationView},
    {"CLASS_EXTENDS", "ann", AnnotationView},
    {"EXTENDS", "annotationOpt", AnnotationView},
    {"EXTERNAL", "annotation", AnnotationView},
    {"externalDecl", "annotation", AnnotationView},
    {"component", "arrayDim", ArrayDimView},
    {"elementAttributes", "arrayDim", ArrayDimView},
    {"ALG_FOR", "loopIterators", ForIteratorsView},
    {"EQ_FOR", "loopIterators", ForIteratorsView},
    {"FOR_ITER_FARG", "iterators", ForIteratorsView},
    {"DERIVED", "typeSpec", TypeSpecView},
    {"COMPONENTS", "typeSpec", TypeSpecView},
    {"RTS", "typeSpec", TypeSpecView},
    {"INTEGER", "value", Int64View},
};

template <int K>
struct ViewType {
  using type = void;
};

struct Schema {
  using tree = AbsynTree::tree;
  using typ = AbsynTree::typ;
  using ctr = AbsynTree::ctr;

  static constexpr std::optional<ctr> ctrNamed(std::string_view name) { return ctrByName(name); }
  static constexpr typ typOf(ctr c) { return typOfCtr(c); }
  static constexpr typ recordTyp(std::string_view name) { return typByName(name); }
  static tree node(typ t, std::optional<ctr> c, std::vector<tree> subs) {
    return tree(t, c, std::nullopt, std::move(subs));
  }
  static const tree& constNode(ctr c) { return AbsynTree::constNode(c); }
  [[noreturn]] static void invalid(typ t, const tree& x) {
    failWithTree((std::string(string_of_typ(t).substr(2)) + "_of_tree: invalid input").c_str(), x);
  }

  // Leaves: Integer fields are source positions (T_int) unless a view says otherwise.
  static tree leaf(const std::string& s) { return string_to_tree(s); }
  static tree leaf(const Absyn::sharedName& s) { return string_to_tree(s.str()); }
  static tree leaf(bool b) { return bool_to_tree(b); }
  static tree leaf(std::int64_t i) { return int_to_tree(i); }
  static tree leaf(double d) { return float_to_tree(d); }
  static std::string leafOf(std::type_identity<std::string>, const tree& t) { return string_of_tree(t); }
  static Absyn::sharedName leafOf(std::type_identity<Absyn::sharedName>, const tree& t) { return string_of_tree(t); }
  static bool leafOf(std::type_identity<bool>, const tree& t) { return bool_of_tree(t); }
  static std::int64_t leafOf(std::type_identity<std::int64_t>, const tree& t) { return int_of_tree(t); }
  static double leafOf(std::type_identity<double>, const tree& t) { return float_of_tree(t); }

  template <class F, class T>
  static tree option(F&& f, const std::optional<T>& o) {
    return option_to_tree(f, o);
  }
  template <class F, class T>
  static tree list(F&& f, const List<T>& l) {
    return list_to_tree(f, l);
  }
  template <class F, class G, class A, class B>
  static tree pair(F&& f, G&& g, const std::pair<A, B>& p) {
    return tuple2_to_tree(f, g, p);
  }
  template <class F>
  static auto optionOf(F&& f, const tree& t) {
    return option_of_tree(f, t);
  }
  template <class F>
  static auto listOf(F&& f, const tree& t) {
    return list_of_tree(f, t);
  }
  template <class F, class G>
  static auto pairOf(F&& f, G&& g, const tree& t) {
    return tuple2_of_tree(f, g, t);
  }

  static std::span<const ctr> enumTags(std::type_identity<Absyn::redeclare>) { return tagRun<ctr::C_REDECLARE, 3>(); }
  static std::span<const ctr> enumTags(std::type_identity<Absyn::flowStream>) { return tagRun<ctr::C_FLOW, 3>(); }
  static std::span<const ctr> enumTags(std::type_identity<Absyn::each>) { return tagRun<ctr::C_EACH, 2>(); }
  static std::span<const ctr> enumTags(std::type_identity<Absyn::reductionIterType>) {
    return tagRun<ctr::C_COMBINE, 2>();
  }
  static std::span<const ctr> enumTags(std::type_identity<Absyn::innerOuter>) { return tagRun<ctr::C_INNER, 4>(); }
  static std::span<const ctr> enumTags(std::type_identity<Absyn::operator_>) { return tagRun<ctr::C_ADD, 23>(); }
  static std::span<const ctr> enumTags(std::type_identity<Absyn::direction>) { return tagRun<ctr::C_INPUT, 3>(); }
  static std::span<const ctr> enumTags(std::type_identity<Absyn::variability>) { return tagRun<ctr::C_VAR, 4>(); }
  static std::span<const ctr> enumTags(std::type_identity<Absyn::functionPurity>) { return tagRun<ctr::C_PURE, 3>(); }
  // The line-ending tags stand in the opposite order of the constructors.
  static std::span<const ctr> enumTags(std::type_identity<Absyn::lineEnding>) {
    static constexpr ctr tags[] = {ctr::C_Unix, ctr::C_Windows};
    return tags;
  }

  static constexpr int viewOf(std::string_view ctor, std::string_view field) {
    for (const FieldView& v : fieldViews)
      if (v.ctor == ctor && v.field == field) return v.view;
    return NoView;
  }
  template <int K>
  using view = typename ViewType<K>::type;

  // The unknown three-valued literal is written as C_BOOL over a three-valued
  // leaf without a value; C_BOOL reads it back as such.
  static tree encodeCtor(const Absyn::TERNARY_UNKNOWN&) {
    return node(typ::T_exp, ctr::C_BOOL, {ternary_to_tree(std::nullopt)});
  }
  static Absyn::exp decodeCtor(std::type_identity<Absyn::BOOL>, const tree& t) {
    if (t.subs().size() != 1) invalid(typ::T_exp, t);
    const tree& leafNode = t.subs()[0];
    if (leafNode.typ() == typ::T_ternary && leafNode.basic()) {
      if (auto* b = leafNode.basic()->get<BTernary>(); b && !b->value) return Absyn::TERNARY_UNKNOWN{};
    }
    return Absyn::BOOL{bool_of_tree(leafNode)};
  }
  // The positional and the named arguments are two children.
  static tree encodeCtor(const Absyn::FUNCTIONARGS& f) {
    return node(typ::T_functionArgs, ctr::C_FUNCTIONARGS,
                {DerivedTree::encode<Schema>(f.arguments.first), DerivedTree::encode<Schema>(f.arguments.second)});
  }
  static Absyn::functionArgs decodeCtor(std::type_identity<Absyn::FUNCTIONARGS>, const tree& t) {
    if (t.subs().size() != 2) invalid(typ::T_functionArgs, t);
    List<Absyn::exp> positional = DerivedTree::decode<Schema, List<Absyn::exp>>(t.subs()[0]);
    return Absyn::FUNCTIONARGS{{positional, DerivedTree::decode<Schema, List<Absyn::namedArg>>(t.subs()[1])}};
  }
};

// An alias type written as a record node with one child.
template <typ Tag, class T>
struct Wrapped {
  using type = T;
  static tree encode(const T& v) { return record(Tag, {DerivedTree::encode<Schema>(v)}); }
  static T decode(const tree& t) {
    if (t.typ() != Tag || t.subs().size() != 1) Schema::invalid(Tag, t);
    return DerivedTree::decode<Schema, T>(t.subs()[0]);
  }
};
using Ident = Wrapped<typ::T_ident, Absyn::ident>;
using Annotation = Wrapped<typ::T_annotation, Absyn::annotation>;
using ArrayDim = Wrapped<typ::T_arrayDim, Absyn::arrayDim>;
using ForIterators = Wrapped<typ::T_forIterators, Absyn::forIterators>;

// A type specification: the one constructor TPATH over the path and the
// optional array dimensions.
struct TypeSpec {
  using type = Absyn::typeSpec;
  static tree encode(const type& v) {
    return Schema::node(typ::T_typeSpec, ctr::C_TPATH,
                        {DerivedTree::encode<Schema>(v.first), option_to_tree(ArrayDim::encode, v.second)});
  }
  static type decode(const tree& t) {
    if (t.typ() != typ::T_typeSpec || t.ctr() != ctr::C_TPATH || t.subs().size() != 2)
      Schema::invalid(typ::T_typeSpec, t);
    Absyn::path p = DerivedTree::decode<Schema, Absyn::path>(t.subs()[0]);
    return {p, option_of_tree(ArrayDim::decode, t.subs()[1])};
  }
};

struct Int64 {
  using type = std::int64_t;
  static tree encode(std::int64_t v) { return int64_t_to_tree(v); }
  static std::int64_t decode(const tree& t) { return int64_t_of_tree(t); }
};

template <>
struct ViewType<IdentView> {
  using type = Ident;
};
template <>
struct ViewType<AnnotationView> {
  using type = Annotation;
};
template <>
struct ViewType<ArrayDimView> {
  using type = ArrayDim;
};
template <>
struct ViewType<ForIteratorsView> {
  using type = ForIterators;
};
template <>
struct ViewType<TypeSpecView> {
  using type = TypeSpec;
};
template <>
struct ViewType<Int64View> {
  using type = Int64;
};

}  // namespace

#define QOR_DERIVED_CONVERSIONS(Name, Type)                                     \
  tree Name##_to_tree(const Type& v) { return DerivedTree::encode<Schema>(v); } \
  Type Name##_of_tree(const tree& t) { return DerivedTree::decode<Schema, Type>(t); }
#define QOR_VIEW_CONVERSIONS(Name, View)                               \
  tree Name##_to_tree(const View::type& v) { return View::encode(v); } \
  View::type Name##_of_tree(const tree& t) { return View::decode(t); }

QOR_DERIVED_CONVERSIONS(redeclareKeywords, Absyn::redeclare)
QOR_DERIVED_CONVERSIONS(flowStream, Absyn::flowStream)
QOR_DERIVED_CONVERSIONS(each, Absyn::each)
QOR_DERIVED_CONVERSIONS(lineEnding, Absyn::lineEnding)
QOR_DERIVED_CONVERSIONS(fileInfo, Absyn::fileInfo)
QOR_DERIVED_CONVERSIONS(info, Absyn::info)
QOR_VIEW_CONVERSIONS(ident, Ident)
QOR_DERIVED_CONVERSIONS(reductionIterType, Absyn::reductionIterType)
QOR_DERIVED_CONVERSIONS(innerOuter, Absyn::innerOuter)
QOR_DERIVED_CONVERSIONS(path, Absyn::path)
QOR_DERIVED_CONVERSIONS(operator, Absyn::operator_)
QOR_DERIVED_CONVERSIONS(direction, Absyn::direction)
QOR_DERIVED_CONVERSIONS(variability, Absyn::variability)
QOR_DERIVED_CONVERSIONS(functionPurity, Absyn::functionPurity)
QOR_DERIVED_CONVERSIONS(functionRestriction, Absyn::functionRestriction)
QOR_DERIVED_CONVERSIONS(restriction, Absyn::restriction)
QOR_DERIVED_CONVERSIONS(groupImport, Absyn::groupImport)
QOR_DERIVED_CONVERSIONS(import, Absyn::import)
QOR_DERIVED_CONVERSIONS(algorithm, Absyn::algorithm)
QOR_DERIVED_CONVERSIONS(algorithmItem, Absyn::algorithmItem)
QOR_VIEW_CONVERSIONS(annotation, Annotation)
QOR_VIEW_CONVERSIONS(arrayDim, ArrayDim)
QOR_DERIVED_CONVERSIONS(classDef, Absyn::classDef)
QOR_DERIVED_CONVERSIONS(classPart, Absyn::classPart)
QOR_DERIVED_CONVERSIONS(class_, Absyn::class_)
QOR_DERIVED_CONVERSIONS(codeNode, Absyn::codeNode)
QOR_DERIVED_CONVERSIONS(comment, Absyn::comment)
QOR_DERIVED_CONVERSIONS(component, Absyn::component)
QOR_DERIVED_CONVERSIONS(componentItem, Absyn::componentItem)
QOR_DERIVED_CONVERSIONS(componentRef, Absyn::componentRef)
QOR_DERIVED_CONVERSIONS(constrainClass, Absyn::constrainClass)
QOR_DERIVED_CONVERSIONS(element, Absyn::element)
QOR_DERIVED_CONVERSIONS(elementArg, Absyn::elementArg)
QOR_DERIVED_CONVERSIONS(elementAttributes, Absyn::elementAttributes)
QOR_DERIVED_CONVERSIONS(elementItem, Absyn::elementItem)
QOR_DERIVED_CONVERSIONS(elementSpec, Absyn::elementSpec)
QOR_DERIVED_CONVERSIONS(enumDef, Absyn::enumDef)
QOR_DERIVED_CONVERSIONS(enumLiteral, Absyn::enumLiteral)
QOR_DERIVED_CONVERSIONS(eqMod, Absyn::eqMod)
QOR_DERIVED_CONVERSIONS(equation, Absyn::equation)
QOR_DERIVED_CONVERSIONS(equationItem, Absyn::equationItem)
QOR_DERIVED_CONVERSIONS(exp, Absyn::exp)
QOR_DERIVED_CONVERSIONS(externalDecl, Absyn::externalDecl)
QOR_DERIVED_CONVERSIONS(forIterator, Absyn::forIterator)
QOR_VIEW_CONVERSIONS(forIterators, ForIterators)
QOR_DERIVED_CONVERSIONS(functionArgs, Absyn::functionArgs)
QOR_DERIVED_CONVERSIONS(modification, Absyn::modification)
QOR_DERIVED_CONVERSIONS(namedArg, Absyn::namedArg)
QOR_DERIVED_CONVERSIONS(subscript, Absyn::subscript)
QOR_VIEW_CONVERSIONS(typeSpec, TypeSpec)
QOR_DERIVED_CONVERSIONS(ref_, Absyn::ref_)
QOR_DERIVED_CONVERSIONS(within, Absyn::within)
QOR_DERIVED_CONVERSIONS(program, Absyn::program)
QOR_DERIVED_CONVERSIONS(msg, Absyn::msg)

#undef QOR_DERIVED_CONVERSIONS
#undef QOR_VIEW_CONVERSIONS

}  // namespace AbsynTree
