#include "Front/AbsynTree.h"

#include <cmath>
#include <cstdio>

#include "Util/Failure.h"
#include "Util/Numbers.h"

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

// ---- a small box-based layout engine ----------------------------------------
// Text pieces, break hints and boxes. A box that fits in the rest of the line
// prints on one line with one blank (or none) at each break hint; otherwise
// each break hint breaks when what follows it up to the next hint does not
// fit, continuing at the box's indentation.

namespace {

constexpr int kMargin = 78;

struct Doc {
  enum Kind { Text, Break, Box } kind = Text;
  std::string text;      // Text
  int spaces = 0;        // Break: blanks when not broken
  int indent = 0;        // Box: indentation of broken lines, from the box's start
  std::vector<Doc> items;  // Box
  mutable int width = -1;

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

  int flatWidth() const {
    if (width >= 0) return width;
    switch (kind) {
      case Text: width = static_cast<int>(text.size()); break;
      case Break: width = spaces; break;
      case Box:
        width = 0;
        for (const Doc& d : items) width += d.flatWidth();
        break;
    }
    return width;
  }
};

struct Layout {
  std::string& out;
  int col = 0;

  void flat(const Doc& d) {
    switch (d.kind) {
      case Doc::Text: out += d.text; col += static_cast<int>(d.text.size()); break;
      case Doc::Break: out.append(static_cast<std::size_t>(d.spaces), ' '); col += d.spaces; break;
      case Doc::Box:
        for (const Doc& i : d.items) flat(i);
        break;
    }
  }

  void render(const Doc& d) {
    if (d.kind != Doc::Box || col + d.flatWidth() <= kMargin) {
      flat(d);
      return;
    }
    int base = col + d.indent;
    for (std::size_t i = 0; i < d.items.size(); ++i) {
      const Doc& item = d.items[i];
      if (item.kind != Doc::Break) {
        render(item);
        continue;
      }
      int next = 0;
      for (std::size_t j = i + 1; j < d.items.size() && d.items[j].kind != Doc::Break; ++j)
        next += d.items[j].flatWidth();
      if (col + item.spaces + next <= kMargin) {
        flat(item);
      } else {
        out += '\n';
        out.append(static_cast<std::size_t>(base), ' ');
        col = base;
      }
    }
  }
};

std::string layout(const Doc& d) {
  std::string s;
  Layout l{s};
  l.render(d);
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

std::string escapeString(const std::string& s) {
  std::string r = "\"";
  for (unsigned char c : s) {
    switch (c) {
      case '"': r += "\\\""; break;
      case '\\': r += "\\\\"; break;
      case '\n': r += "\\n"; break;
      case '\t': r += "\\t"; break;
      case '\r': r += "\\r"; break;
      case '\b': r += "\\b"; break;
      default:
        if (c >= 32 && c <= 126) {
          r += static_cast<char>(c);
        } else {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\%03u", static_cast<unsigned>(c));
          r += buf;
        }
    }
  }
  return r + "\"";
}

std::string ppPayload(const basic& b) {
  switch (b.index()) {
    case basic::index_of<BInt>: return Numbers::intString(b.as<BInt>().value);
    case basic::index_of<BInt64>: return Numbers::intString(b.as<BInt64>().value) + "L";
    case basic::index_of<BFloat>: return floatText(b.as<BFloat>().value, true);
    case basic::index_of<BString>: return escapeString(b.as<BString>().value);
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

void pp_basic(std::string& out, const basic& b) { out += layout(basicDoc(b)); }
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
void pp_typ(std::string& out, typ t) { out += show_typ(t); }
void pp_ctr(std::string& out, ctr c) { out += show_ctr(c); }
void pp_tree(std::string& out, const tree& t) { out += layout(treeDoc(t)); }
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
