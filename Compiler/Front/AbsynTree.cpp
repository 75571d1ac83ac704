#include "Front/AbsynTree.h"

#include <cmath>
#include <array>
#include <cstdio>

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
  std::string text;      // Text
  int spaces = 0;        // Break: blanks when not broken
  int indent = 0;        // Box: indentation of broken lines, from the box's start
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
  return Doc::box(0, {Doc::txt("("), Doc::box(2, {Doc::txt(name), Doc::brk(), Doc::txt(ppPayload(b))}),
                      Doc::txt(")")});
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

namespace AbsynTree {

using namespace Absyn;

namespace {

// The type tag each constructor tag belongs to: the first tag of each group.
constexpr std::pair<typ, ctr> ctrGroups[] = {
    {typ::T_redeclareKeywords, ctr::C_REDECLARE}, {typ::T_flowStream, ctr::C_FLOW},
    {typ::T_each, ctr::C_EACH}, {typ::T_lineEnding, ctr::C_Windows},
    {typ::T_reductionIterType, ctr::C_COMBINE}, {typ::T_innerOuter, ctr::C_INNER},
    {typ::T_path, ctr::C_QUALIFIED}, {typ::T_operator, ctr::C_ADD},
    {typ::T_direction, ctr::C_INPUT}, {typ::T_variability, ctr::C_VAR},
    {typ::T_functionPurity, ctr::C_PURE}, {typ::T_functionRestriction, ctr::C_FR_NORMAL_FUNCTION},
    {typ::T_restriction, ctr::C_R_CLASS}, {typ::T_groupImport, ctr::C_GROUP_IMPORT_NAME},
    {typ::T_import, ctr::C_NAMED_IMPORT}, {typ::T_algorithm, ctr::C_ALG_ASSIGN},
    {typ::T_algorithmItem, ctr::C_ALGORITHMITEM}, {typ::T_classDef, ctr::C_PARTS},
    {typ::T_classPart, ctr::C_PUBLIC}, {typ::T_codeNode, ctr::C_C_TYPENAME},
    {typ::T_componentRef, ctr::C_CREF_FULLYQUALIFIED}, {typ::T_element, ctr::C_ELEMENT},
    {typ::T_elementArg, ctr::C_MODIFICATION}, {typ::T_elementItem, ctr::C_ELEMENTITEM},
    {typ::T_elementSpec, ctr::C_CLASSDEF}, {typ::T_enumDef, ctr::C_ENUMLITERALS},
    {typ::T_eqMod, ctr::C_NOMOD}, {typ::T_equation, ctr::C_EQ_IF},
    {typ::T_equationItem, ctr::C_EQUATIONITEM}, {typ::T_exp, ctr::C_INTEGER},
    {typ::T_functionArgs, ctr::C_FUNCTIONARGS}, {typ::T_subscript, ctr::C_NOSUB},
    {typ::T_typeSpec, ctr::C_TPATH}, {typ::T_ref_, ctr::C_RCR},
    {typ::T_within, ctr::C_WITHIN}, {typ::T_msg, ctr::C_MSG}};

typ typOfCtr(ctr c) {
  typ t = ctrGroups[0].first;
  for (const auto& g : ctrGroups)
    if (static_cast<int>(g.second) <= static_cast<int>(c)) t = g.first;
  return t;
}

// The node of a constructor without fields: one shared node per tag.
const tree& constNode(typ, ctr c) {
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

ctr ctrAt(ctr first, int offset) { return static_cast<ctr>(static_cast<int>(first) + offset); }

tree variant(typ t, ctr c, std::vector<tree> subs) { return tree(t, c, std::nullopt, std::move(subs)); }
tree record(typ t, std::vector<tree> subs) { return tree(t, std::nullopt, std::nullopt, std::move(subs)); }

tree str(const std::string& s) { return string_to_tree(s); }
template <class T, class F>
tree opt(F f, const std::optional<T>& o) {
  return option_to_tree(f, o);
}
template <class T, class F>
tree lst(F f, const List<T>& l) {
  return list_to_tree(f, l);
}

tree optString(const std::optional<std::string>& o) { return option_to_tree(string_to_tree, o); }
tree optComment(const std::optional<Absyn::comment>& o) { return option_to_tree(comment_to_tree, o); }
tree optAnnotation(const std::optional<Absyn::annotation>& o) { return option_to_tree(annotation_to_tree, o); }
tree optExp(const std::optional<Absyn::exp>& o) { return option_to_tree(exp_to_tree, o); }
tree expList(const List<Absyn::exp>& l) { return list_to_tree(exp_to_tree, l); }
tree eltArgs(const List<Absyn::elementArg>& l) { return list_to_tree(elementArg_to_tree, l); }
tree subscripts(const List<Absyn::subscript>& l) { return list_to_tree(subscript_to_tree, l); }
tree eqItems(const List<Absyn::equationItem>& l) { return list_to_tree(equationItem_to_tree, l); }
tree algItems(const List<Absyn::algorithmItem>& l) { return list_to_tree(algorithmItem_to_tree, l); }
tree parts(const List<Absyn::classPart>& l) { return list_to_tree(classPart_to_tree, l); }

template <class Items, class F>
tree branches(const List<std::pair<Absyn::exp, Items>>& l, F items) {
  return list_to_tree([&](const std::pair<Absyn::exp, Items>& p) { return tuple2_to_tree(exp_to_tree, items, p); }, l);
}

// ---- decoding helpers ----------------------------------------------------------

// The constructor tag of a variant node of type `ty`; fails without one.
ctr variantCtr(const tree& t, typ ty, const char* err) {
  if (t.typ() != ty || !t.ctr()) failWithTree(err, t);
  return *t.ctr();
}

void arity(const tree& t, std::size_t n, const char* err) {
  if (t.subs().size() != n) failWithTree(err, t);
}

void checkRecord(const tree& t, typ ty, std::size_t n, const char* err) {
  if (t.typ() != ty || t.ctr() || t.subs().size() != n) failWithTree(err, t);
}

void checkAlias(const tree& t, typ ty, const char* err) {
  if (t.typ() != ty || t.subs().size() != 1) failWithTree(err, t);
}

// An enumeration node: constructor tag within [first, first + count).
int enumIndex(const tree& t, typ ty, ctr first, int count, const char* err) {
  ctr c = variantCtr(t, ty, err);
  int i = static_cast<int>(c) - static_cast<int>(first);
  if (i < 0 || i >= count || !t.subs().empty()) failWithTree(err, t);
  return i;
}

const tree& sub(const tree& t, std::size_t i) { return t.subs()[i]; }

template <class F>
auto optOf(F f, const tree& t) {
  return option_of_tree(f, t);
}
template <class F>
auto lstOf(F f, const tree& t) {
  return list_of_tree(f, t);
}

std::optional<std::string> optStringOf(const tree& t) { return option_of_tree(string_of_tree, t); }
std::optional<Absyn::comment> optCommentOf(const tree& t) { return option_of_tree(comment_of_tree, t); }
std::optional<Absyn::annotation> optAnnotationOf(const tree& t) { return option_of_tree(annotation_of_tree, t); }
std::optional<Absyn::exp> optExpOf(const tree& t) { return option_of_tree(exp_of_tree, t); }
List<Absyn::exp> expListOf(const tree& t) { return list_of_tree(exp_of_tree, t); }
List<Absyn::elementArg> eltArgsOf(const tree& t) { return list_of_tree(elementArg_of_tree, t); }
List<Absyn::subscript> subscriptsOf(const tree& t) { return list_of_tree(subscript_of_tree, t); }
List<Absyn::equationItem> eqItemsOf(const tree& t) { return list_of_tree(equationItem_of_tree, t); }
List<Absyn::algorithmItem> algItemsOf(const tree& t) { return list_of_tree(algorithmItem_of_tree, t); }
List<Absyn::classPart> partsOf(const tree& t) { return list_of_tree(classPart_of_tree, t); }

template <class F>
auto branchesOf(F items, const tree& t) {
  return list_of_tree([&](const tree& p) { return tuple2_of_tree(exp_of_tree, items, p); }, t);
}

}  // namespace

// ---- enumerations --------------------------------------------------------------

#define QOR_ENUM_CONVERSIONS(Name, Type, Typ, First, Count)                                   \
  tree Name##_to_tree(const Type& v) {                                                         \
    return constNode(typ::Typ, ctrAt(ctr::First, static_cast<int>(v)));                       \
  }                                                                                            \
  Type Name##_of_tree(const tree& t) {                                                         \
    return static_cast<Type>(enumIndex(t, typ::Typ, ctr::First, Count, #Name "_of_tree: invalid input")); \
  }

QOR_ENUM_CONVERSIONS(redeclareKeywords, Absyn::redeclare, T_redeclareKeywords, C_REDECLARE, 3)
QOR_ENUM_CONVERSIONS(flowStream, Absyn::flowStream, T_flowStream, C_FLOW, 3)
QOR_ENUM_CONVERSIONS(each, Absyn::each, T_each, C_EACH, 2)
QOR_ENUM_CONVERSIONS(reductionIterType, Absyn::reductionIterType, T_reductionIterType, C_COMBINE, 2)
QOR_ENUM_CONVERSIONS(innerOuter, Absyn::innerOuter, T_innerOuter, C_INNER, 4)
QOR_ENUM_CONVERSIONS(operator, Absyn::operator_, T_operator, C_ADD, 23)
QOR_ENUM_CONVERSIONS(direction, Absyn::direction, T_direction, C_INPUT, 3)
QOR_ENUM_CONVERSIONS(variability, Absyn::variability, T_variability, C_VAR, 4)
QOR_ENUM_CONVERSIONS(functionPurity, Absyn::functionPurity, T_functionPurity, C_PURE, 3)

#undef QOR_ENUM_CONVERSIONS

// The line-ending tags stand in the opposite order of the constructors.
tree lineEnding_to_tree(const Absyn::lineEnding& v) {
  return constNode(typ::T_lineEnding, v == Absyn::lineEnding::Unix ? ctr::C_Unix : ctr::C_Windows);
}
Absyn::lineEnding lineEnding_of_tree(const tree& t) {
  int i = enumIndex(t, typ::T_lineEnding, ctr::C_Windows, 2, "lineEnding_of_tree: invalid input");
  return i == 0 ? Absyn::lineEnding::Windows : Absyn::lineEnding::Unix;
}

// ---- records and aliases ---------------------------------------------------------

tree fileInfo_to_tree(const Absyn::fileInfo& v) {
  return record(typ::T_fileInfo, {str(v.fileName), lineEnding_to_tree(v.lineEnding), bool_to_tree(v.isReadOnly)});
}
Absyn::fileInfo fileInfo_of_tree(const tree& t) {
  checkRecord(t, typ::T_fileInfo, 3, "fileInfo_of_tree: invalid input");
  return Absyn::fileInfo{string_of_tree(sub(t, 0)), lineEnding_of_tree(sub(t, 1)), bool_of_tree(sub(t, 2))};
}

tree info_to_tree(const Absyn::info& v) {
  return record(typ::T_info, {option_to_tree(fileInfo_to_tree, v.fileInfo), int_to_tree(v.lineNumberStart),
                              int_to_tree(v.columnNumberStart), int_to_tree(v.lineNumberEnd),
                              int_to_tree(v.columnNumberEnd), float_to_tree(v.lastEditTime),
                              float_to_tree(v.lastParsedTime), bool_to_tree(v.dirty)});
}
Absyn::info info_of_tree(const tree& t) {
  checkRecord(t, typ::T_info, 8, "info_of_tree: invalid input");
  return Absyn::info{option_of_tree(fileInfo_of_tree, sub(t, 0)), int_of_tree(sub(t, 1)), int_of_tree(sub(t, 2)),
                     int_of_tree(sub(t, 3)), int_of_tree(sub(t, 4)), float_of_tree(sub(t, 5)),
                     float_of_tree(sub(t, 6)), bool_of_tree(sub(t, 7))};
}

tree ident_to_tree(const Absyn::ident& v) { return record(typ::T_ident, {str(v)}); }
Absyn::ident ident_of_tree(const tree& t) {
  checkAlias(t, typ::T_ident, "ident_of_tree: invalid input");
  return string_of_tree(sub(t, 0));
}

tree annotation_to_tree(const Absyn::annotation& v) { return record(typ::T_annotation, {eltArgs(v)}); }
Absyn::annotation annotation_of_tree(const tree& t) {
  checkAlias(t, typ::T_annotation, "annotation_of_tree: invalid input");
  return eltArgsOf(sub(t, 0));
}

tree arrayDim_to_tree(const Absyn::arrayDim& v) { return record(typ::T_arrayDim, {subscripts(v)}); }
Absyn::arrayDim arrayDim_of_tree(const tree& t) {
  checkAlias(t, typ::T_arrayDim, "arrayDim_of_tree: invalid input");
  return subscriptsOf(sub(t, 0));
}

tree forIterators_to_tree(const Absyn::forIterators& v) {
  return record(typ::T_forIterators, {list_to_tree(forIterator_to_tree, v)});
}
Absyn::forIterators forIterators_of_tree(const tree& t) {
  checkAlias(t, typ::T_forIterators, "forIterators_of_tree: invalid input");
  return list_of_tree(forIterator_of_tree, sub(t, 0));
}

tree class__to_tree(const Absyn::class_& v) {
  return record(typ::T_class_, {ident_to_tree(v.name), bool_to_tree(v.partial), bool_to_tree(v.final),
                                bool_to_tree(v.encapsulated), restriction_to_tree(v.restriction),
                                classDef_to_tree(v.body), info_to_tree(v.info)});
}
Absyn::class_ class__of_tree(const tree& t) {
  checkRecord(t, typ::T_class_, 7, "class__of_tree: invalid input");
  return Absyn::class_{ident_of_tree(sub(t, 0)), bool_of_tree(sub(t, 1)), bool_of_tree(sub(t, 2)),
                       bool_of_tree(sub(t, 3)), restriction_of_tree(sub(t, 4)), classDef_of_tree(sub(t, 5)),
                       info_of_tree(sub(t, 6))};
}

tree comment_to_tree(const Absyn::comment& v) {
  return record(typ::T_comment, {optAnnotation(v.annotation), optString(v.comment_)});
}
Absyn::comment comment_of_tree(const tree& t) {
  checkRecord(t, typ::T_comment, 2, "comment_of_tree: invalid input");
  return Absyn::comment{optAnnotationOf(sub(t, 0)), optStringOf(sub(t, 1))};
}

tree component_to_tree(const Absyn::component& v) {
  return record(typ::T_component, {ident_to_tree(v.name), arrayDim_to_tree(v.arrayDim),
                                    option_to_tree(modification_to_tree, v.modification)});
}
Absyn::component component_of_tree(const tree& t) {
  checkRecord(t, typ::T_component, 3, "component_of_tree: invalid input");
  return Absyn::component{ident_of_tree(sub(t, 0)), arrayDim_of_tree(sub(t, 1)),
                          option_of_tree(modification_of_tree, sub(t, 2))};
}

tree componentItem_to_tree(const Absyn::componentItem& v) {
  return record(typ::T_componentItem, {component_to_tree(v.component), optExp(v.condition), optComment(v.comment)});
}
Absyn::componentItem componentItem_of_tree(const tree& t) {
  checkRecord(t, typ::T_componentItem, 3, "componentItem_of_tree: invalid input");
  return Absyn::componentItem{component_of_tree(sub(t, 0)), optExpOf(sub(t, 1)), optCommentOf(sub(t, 2))};
}

tree constrainClass_to_tree(const Absyn::constrainClass& v) {
  return record(typ::T_constrainClass, {elementSpec_to_tree(v.elementSpec), optComment(v.comment)});
}
Absyn::constrainClass constrainClass_of_tree(const tree& t) {
  checkRecord(t, typ::T_constrainClass, 2, "constrainClass_of_tree: invalid input");
  return Absyn::constrainClass{elementSpec_of_tree(sub(t, 0)), optCommentOf(sub(t, 1))};
}

tree elementAttributes_to_tree(const Absyn::elementAttributes& v) {
  return record(typ::T_elementAttributes, {bool_to_tree(v.flowPrefix), bool_to_tree(v.streamPrefix),
                                           variability_to_tree(v.variability), direction_to_tree(v.direction),
                                           arrayDim_to_tree(v.arrayDim)});
}
Absyn::elementAttributes elementAttributes_of_tree(const tree& t) {
  checkRecord(t, typ::T_elementAttributes, 5, "elementAttributes_of_tree: invalid input");
  return Absyn::elementAttributes{bool_of_tree(sub(t, 0)), bool_of_tree(sub(t, 1)), variability_of_tree(sub(t, 2)),
                                  direction_of_tree(sub(t, 3)), arrayDim_of_tree(sub(t, 4))};
}

tree enumLiteral_to_tree(const Absyn::enumLiteral& v) {
  return record(typ::T_enumLiteral, {ident_to_tree(v.literal), optComment(v.comment)});
}
Absyn::enumLiteral enumLiteral_of_tree(const tree& t) {
  checkRecord(t, typ::T_enumLiteral, 2, "enumLiteral_of_tree: invalid input");
  return Absyn::enumLiteral{ident_of_tree(sub(t, 0)), optCommentOf(sub(t, 1))};
}

tree externalDecl_to_tree(const Absyn::externalDecl& v) {
  return record(typ::T_externalDecl,
                {option_to_tree(ident_to_tree, v.funcName), optString(v.lang),
                 option_to_tree(componentRef_to_tree, v.output), expList(v.args), optAnnotation(v.annotation),
                 info_to_tree(v.info)});
}
Absyn::externalDecl externalDecl_of_tree(const tree& t) {
  checkRecord(t, typ::T_externalDecl, 6, "externalDecl_of_tree: invalid input");
  return Absyn::externalDecl{option_of_tree(ident_of_tree, sub(t, 0)), optStringOf(sub(t, 1)),
                             option_of_tree(componentRef_of_tree, sub(t, 2)), expListOf(sub(t, 3)),
                             optAnnotationOf(sub(t, 4)), info_of_tree(sub(t, 5))};
}

tree forIterator_to_tree(const Absyn::forIterator& v) {
  return record(typ::T_forIterator, {str(v.name), optExp(v.guardExp), optExp(v.range)});
}
Absyn::forIterator forIterator_of_tree(const tree& t) {
  checkRecord(t, typ::T_forIterator, 3, "forIterator_of_tree: invalid input");
  return Absyn::forIterator{string_of_tree(sub(t, 0)), optExpOf(sub(t, 1)), optExpOf(sub(t, 2))};
}

tree modification_to_tree(const Absyn::modification& v) {
  return record(typ::T_modification, {eltArgs(v.elementArgLst), eqMod_to_tree(v.eqMod)});
}
Absyn::modification modification_of_tree(const tree& t) {
  checkRecord(t, typ::T_modification, 2, "modification_of_tree: invalid input");
  return Absyn::modification{eltArgsOf(sub(t, 0)), eqMod_of_tree(sub(t, 1))};
}

tree namedArg_to_tree(const Absyn::namedArg& v) {
  return record(typ::T_namedArg, {ident_to_tree(v.argName), exp_to_tree(v.argValue)});
}
Absyn::namedArg namedArg_of_tree(const tree& t) {
  checkRecord(t, typ::T_namedArg, 2, "namedArg_of_tree: invalid input");
  return Absyn::namedArg{ident_of_tree(sub(t, 0)), exp_of_tree(sub(t, 1))};
}

tree program_to_tree(const Absyn::program& v) {
  return record(typ::T_program, {list_to_tree(class__to_tree, v.classes), within_to_tree(v.within_),
                                 float_to_tree(v.topLevelChangedTimestamp)});
}
Absyn::program program_of_tree(const tree& t) {
  checkRecord(t, typ::T_program, 3, "program_of_tree: invalid input");
  return Absyn::program{list_of_tree(class__of_tree, sub(t, 0)), within_of_tree(sub(t, 1)), float_of_tree(sub(t, 2))};
}

// ---- variants --------------------------------------------------------------------

tree path_to_tree(const Absyn::path& v) {
  switch (v.index()) {
    case Absyn::path::index_of<QUALIFIED>:
      return variant(typ::T_path, ctr::C_QUALIFIED, {ident_to_tree(v.as<QUALIFIED>().name), path_to_tree(v.as<QUALIFIED>().path)});
    case Absyn::path::index_of<IDENT>: return variant(typ::T_path, ctr::C_IDENT, {ident_to_tree(v.as<IDENT>().name)});
    default: return variant(typ::T_path, ctr::C_FULLYQUALIFIED, {path_to_tree(v.as<FULLYQUALIFIED>().path)});
  }
}
Absyn::path path_of_tree(const tree& t) {
  const char* err = "path_of_tree: invalid input";
  switch (variantCtr(t, typ::T_path, err)) {
    case ctr::C_QUALIFIED: arity(t, 2, err); return QUALIFIED{ident_of_tree(sub(t, 0)), path_of_tree(sub(t, 1))};
    case ctr::C_IDENT: arity(t, 1, err); return IDENT{ident_of_tree(sub(t, 0))};
    case ctr::C_FULLYQUALIFIED: arity(t, 1, err); return FULLYQUALIFIED{path_of_tree(sub(t, 0))};
    default: failWithTree(err, t);
  }
}

tree functionRestriction_to_tree(const Absyn::functionRestriction& v) {
  if (auto* n = v.get<FR_NORMAL_FUNCTION>())
    return variant(typ::T_functionRestriction, ctr::C_FR_NORMAL_FUNCTION, {functionPurity_to_tree(n->purity)});
  return constNode(typ::T_functionRestriction, ctr::C_FR_OPERATOR_FUNCTION);
}
Absyn::functionRestriction functionRestriction_of_tree(const tree& t) {
  const char* err = "functionRestriction_of_tree: invalid input";
  switch (variantCtr(t, typ::T_functionRestriction, err)) {
    case ctr::C_FR_NORMAL_FUNCTION: arity(t, 1, err); return FR_NORMAL_FUNCTION{functionPurity_of_tree(sub(t, 0))};
    case ctr::C_FR_OPERATOR_FUNCTION: arity(t, 0, err); return FR_OPERATOR_FUNCTION{};
    default: failWithTree(err, t);
  }
}

namespace {
template <int I>
Absyn::restriction restrictionAt() {
  return Absyn::restriction::constructor<I>{};
}
using RestrictionMaker = Absyn::restriction (*)();
template <int... I>
constexpr std::array<RestrictionMaker, sizeof...(I)> restrictionMakers(std::integer_sequence<int, I...>) {
  return {&restrictionAt<I>...};
}
}  // namespace

tree restriction_to_tree(const Absyn::restriction& v) {
  ctr c = ctrAt(ctr::C_R_CLASS, v.index());
  if (auto* f = v.get<R_FUNCTION>())
    return variant(typ::T_restriction, c, {functionRestriction_to_tree(f->functionRestriction)});
  return constNode(typ::T_restriction, c);
}
Absyn::restriction restriction_of_tree(const tree& t) {
  const char* err = "restriction_of_tree: invalid input";
  ctr c = variantCtr(t, typ::T_restriction, err);
  int i = static_cast<int>(c) - static_cast<int>(ctr::C_R_CLASS);
  if (i < 0 || i >= Absyn::restriction::constructorCount) failWithTree(err, t);
  if (i == Absyn::restriction::index_of<R_FUNCTION>) {
    arity(t, 1, err);
    return R_FUNCTION{functionRestriction_of_tree(sub(t, 0))};
  }
  arity(t, 0, err);
  static constexpr auto makers =
      restrictionMakers(std::make_integer_sequence<int, Absyn::restriction::constructorCount>());
  return makers[static_cast<std::size_t>(i)]();
}

tree groupImport_to_tree(const Absyn::groupImport& v) {
  if (auto* n = v.get<GROUP_IMPORT_NAME>()) return variant(typ::T_groupImport, ctr::C_GROUP_IMPORT_NAME, {str(n->name)});
  const auto& r = v.as<GROUP_IMPORT_RENAME>();
  return variant(typ::T_groupImport, ctr::C_GROUP_IMPORT_RENAME, {str(r.rename), str(r.name)});
}
Absyn::groupImport groupImport_of_tree(const tree& t) {
  const char* err = "groupImport_of_tree: invalid input";
  switch (variantCtr(t, typ::T_groupImport, err)) {
    case ctr::C_GROUP_IMPORT_NAME: arity(t, 1, err); return GROUP_IMPORT_NAME{string_of_tree(sub(t, 0))};
    case ctr::C_GROUP_IMPORT_RENAME:
      arity(t, 2, err);
      return GROUP_IMPORT_RENAME{string_of_tree(sub(t, 0)), string_of_tree(sub(t, 1))};
    default: failWithTree(err, t);
  }
}

tree import_to_tree(const Absyn::import& v) {
  switch (v.index()) {
    case Absyn::import::index_of<NAMED_IMPORT>:
      return variant(typ::T_import, ctr::C_NAMED_IMPORT,
                     {ident_to_tree(v.as<NAMED_IMPORT>().name), path_to_tree(v.as<NAMED_IMPORT>().path)});
    case Absyn::import::index_of<QUAL_IMPORT>:
      return variant(typ::T_import, ctr::C_QUAL_IMPORT, {path_to_tree(v.as<QUAL_IMPORT>().path)});
    case Absyn::import::index_of<UNQUAL_IMPORT>:
      return variant(typ::T_import, ctr::C_UNQUAL_IMPORT, {path_to_tree(v.as<UNQUAL_IMPORT>().path)});
    default: {
      const auto& g = v.as<GROUP_IMPORT>();
      return variant(typ::T_import, ctr::C_GROUP_IMPORT, {path_to_tree(g.prefix), lst(groupImport_to_tree, g.groups)});
    }
  }
}
Absyn::import import_of_tree(const tree& t) {
  const char* err = "import_of_tree: invalid input";
  switch (variantCtr(t, typ::T_import, err)) {
    case ctr::C_NAMED_IMPORT: arity(t, 2, err); return NAMED_IMPORT{ident_of_tree(sub(t, 0)), path_of_tree(sub(t, 1))};
    case ctr::C_QUAL_IMPORT: arity(t, 1, err); return QUAL_IMPORT{path_of_tree(sub(t, 0))};
    case ctr::C_UNQUAL_IMPORT: arity(t, 1, err); return UNQUAL_IMPORT{path_of_tree(sub(t, 0))};
    case ctr::C_GROUP_IMPORT:
      arity(t, 2, err);
      return GROUP_IMPORT{path_of_tree(sub(t, 0)), lstOf(groupImport_of_tree, sub(t, 1))};
    default: failWithTree(err, t);
  }
}

tree algorithm_to_tree(const Absyn::algorithm& v) {
  const typ T = typ::T_algorithm;
  switch (v.index()) {
    case Absyn::algorithm::index_of<ALG_ASSIGN>: {
      const auto& a = v.as<ALG_ASSIGN>();
      return variant(T, ctr::C_ALG_ASSIGN, {exp_to_tree(a.target), exp_to_tree(a.expression)});
    }
    case Absyn::algorithm::index_of<ALG_IF>: {
      const auto& a = v.as<ALG_IF>();
      return variant(T, ctr::C_ALG_IF, {exp_to_tree(a.condition), algItems(a.thenStatements),
                                        branches(a.elseIfBranches, algItems), algItems(a.elseStatements)});
    }
    case Absyn::algorithm::index_of<ALG_FOR>: {
      const auto& a = v.as<ALG_FOR>();
      return variant(T, ctr::C_ALG_FOR, {forIterators_to_tree(a.loopIterators), algItems(a.body)});
    }
    case Absyn::algorithm::index_of<ALG_WHILE>: {
      const auto& a = v.as<ALG_WHILE>();
      return variant(T, ctr::C_ALG_WHILE, {exp_to_tree(a.condition), algItems(a.body)});
    }
    case Absyn::algorithm::index_of<ALG_WHEN_A>: {
      const auto& a = v.as<ALG_WHEN_A>();
      return variant(T, ctr::C_ALG_WHEN_A,
                     {exp_to_tree(a.condition), algItems(a.body), branches(a.elseWhenBranches, algItems)});
    }
    case Absyn::algorithm::index_of<ALG_NORETCALL>: {
      const auto& a = v.as<ALG_NORETCALL>();
      return variant(T, ctr::C_ALG_NORETCALL, {componentRef_to_tree(a.callee), functionArgs_to_tree(a.arguments)});
    }
    case Absyn::algorithm::index_of<ALG_RETURN>: return constNode(T, ctr::C_ALG_RETURN);
    default: return constNode(T, ctr::C_ALG_BREAK);
  }
}
Absyn::algorithm algorithm_of_tree(const tree& t) {
  const char* err = "algorithm_of_tree: invalid input";
  switch (variantCtr(t, typ::T_algorithm, err)) {
    case ctr::C_ALG_ASSIGN: arity(t, 2, err); return ALG_ASSIGN{exp_of_tree(sub(t, 0)), exp_of_tree(sub(t, 1))};
    case ctr::C_ALG_IF:
      arity(t, 4, err);
      return ALG_IF{exp_of_tree(sub(t, 0)), algItemsOf(sub(t, 1)), branchesOf(algItemsOf, sub(t, 2)),
                    algItemsOf(sub(t, 3))};
    case ctr::C_ALG_FOR: arity(t, 2, err); return ALG_FOR{forIterators_of_tree(sub(t, 0)), algItemsOf(sub(t, 1))};
    case ctr::C_ALG_WHILE: arity(t, 2, err); return ALG_WHILE{exp_of_tree(sub(t, 0)), algItemsOf(sub(t, 1))};
    case ctr::C_ALG_WHEN_A:
      arity(t, 3, err);
      return ALG_WHEN_A{exp_of_tree(sub(t, 0)), algItemsOf(sub(t, 1)), branchesOf(algItemsOf, sub(t, 2))};
    case ctr::C_ALG_NORETCALL:
      arity(t, 2, err);
      return ALG_NORETCALL{componentRef_of_tree(sub(t, 0)), functionArgs_of_tree(sub(t, 1))};
    case ctr::C_ALG_RETURN: arity(t, 0, err); return ALG_RETURN{};
    case ctr::C_ALG_BREAK: arity(t, 0, err); return ALG_BREAK{};
    default: failWithTree(err, t);
  }
}

tree algorithmItem_to_tree(const Absyn::algorithmItem& v) {
  if (auto* a = v.get<ALGORITHMITEM>())
    return variant(typ::T_algorithmItem, ctr::C_ALGORITHMITEM,
                   {algorithm_to_tree(a->statement), optComment(a->comment), info_to_tree(a->info)});
  return variant(typ::T_algorithmItem, ctr::C_ALGORITHMITEMCOMMENT, {str(v.as<ALGORITHMITEMCOMMENT>().text)});
}
Absyn::algorithmItem algorithmItem_of_tree(const tree& t) {
  const char* err = "algorithmItem_of_tree: invalid input";
  switch (variantCtr(t, typ::T_algorithmItem, err)) {
    case ctr::C_ALGORITHMITEM:
      arity(t, 3, err);
      return ALGORITHMITEM{algorithm_of_tree(sub(t, 0)), optCommentOf(sub(t, 1)), info_of_tree(sub(t, 2))};
    case ctr::C_ALGORITHMITEMCOMMENT: arity(t, 1, err); return ALGORITHMITEMCOMMENT{string_of_tree(sub(t, 0))};
    default: failWithTree(err, t);
  }
}

tree classDef_to_tree(const Absyn::classDef& v) {
  const typ T = typ::T_classDef;
  switch (v.index()) {
    case Absyn::classDef::index_of<PARTS>: {
      const auto& p = v.as<PARTS>();
      return variant(T, ctr::C_PARTS,
                     {lst(string_to_tree, p.typeVars), parts(p.classParts), optAnnotation(p.ann), optString(p.comment)});
    }
    case Absyn::classDef::index_of<DERIVED>: {
      const auto& d = v.as<DERIVED>();
      return variant(T, ctr::C_DERIVED, {typeSpec_to_tree(d.typeSpec), elementAttributes_to_tree(d.attributes),
                                         eltArgs(d.arguments), optComment(d.comment)});
    }
    case Absyn::classDef::index_of<ENUMERATION>: {
      const auto& e = v.as<ENUMERATION>();
      return variant(T, ctr::C_ENUMERATION, {enumDef_to_tree(e.enumLiterals), optComment(e.comment)});
    }
    case Absyn::classDef::index_of<OVERLOAD>: {
      const auto& o = v.as<OVERLOAD>();
      return variant(T, ctr::C_OVERLOAD, {lst(path_to_tree, o.functionNames), optComment(o.comment)});
    }
    case Absyn::classDef::index_of<CLASS_EXTENDS>: {
      const auto& c = v.as<CLASS_EXTENDS>();
      return variant(T, ctr::C_CLASS_EXTENDS, {ident_to_tree(c.baseClassName), eltArgs(c.modifications),
                                               optString(c.comment), parts(c.parts), optAnnotation(c.ann)});
    }
    default: {
      const auto& p = v.as<PDER>();
      return variant(T, ctr::C_PDER, {path_to_tree(p.functionName), lst(ident_to_tree, p.vars), optComment(p.comment)});
    }
  }
}
Absyn::classDef classDef_of_tree(const tree& t) {
  const char* err = "classDef_of_tree: invalid input";
  switch (variantCtr(t, typ::T_classDef, err)) {
    case ctr::C_PARTS:
      arity(t, 4, err);
      return PARTS{lstOf(string_of_tree, sub(t, 0)), partsOf(sub(t, 1)), optAnnotationOf(sub(t, 2)),
                   optStringOf(sub(t, 3))};
    case ctr::C_DERIVED:
      arity(t, 4, err);
      return DERIVED{typeSpec_of_tree(sub(t, 0)), elementAttributes_of_tree(sub(t, 1)), eltArgsOf(sub(t, 2)),
                     optCommentOf(sub(t, 3))};
    case ctr::C_ENUMERATION: arity(t, 2, err); return ENUMERATION{enumDef_of_tree(sub(t, 0)), optCommentOf(sub(t, 1))};
    case ctr::C_OVERLOAD: arity(t, 2, err); return OVERLOAD{lstOf(path_of_tree, sub(t, 0)), optCommentOf(sub(t, 1))};
    case ctr::C_CLASS_EXTENDS:
      arity(t, 5, err);
      return CLASS_EXTENDS{ident_of_tree(sub(t, 0)), eltArgsOf(sub(t, 1)), optStringOf(sub(t, 2)), partsOf(sub(t, 3)),
                           optAnnotationOf(sub(t, 4))};
    case ctr::C_PDER:
      arity(t, 3, err);
      return PDER{path_of_tree(sub(t, 0)), lstOf(ident_of_tree, sub(t, 1)), optCommentOf(sub(t, 2))};
    default: failWithTree(err, t);
  }
}

tree classPart_to_tree(const Absyn::classPart& v) {
  const typ T = typ::T_classPart;
  switch (v.index()) {
    case Absyn::classPart::index_of<PUBLIC>:
      return variant(T, ctr::C_PUBLIC, {lst(elementItem_to_tree, v.as<PUBLIC>().contents), info_to_tree(v.as<PUBLIC>().info)});
    case Absyn::classPart::index_of<PROTECTED>:
      return variant(T, ctr::C_PROTECTED,
                     {lst(elementItem_to_tree, v.as<PROTECTED>().contents), info_to_tree(v.as<PROTECTED>().info)});
    case Absyn::classPart::index_of<CONSTRAINTS>: return variant(T, ctr::C_CONSTRAINTS, {expList(v.as<CONSTRAINTS>().contents)});
    case Absyn::classPart::index_of<EQUATIONS>:
      return variant(T, ctr::C_EQUATIONS, {eqItems(v.as<EQUATIONS>().contents), info_to_tree(v.as<EQUATIONS>().info)});
    case Absyn::classPart::index_of<INITIALEQUATIONS>:
      return variant(T, ctr::C_INITIALEQUATIONS,
                     {eqItems(v.as<INITIALEQUATIONS>().contents), info_to_tree(v.as<INITIALEQUATIONS>().info)});
    case Absyn::classPart::index_of<ALGORITHMS>:
      return variant(T, ctr::C_ALGORITHMS, {algItems(v.as<ALGORITHMS>().contents), info_to_tree(v.as<ALGORITHMS>().info)});
    case Absyn::classPart::index_of<INITIALALGORITHMS>:
      return variant(T, ctr::C_INITIALALGORITHMS,
                     {algItems(v.as<INITIALALGORITHMS>().contents), info_to_tree(v.as<INITIALALGORITHMS>().info)});
    default:
      return variant(T, ctr::C_EXTERNAL,
                     {externalDecl_to_tree(v.as<EXTERNAL>().externalDecl), optAnnotation(v.as<EXTERNAL>().annotation)});
  }
}
Absyn::classPart classPart_of_tree(const tree& t) {
  const char* err = "classPart_of_tree: invalid input";
  switch (variantCtr(t, typ::T_classPart, err)) {
    case ctr::C_PUBLIC: arity(t, 2, err); return PUBLIC{lstOf(elementItem_of_tree, sub(t, 0)), info_of_tree(sub(t, 1))};
    case ctr::C_PROTECTED:
      arity(t, 2, err);
      return PROTECTED{lstOf(elementItem_of_tree, sub(t, 0)), info_of_tree(sub(t, 1))};
    case ctr::C_CONSTRAINTS: arity(t, 1, err); return CONSTRAINTS{expListOf(sub(t, 0))};
    case ctr::C_EQUATIONS: arity(t, 2, err); return EQUATIONS{eqItemsOf(sub(t, 0)), info_of_tree(sub(t, 1))};
    case ctr::C_INITIALEQUATIONS: arity(t, 2, err); return INITIALEQUATIONS{eqItemsOf(sub(t, 0)), info_of_tree(sub(t, 1))};
    case ctr::C_ALGORITHMS: arity(t, 2, err); return ALGORITHMS{algItemsOf(sub(t, 0)), info_of_tree(sub(t, 1))};
    case ctr::C_INITIALALGORITHMS:
      arity(t, 2, err);
      return INITIALALGORITHMS{algItemsOf(sub(t, 0)), info_of_tree(sub(t, 1))};
    case ctr::C_EXTERNAL: arity(t, 2, err); return EXTERNAL{externalDecl_of_tree(sub(t, 0)), optAnnotationOf(sub(t, 1))};
    default: failWithTree(err, t);
  }
}

tree codeNode_to_tree(const Absyn::codeNode& v) {
  const typ T = typ::T_codeNode;
  ctr c = ctrAt(ctr::C_C_TYPENAME, v.index());
  switch (v.index()) {
    case Absyn::codeNode::index_of<C_TYPENAME>: return variant(T, c, {path_to_tree(v.as<C_TYPENAME>().path)});
    case Absyn::codeNode::index_of<C_VARIABLENAME>: return variant(T, c, {componentRef_to_tree(v.as<C_VARIABLENAME>().componentRef)});
    case Absyn::codeNode::index_of<C_EXPRESSION>: return variant(T, c, {exp_to_tree(v.as<C_EXPRESSION>().expression)});
    case Absyn::codeNode::index_of<C_MODIFICATION>: return variant(T, c, {modification_to_tree(v.as<C_MODIFICATION>().modification)});
    case Absyn::codeNode::index_of<C_STR_EXPRESSION>: return variant(T, c, {str(v.as<C_STR_EXPRESSION>().text)});
    case Absyn::codeNode::index_of<C_STR_EQUATION>: return variant(T, c, {str(v.as<C_STR_EQUATION>().text)});
    case Absyn::codeNode::index_of<C_STR_ELEMENT>: return variant(T, c, {str(v.as<C_STR_ELEMENT>().text)});
    default: return variant(T, c, {str(v.as<C_STR_MODIFICATION>().text)});
  }
}
Absyn::codeNode codeNode_of_tree(const tree& t) {
  const char* err = "codeNode_of_tree: invalid input";
  ctr c = variantCtr(t, typ::T_codeNode, err);
  switch (c) {
    case ctr::C_C_TYPENAME: arity(t, 1, err); return C_TYPENAME{path_of_tree(sub(t, 0))};
    case ctr::C_C_VARIABLENAME: arity(t, 1, err); return C_VARIABLENAME{componentRef_of_tree(sub(t, 0))};
    case ctr::C_C_EXPRESSION: arity(t, 1, err); return C_EXPRESSION{exp_of_tree(sub(t, 0))};
    case ctr::C_C_MODIFICATION: arity(t, 1, err); return C_MODIFICATION{modification_of_tree(sub(t, 0))};
    case ctr::C_C_STR_EXPRESSION: arity(t, 1, err); return C_STR_EXPRESSION{string_of_tree(sub(t, 0))};
    case ctr::C_C_STR_EQUATION: arity(t, 1, err); return C_STR_EQUATION{string_of_tree(sub(t, 0))};
    case ctr::C_C_STR_ELEMENT: arity(t, 1, err); return C_STR_ELEMENT{string_of_tree(sub(t, 0))};
    case ctr::C_C_STR_MODIFICATION: arity(t, 1, err); return C_STR_MODIFICATION{string_of_tree(sub(t, 0))};
    default: failWithTree(err, t);
  }
}

tree componentRef_to_tree(const Absyn::componentRef& v) {
  const typ T = typ::T_componentRef;
  switch (v.index()) {
    case Absyn::componentRef::index_of<CREF_FULLYQUALIFIED>:
      return variant(T, ctr::C_CREF_FULLYQUALIFIED, {componentRef_to_tree(v.as<CREF_FULLYQUALIFIED>().componentRef)});
    case Absyn::componentRef::index_of<CREF_QUAL>: {
      const auto& q = v.as<CREF_QUAL>();
      return variant(T, ctr::C_CREF_QUAL, {ident_to_tree(q.name), subscripts(q.subscripts), componentRef_to_tree(q.componentRef)});
    }
    case Absyn::componentRef::index_of<CREF_IDENT>: {
      const auto& i = v.as<CREF_IDENT>();
      return variant(T, ctr::C_CREF_IDENT, {ident_to_tree(i.name), subscripts(i.subscripts)});
    }
    case Absyn::componentRef::index_of<WILD>: return constNode(T, ctr::C_WILD);
    default: return constNode(T, ctr::C_ALLWILD);
  }
}
Absyn::componentRef componentRef_of_tree(const tree& t) {
  const char* err = "componentRef_of_tree: invalid input";
  switch (variantCtr(t, typ::T_componentRef, err)) {
    case ctr::C_CREF_FULLYQUALIFIED: arity(t, 1, err); return CREF_FULLYQUALIFIED{componentRef_of_tree(sub(t, 0))};
    case ctr::C_CREF_QUAL:
      arity(t, 3, err);
      return CREF_QUAL{ident_of_tree(sub(t, 0)), subscriptsOf(sub(t, 1)), componentRef_of_tree(sub(t, 2))};
    case ctr::C_CREF_IDENT: arity(t, 2, err); return CREF_IDENT{ident_of_tree(sub(t, 0)), subscriptsOf(sub(t, 1))};
    case ctr::C_WILD: arity(t, 0, err); return WILD{};
    case ctr::C_ALLWILD: arity(t, 0, err); return ALLWILD{};
    default: failWithTree(err, t);
  }
}

tree element_to_tree(const Absyn::element& v) {
  const typ T = typ::T_element;
  switch (v.index()) {
    case Absyn::element::index_of<ELEMENT>: {
      const auto& e = v.as<ELEMENT>();
      return variant(T, ctr::C_ELEMENT,
                     {bool_to_tree(e.final), option_to_tree(redeclareKeywords_to_tree, e.redeclare),
                      innerOuter_to_tree(e.innerOuter), elementSpec_to_tree(e.specification), info_to_tree(e.info),
                      option_to_tree(constrainClass_to_tree, e.constrainClass)});
    }
    case Absyn::element::index_of<DEFINEUNIT>: {
      const auto& d = v.as<DEFINEUNIT>();
      return variant(T, ctr::C_DEFINEUNIT, {ident_to_tree(d.name), lst(namedArg_to_tree, d.args)});
    }
    default: {
      const auto& x = v.as<TEXT>();
      return variant(T, ctr::C_TEXT, {option_to_tree(ident_to_tree, x.optName), str(x.string), info_to_tree(x.info)});
    }
  }
}
Absyn::element element_of_tree(const tree& t) {
  const char* err = "element_of_tree: invalid input";
  switch (variantCtr(t, typ::T_element, err)) {
    case ctr::C_ELEMENT:
      arity(t, 6, err);
      return ELEMENT{bool_of_tree(sub(t, 0)), optOf(redeclareKeywords_of_tree, sub(t, 1)),
                     innerOuter_of_tree(sub(t, 2)), elementSpec_of_tree(sub(t, 3)), info_of_tree(sub(t, 4)),
                     optOf(constrainClass_of_tree, sub(t, 5))};
    case ctr::C_DEFINEUNIT: arity(t, 2, err); return DEFINEUNIT{ident_of_tree(sub(t, 0)), lstOf(namedArg_of_tree, sub(t, 1))};
    case ctr::C_TEXT:
      arity(t, 3, err);
      return TEXT{optOf(ident_of_tree, sub(t, 0)), string_of_tree(sub(t, 1)), info_of_tree(sub(t, 2))};
    default: failWithTree(err, t);
  }
}

tree elementArg_to_tree(const Absyn::elementArg& v) {
  const typ T = typ::T_elementArg;
  if (auto* m = v.get<MODIFICATION>())
    return variant(T, ctr::C_MODIFICATION,
                   {bool_to_tree(m->final), each_to_tree(m->each), path_to_tree(m->path),
                    option_to_tree(modification_to_tree, m->modification), optString(m->comment), info_to_tree(m->info)});
  const auto& r = v.as<REDECLARATION>();
  return variant(T, ctr::C_REDECLARATION,
                 {bool_to_tree(r.final), redeclareKeywords_to_tree(r.redeclare), each_to_tree(r.each),
                  elementSpec_to_tree(r.elementSpec), option_to_tree(constrainClass_to_tree, r.constrainClass),
                  info_to_tree(r.info)});
}
Absyn::elementArg elementArg_of_tree(const tree& t) {
  const char* err = "elementArg_of_tree: invalid input";
  switch (variantCtr(t, typ::T_elementArg, err)) {
    case ctr::C_MODIFICATION:
      arity(t, 6, err);
      return MODIFICATION{bool_of_tree(sub(t, 0)), each_of_tree(sub(t, 1)), path_of_tree(sub(t, 2)),
                          optOf(modification_of_tree, sub(t, 3)), optStringOf(sub(t, 4)), info_of_tree(sub(t, 5))};
    case ctr::C_REDECLARATION:
      arity(t, 6, err);
      return REDECLARATION{bool_of_tree(sub(t, 0)), redeclareKeywords_of_tree(sub(t, 1)), each_of_tree(sub(t, 2)),
                           elementSpec_of_tree(sub(t, 3)), optOf(constrainClass_of_tree, sub(t, 4)),
                           info_of_tree(sub(t, 5))};
    default: failWithTree(err, t);
  }
}

tree elementItem_to_tree(const Absyn::elementItem& v) {
  if (auto* e = v.get<ELEMENTITEM>()) return variant(typ::T_elementItem, ctr::C_ELEMENTITEM, {element_to_tree(e->element)});
  return variant(typ::T_elementItem, ctr::C_LEXER_COMMENT, {str(v.as<LEXER_COMMENT>().text)});
}
Absyn::elementItem elementItem_of_tree(const tree& t) {
  const char* err = "elementItem_of_tree: invalid input";
  switch (variantCtr(t, typ::T_elementItem, err)) {
    case ctr::C_ELEMENTITEM: arity(t, 1, err); return ELEMENTITEM{element_of_tree(sub(t, 0))};
    case ctr::C_LEXER_COMMENT: arity(t, 1, err); return LEXER_COMMENT{string_of_tree(sub(t, 0))};
    default: failWithTree(err, t);
  }
}

tree elementSpec_to_tree(const Absyn::elementSpec& v) {
  const typ T = typ::T_elementSpec;
  switch (v.index()) {
    case Absyn::elementSpec::index_of<CLASSDEF>: {
      const auto& c = v.as<CLASSDEF>();
      return variant(T, ctr::C_CLASSDEF, {bool_to_tree(c.replaceable), class__to_tree(c.class_)});
    }
    case Absyn::elementSpec::index_of<EXTENDS>: {
      const auto& e = v.as<EXTENDS>();
      return variant(T, ctr::C_EXTENDS, {path_to_tree(e.path), eltArgs(e.elementArg), optAnnotation(e.annotationOpt)});
    }
    case Absyn::elementSpec::index_of<IMPORT>: {
      const auto& i = v.as<IMPORT>();
      return variant(T, ctr::C_IMPORT, {import_to_tree(i.import_), optComment(i.comment), info_to_tree(i.info)});
    }
    default: {
      const auto& c = v.as<COMPONENTS>();
      return variant(T, ctr::C_COMPONENTS, {elementAttributes_to_tree(c.attributes), typeSpec_to_tree(c.typeSpec),
                                            lst(componentItem_to_tree, c.components)});
    }
  }
}
Absyn::elementSpec elementSpec_of_tree(const tree& t) {
  const char* err = "elementSpec_of_tree: invalid input";
  switch (variantCtr(t, typ::T_elementSpec, err)) {
    case ctr::C_CLASSDEF: arity(t, 2, err); return CLASSDEF{bool_of_tree(sub(t, 0)), class__of_tree(sub(t, 1))};
    case ctr::C_EXTENDS:
      arity(t, 3, err);
      return EXTENDS{path_of_tree(sub(t, 0)), eltArgsOf(sub(t, 1)), optAnnotationOf(sub(t, 2))};
    case ctr::C_IMPORT:
      arity(t, 3, err);
      return IMPORT{import_of_tree(sub(t, 0)), optCommentOf(sub(t, 1)), info_of_tree(sub(t, 2))};
    case ctr::C_COMPONENTS:
      arity(t, 3, err);
      return COMPONENTS{elementAttributes_of_tree(sub(t, 0)), typeSpec_of_tree(sub(t, 1)),
                        lstOf(componentItem_of_tree, sub(t, 2))};
    default: failWithTree(err, t);
  }
}

tree enumDef_to_tree(const Absyn::enumDef& v) {
  if (auto* l = v.get<ENUMLITERALS>())
    return variant(typ::T_enumDef, ctr::C_ENUMLITERALS, {lst(enumLiteral_to_tree, l->literals)});
  return constNode(typ::T_enumDef, ctr::C_ENUM_COLON);
}
Absyn::enumDef enumDef_of_tree(const tree& t) {
  const char* err = "enumDef_of_tree: invalid input";
  switch (variantCtr(t, typ::T_enumDef, err)) {
    case ctr::C_ENUMLITERALS: arity(t, 1, err); return ENUMLITERALS{lstOf(enumLiteral_of_tree, sub(t, 0))};
    case ctr::C_ENUM_COLON: arity(t, 0, err); return ENUM_COLON{};
    default: failWithTree(err, t);
  }
}

tree eqMod_to_tree(const Absyn::eqMod& v) {
  if (auto* e = v.get<EQMOD>()) return variant(typ::T_eqMod, ctr::C_EQMOD, {exp_to_tree(e->exp), info_to_tree(e->info)});
  return constNode(typ::T_eqMod, ctr::C_NOMOD);
}
Absyn::eqMod eqMod_of_tree(const tree& t) {
  const char* err = "eqMod_of_tree: invalid input";
  switch (variantCtr(t, typ::T_eqMod, err)) {
    case ctr::C_NOMOD: arity(t, 0, err); return NOMOD{};
    case ctr::C_EQMOD: arity(t, 2, err); return EQMOD{exp_of_tree(sub(t, 0)), info_of_tree(sub(t, 1))};
    default: failWithTree(err, t);
  }
}

tree equation_to_tree(const Absyn::equation& v) {
  const typ T = typ::T_equation;
  switch (v.index()) {
    case Absyn::equation::index_of<EQ_IF>: {
      const auto& e = v.as<EQ_IF>();
      return variant(T, ctr::C_EQ_IF, {exp_to_tree(e.condition), eqItems(e.thenEquations),
                                       branches(e.elseIfBranches, eqItems), eqItems(e.elseEquations)});
    }
    case Absyn::equation::index_of<EQ_EQUALS>:
      return variant(T, ctr::C_EQ_EQUALS, {exp_to_tree(v.as<EQ_EQUALS>().left), exp_to_tree(v.as<EQ_EQUALS>().right)});
    case Absyn::equation::index_of<EQ_CONNECT>:
      return variant(T, ctr::C_EQ_CONNECT, {componentRef_to_tree(v.as<EQ_CONNECT>().connectorA),
                                            componentRef_to_tree(v.as<EQ_CONNECT>().connectorB)});
    case Absyn::equation::index_of<EQ_FOR>:
      return variant(T, ctr::C_EQ_FOR, {forIterators_to_tree(v.as<EQ_FOR>().loopIterators), eqItems(v.as<EQ_FOR>().body)});
    case Absyn::equation::index_of<EQ_WHEN_E>: {
      const auto& e = v.as<EQ_WHEN_E>();
      return variant(T, ctr::C_EQ_WHEN_E,
                     {exp_to_tree(e.condition), eqItems(e.body), branches(e.elseWhenBranches, eqItems)});
    }
    default: {
      const auto& e = v.as<EQ_NORETCALL>();
      return variant(T, ctr::C_EQ_NORETCALL, {componentRef_to_tree(e.callee), functionArgs_to_tree(e.arguments)});
    }
  }
}
Absyn::equation equation_of_tree(const tree& t) {
  const char* err = "equation_of_tree: invalid input";
  switch (variantCtr(t, typ::T_equation, err)) {
    case ctr::C_EQ_IF:
      arity(t, 4, err);
      return EQ_IF{exp_of_tree(sub(t, 0)), eqItemsOf(sub(t, 1)), branchesOf(eqItemsOf, sub(t, 2)), eqItemsOf(sub(t, 3))};
    case ctr::C_EQ_EQUALS: arity(t, 2, err); return EQ_EQUALS{exp_of_tree(sub(t, 0)), exp_of_tree(sub(t, 1))};
    case ctr::C_EQ_CONNECT:
      arity(t, 2, err);
      return EQ_CONNECT{componentRef_of_tree(sub(t, 0)), componentRef_of_tree(sub(t, 1))};
    case ctr::C_EQ_FOR: arity(t, 2, err); return EQ_FOR{forIterators_of_tree(sub(t, 0)), eqItemsOf(sub(t, 1))};
    case ctr::C_EQ_WHEN_E:
      arity(t, 3, err);
      return EQ_WHEN_E{exp_of_tree(sub(t, 0)), eqItemsOf(sub(t, 1)), branchesOf(eqItemsOf, sub(t, 2))};
    case ctr::C_EQ_NORETCALL:
      arity(t, 2, err);
      return EQ_NORETCALL{componentRef_of_tree(sub(t, 0)), functionArgs_of_tree(sub(t, 1))};
    default: failWithTree(err, t);
  }
}

tree equationItem_to_tree(const Absyn::equationItem& v) {
  if (auto* e = v.get<EQUATIONITEM>())
    return variant(typ::T_equationItem, ctr::C_EQUATIONITEM,
                   {equation_to_tree(e->equation), optComment(e->comment), info_to_tree(e->info)});
  return variant(typ::T_equationItem, ctr::C_EQUATIONITEMCOMMENT, {str(v.as<EQUATIONITEMCOMMENT>().text)});
}
Absyn::equationItem equationItem_of_tree(const tree& t) {
  const char* err = "equationItem_of_tree: invalid input";
  switch (variantCtr(t, typ::T_equationItem, err)) {
    case ctr::C_EQUATIONITEM:
      arity(t, 3, err);
      return EQUATIONITEM{equation_of_tree(sub(t, 0)), optCommentOf(sub(t, 1)), info_of_tree(sub(t, 2))};
    case ctr::C_EQUATIONITEMCOMMENT: arity(t, 1, err); return EQUATIONITEMCOMMENT{string_of_tree(sub(t, 0))};
    default: failWithTree(err, t);
  }
}

tree exp_to_tree(const Absyn::exp& v) {
  const typ T = typ::T_exp;
  switch (v.index()) {
    case Absyn::exp::index_of<INTEGER>: return variant(T, ctr::C_INTEGER, {int64_t_to_tree(v.as<INTEGER>().value)});
    case Absyn::exp::index_of<REAL>: return variant(T, ctr::C_REAL, {str(v.as<REAL>().value)});
    case Absyn::exp::index_of<CREF>: return variant(T, ctr::C_CREF, {componentRef_to_tree(v.as<CREF>().componentRef)});
    case Absyn::exp::index_of<STRING>: return variant(T, ctr::C_STRING, {str(v.as<STRING>().value)});
    case Absyn::exp::index_of<BOOL>: return variant(T, ctr::C_BOOL, {bool_to_tree(v.as<BOOL>().value)});
    case Absyn::exp::index_of<TERNARY_UNKNOWN>: return variant(T, ctr::C_BOOL, {ternary_to_tree(std::nullopt)});
    case Absyn::exp::index_of<BINARY>: {
      const auto& b = v.as<BINARY>();
      return variant(T, ctr::C_BINARY, {exp_to_tree(b.left), operator_to_tree(b.op), exp_to_tree(b.right)});
    }
    case Absyn::exp::index_of<UNARY>:
      return variant(T, ctr::C_UNARY, {operator_to_tree(v.as<UNARY>().op), exp_to_tree(v.as<UNARY>().operand)});
    case Absyn::exp::index_of<LBINARY>: {
      const auto& b = v.as<LBINARY>();
      return variant(T, ctr::C_LBINARY, {exp_to_tree(b.left), operator_to_tree(b.op), exp_to_tree(b.right)});
    }
    case Absyn::exp::index_of<LUNARY>:
      return variant(T, ctr::C_LUNARY, {operator_to_tree(v.as<LUNARY>().op), exp_to_tree(v.as<LUNARY>().operand)});
    case Absyn::exp::index_of<RELATION>: {
      const auto& b = v.as<RELATION>();
      return variant(T, ctr::C_RELATION, {exp_to_tree(b.left), operator_to_tree(b.op), exp_to_tree(b.right)});
    }
    case Absyn::exp::index_of<IFEXP>: {
      const auto& i = v.as<IFEXP>();
      auto pairs = list_to_tree(
          [](const std::pair<Absyn::exp, Absyn::exp>& p) { return tuple2_to_tree(exp_to_tree, exp_to_tree, p); },
          i.elseIfBranches);
      return variant(T, ctr::C_IFEXP,
                     {exp_to_tree(i.condition), exp_to_tree(i.thenValue), exp_to_tree(i.elseValue), pairs});
    }
    case Absyn::exp::index_of<CALL>:
      return variant(T, ctr::C_CALL, {componentRef_to_tree(v.as<CALL>().callee), functionArgs_to_tree(v.as<CALL>().arguments)});
    case Absyn::exp::index_of<PARTEVALFUNCTION>:
      return variant(T, ctr::C_PARTEVALFUNCTION, {componentRef_to_tree(v.as<PARTEVALFUNCTION>().callee),
                                                  functionArgs_to_tree(v.as<PARTEVALFUNCTION>().arguments)});
    case Absyn::exp::index_of<ARRAY>: return variant(T, ctr::C_ARRAY, {expList(v.as<ARRAY>().elements)});
    case Absyn::exp::index_of<MATRIX>: return variant(T, ctr::C_MATRIX, {lst(expList, v.as<MATRIX>().rows)});
    case Absyn::exp::index_of<RANGE>: {
      const auto& r = v.as<RANGE>();
      return variant(T, ctr::C_RANGE, {exp_to_tree(r.start), optExp(r.step), exp_to_tree(r.stop)});
    }
    case Absyn::exp::index_of<TUPLE>: return variant(T, ctr::C_TUPLE, {expList(v.as<TUPLE>().elements)});
    case Absyn::exp::index_of<END>: return constNode(T, ctr::C_END);
    default: return variant(T, ctr::C_CODE, {codeNode_to_tree(v.as<CODE>().code)});
  }
}
Absyn::exp exp_of_tree(const tree& t) {
  const char* err = "exp_of_tree: invalid input";
  switch (variantCtr(t, typ::T_exp, err)) {
    case ctr::C_INTEGER: arity(t, 1, err); return INTEGER{int64_t_of_tree(sub(t, 0))};
    case ctr::C_REAL: arity(t, 1, err); return REAL{string_of_tree(sub(t, 0))};
    case ctr::C_CREF: arity(t, 1, err); return CREF{componentRef_of_tree(sub(t, 0))};
    case ctr::C_STRING: arity(t, 1, err); return STRING{string_of_tree(sub(t, 0))};
    case ctr::C_BOOL: {
      arity(t, 1, err);
      // The unknown three-valued literal is written as C_BOOL over a
      // three-valued leaf without a value; read it back as such.
      const tree& leafNode = sub(t, 0);
      if (leafNode.typ() == typ::T_ternary && leafNode.basic()) {
        if (auto* b = leafNode.basic()->get<BTernary>(); b && !b->value) return TERNARY_UNKNOWN{};
      }
      return BOOL{bool_of_tree(leafNode)};
    }
    case ctr::C_BINARY:
      arity(t, 3, err);
      return BINARY{exp_of_tree(sub(t, 0)), operator_of_tree(sub(t, 1)), exp_of_tree(sub(t, 2))};
    case ctr::C_UNARY: arity(t, 2, err); return UNARY{operator_of_tree(sub(t, 0)), exp_of_tree(sub(t, 1))};
    case ctr::C_LBINARY:
      arity(t, 3, err);
      return LBINARY{exp_of_tree(sub(t, 0)), operator_of_tree(sub(t, 1)), exp_of_tree(sub(t, 2))};
    case ctr::C_LUNARY: arity(t, 2, err); return LUNARY{operator_of_tree(sub(t, 0)), exp_of_tree(sub(t, 1))};
    case ctr::C_RELATION:
      arity(t, 3, err);
      return RELATION{exp_of_tree(sub(t, 0)), operator_of_tree(sub(t, 1)), exp_of_tree(sub(t, 2))};
    case ctr::C_IFEXP:
      arity(t, 4, err);
      return IFEXP{exp_of_tree(sub(t, 0)), exp_of_tree(sub(t, 1)), exp_of_tree(sub(t, 2)),
                   lstOf([](const tree& p) { return tuple2_of_tree(exp_of_tree, exp_of_tree, p); }, sub(t, 3))};
    case ctr::C_CALL: arity(t, 2, err); return CALL{componentRef_of_tree(sub(t, 0)), functionArgs_of_tree(sub(t, 1))};
    case ctr::C_PARTEVALFUNCTION:
      arity(t, 2, err);
      return PARTEVALFUNCTION{componentRef_of_tree(sub(t, 0)), functionArgs_of_tree(sub(t, 1))};
    case ctr::C_ARRAY: arity(t, 1, err); return ARRAY{expListOf(sub(t, 0))};
    case ctr::C_MATRIX: arity(t, 1, err); return MATRIX{lstOf(expListOf, sub(t, 0))};
    case ctr::C_RANGE: arity(t, 3, err); return RANGE{exp_of_tree(sub(t, 0)), optExpOf(sub(t, 1)), exp_of_tree(sub(t, 2))};
    case ctr::C_TUPLE: arity(t, 1, err); return TUPLE{expListOf(sub(t, 0))};
    case ctr::C_END: arity(t, 0, err); return END{};
    case ctr::C_CODE: arity(t, 1, err); return CODE{codeNode_of_tree(sub(t, 0))};
    default: failWithTree(err, t);
  }
}

tree functionArgs_to_tree(const Absyn::functionArgs& v) {
  if (auto* f = v.get<FUNCTIONARGS>())
    return variant(typ::T_functionArgs, ctr::C_FUNCTIONARGS,
                   {expList(f->arguments.first), lst(namedArg_to_tree, f->arguments.second)});
  const auto& fi = v.as<FOR_ITER_FARG>();
  return variant(typ::T_functionArgs, ctr::C_FOR_ITER_FARG,
                 {exp_to_tree(fi.expression), reductionIterType_to_tree(fi.iterationKind),
                  forIterators_to_tree(fi.iterators)});
}
Absyn::functionArgs functionArgs_of_tree(const tree& t) {
  const char* err = "functionArgs_of_tree: invalid input";
  switch (variantCtr(t, typ::T_functionArgs, err)) {
    case ctr::C_FUNCTIONARGS: {
      arity(t, 2, err);
      List<Absyn::exp> positional = expListOf(sub(t, 0));
      return FUNCTIONARGS{{positional, lstOf(namedArg_of_tree, sub(t, 1))}};
    }
    case ctr::C_FOR_ITER_FARG:
      arity(t, 3, err);
      return FOR_ITER_FARG{exp_of_tree(sub(t, 0)), reductionIterType_of_tree(sub(t, 1)), forIterators_of_tree(sub(t, 2))};
    default: failWithTree(err, t);
  }
}

tree subscript_to_tree(const Absyn::subscript& v) {
  if (auto* s = v.get<SUBSCRIPT>()) return variant(typ::T_subscript, ctr::C_SUBSCRIPT, {exp_to_tree(s->subscript)});
  return constNode(typ::T_subscript, ctr::C_NOSUB);
}
Absyn::subscript subscript_of_tree(const tree& t) {
  const char* err = "subscript_of_tree: invalid input";
  switch (variantCtr(t, typ::T_subscript, err)) {
    case ctr::C_NOSUB: arity(t, 0, err); return NOSUB{};
    case ctr::C_SUBSCRIPT: arity(t, 1, err); return SUBSCRIPT{exp_of_tree(sub(t, 0))};
    default: failWithTree(err, t);
  }
}

tree typeSpec_to_tree(const Absyn::typeSpec& v) {
  return variant(typ::T_typeSpec, ctr::C_TPATH, {path_to_tree(v.first), option_to_tree(arrayDim_to_tree, v.second)});
}
Absyn::typeSpec typeSpec_of_tree(const tree& t) {
  const char* err = "typeSpec_of_tree: invalid input";
  if (variantCtr(t, typ::T_typeSpec, err) != ctr::C_TPATH) failWithTree(err, t);
  arity(t, 2, err);
  Absyn::path p = path_of_tree(sub(t, 0));
  return {p, optOf(arrayDim_of_tree, sub(t, 1))};
}

tree ref__to_tree(const Absyn::ref_& v) {
  switch (v.index()) {
    case Absyn::ref_::index_of<RCR>: return variant(typ::T_ref_, ctr::C_RCR, {componentRef_to_tree(v.as<RCR>().componentRef)});
    case Absyn::ref_::index_of<RTS>: return variant(typ::T_ref_, ctr::C_RTS, {typeSpec_to_tree(v.as<RTS>().typeSpec)});
    default: return variant(typ::T_ref_, ctr::C_RIM, {import_to_tree(v.as<RIM>().import_)});
  }
}
Absyn::ref_ ref__of_tree(const tree& t) {
  const char* err = "ref__of_tree: invalid input";
  switch (variantCtr(t, typ::T_ref_, err)) {
    case ctr::C_RCR: arity(t, 1, err); return RCR{componentRef_of_tree(sub(t, 0))};
    case ctr::C_RTS: arity(t, 1, err); return RTS{typeSpec_of_tree(sub(t, 0))};
    case ctr::C_RIM: arity(t, 1, err); return RIM{import_of_tree(sub(t, 0))};
    default: failWithTree(err, t);
  }
}

tree within_to_tree(const Absyn::within& v) {
  if (auto* w = v.get<WITHIN>()) return variant(typ::T_within, ctr::C_WITHIN, {path_to_tree(w->path)});
  return constNode(typ::T_within, ctr::C_TOP);
}
Absyn::within within_of_tree(const tree& t) {
  const char* err = "within_of_tree: invalid input";
  switch (variantCtr(t, typ::T_within, err)) {
    case ctr::C_WITHIN: arity(t, 1, err); return WITHIN{path_of_tree(sub(t, 0))};
    case ctr::C_TOP: arity(t, 0, err); return TOP{};
    default: failWithTree(err, t);
  }
}

tree msg_to_tree(const Absyn::msg& v) {
  if (auto* m = v.get<MSG>()) return variant(typ::T_msg, ctr::C_MSG, {info_to_tree(m->info)});
  return constNode(typ::T_msg, ctr::C_NO_MSG);
}
Absyn::msg msg_of_tree(const tree& t) {
  const char* err = "msg_of_tree: invalid input";
  switch (variantCtr(t, typ::T_msg, err)) {
    case ctr::C_MSG: arity(t, 1, err); return MSG{info_of_tree(sub(t, 0))};
    case ctr::C_NO_MSG: arity(t, 0, err); return NO_MSG{};
    default: failWithTree(err, t);
  }
}

}  // namespace AbsynTree
