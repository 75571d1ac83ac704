#include "Parser/ModelicaParser_all.h"

#include <charconv>

#include "Parser/Loc.h"
#include "Parser/ParserError.h"
#include "Parser/UglyInfo.h"
#include "Util/Failure.h"

namespace ModelicaParser_all {

using namespace Absyn;

SlotPool::~SlotPool() {
  for (void* list : free_) {
    while (list) {
      void* next = *static_cast<void**>(list);
      ::operator delete(list);
      list = next;
    }
  }
}

void slotMismatch(bool empty) {
  throw InternalFailure(empty ? "ModelicaParser_all: a semantic value was read from an empty slot"
                              : "ModelicaParser_all: a semantic value was read as another type");
}

componentRef fold_component_ref(const componentRef& part, const componentRef& rest) {
  const CREF_IDENT* c = part.get<CREF_IDENT>();
  if (!c) throw InternalFailure("ModelicaParser_all.fold_component_ref: not an identifier part");
  return CREF_QUAL{c->name, c->subscripts, rest};
}

path fold_path(const path& part, const path& rest) {
  const IDENT* i = part.get<IDENT>();
  if (!i) throw InternalFailure("ModelicaParser_all.fold_path: not an identifier part");
  return QUALIFIED{i->name, rest};
}

std::int64_t pos_line(const Pos::position& p) { return p.line; }
std::int64_t pos_column(const Pos::position& p) { return p.cnum - p.bol + 1; }
const std::string& pos_file(const Pos::position& p) { return p.pos_file(); }

Absyn::info make_info(const Pos::position& start, const Pos::position& end) {
  Absyn::info i;
  const auto& file = UglyInfo::sharedFile();
  const auto& le = UglyInfo::lineEnding();
  if (file && le) i.fileInfo = fileInfo{*file, *le, UglyInfo::readonly()};
  i.lineNumberStart = start.line;
  i.columnNumberStart = start.cnum - start.bol + 1;
  i.lineNumberEnd = end.line;
  i.columnNumberEnd = end.cnum - end.bol + 1;
  i.lastEditTime = UglyInfo::parsedTime();
  i.lastParsedTime = UglyInfo::parsedTime();
  i.dirty = false;
  return i;
}

componentRef path_to_cref(const path& p) {
  switch (p.index()) {
    case path::index_of<IDENT>: return CREF_IDENT{p.as<IDENT>().name, {}};
    case path::index_of<QUALIFIED>: {
      const QUALIFIED& q = p.as<QUALIFIED>();
      return CREF_QUAL{q.name, {}, path_to_cref(q.path)};
    }
    default: return CREF_FULLYQUALIFIED{path_to_cref(p.as<FULLYQUALIFIED>().path)};
  }
}

void check_end(const std::string& open, const Pos::position& openStart, const std::string& close,
               const Pos::position& closeStart) {
  if (open == close) return;
  throw ParserError::Error(
      ParserError::error{openStart.pos_file(), Loc::pos_to_reg(openStart, closeStart),
                         "Opening and closing identifiers do not match (" + open + " vs. " + close + ")"});
}

elementSpec setClassDefFinalAndReplaceable(const elementSpec& spec, bool final, bool replaceable) {
  const CLASSDEF* c = spec.get<CLASSDEF>();
  if (!c) return spec;
  class_ cl = c->class_;
  cl.final = final;
  return CLASSDEF{c->replaceable || replaceable, std::move(cl)};
}

elementSpec setClassDefReplaceable(const elementSpec& spec, bool replaceable) {
  const CLASSDEF* c = spec.get<CLASSDEF>();
  if (!c) return spec;
  return CLASSDEF{replaceable, c->class_};
}

bool isReplaceble(const elementSpec& spec) {
  const CLASSDEF* c = spec.get<CLASSDEF>();
  return c && c->replaceable;
}

element tryMakeDEFINEUNIT(const element& e, const span& where) {
  const ELEMENT* el = e.get<ELEMENT>();
  if (!el) return e;
  const COMPONENTS* comps = el->specification.get<COMPONENTS>();
  if (!comps) return e;
  const IDENT* typeName = comps->typeSpec.first.get<IDENT>();
  if (!typeName || typeName->name != "defineunit") return e;
  if (comps->components.empty() || !comps->components.tail().empty()) return e;
  const component& comp = comps->components.head().component;
  List<namedArg>::Builder args;
  if (comp.modification) {
    for (const elementArg& a : comp.modification->elementArgLst) {
      const MODIFICATION* m = a.get<MODIFICATION>();
      const IDENT* n = m ? m->path.get<IDENT>() : nullptr;
      const EQMOD* eq = (n && m->modification) ? m->modification->eqMod.get<EQMOD>() : nullptr;
      if (!eq)
        throw ParserError::Error(
            ParserError::error{where.begin.pos_file(), Loc::pos_to_reg(where.begin, where.end),
                               "The arguments of a unit definition must have the form name = expression"});
      args.push_back(namedArg{n->name, eq->exp});
    }
  }
  return DEFINEUNIT{comp.name, args.finish()};
}

std::string string_of_componentPrefix(const componentPrefix& p) {
  switch (p.kind) {
    case componentPrefix::BALANCE:
      if (p.flowStream == flowStream::FLOW) return "flow";
      if (p.flowStream == flowStream::STREAM) return "stream";
      break;
    case componentPrefix::VARIABILITY:
      if (p.variability == variability::DISCRETE) return "discrete";
      if (p.variability == variability::PARAM) return "parameter";
      if (p.variability == variability::CONST) return "constant";
      break;
    case componentPrefix::DIRECTION:
      if (p.direction == direction::INPUT) return "input";
      if (p.direction == direction::OUTPUT) return "output";
      break;
  }
  throw InternalFailure("ModelicaParser_all.string_of_componentPrefix: an absent prefix has no text");
}

std::string string_of_classPrefix(classPrefix p) { return p == classPrefix::ENCAPSULATED ? "encapsulated" : "partial"; }

std::string string_of_elementPrefix(elementPrefix p) {
  static const char* const texts[] = {"redeclare", "final", "inner", "outer", "replaceable"};
  return texts[static_cast<int>(p)];
}

int componentPrefixDeclarationOrder(const componentPrefix& a, const componentPrefix& b) {
  return static_cast<int>(a.kind) - static_cast<int>(b.kind);
}
int classPrefixDeclarationOrder(classPrefix a, classPrefix b) { return static_cast<int>(a) - static_cast<int>(b); }
int elementPrefixDeclarationOrder(elementPrefix a, elementPrefix b) {
  return static_cast<int>(a) - static_cast<int>(b);
}

std::string prefixAlternativesStr(const componentPrefix& p) {
  switch (p.kind) {
    case componentPrefix::BALANCE: return "[ flow | stream ]";
    case componentPrefix::VARIABILITY: return "[ discrete | parameter | constant ]";
    case componentPrefix::DIRECTION: return "[ input | output ]";
  }
  return "";
}
std::string prefixAlternativesStr(classPrefix p) { return "[ " + string_of_classPrefix(p) + " ]"; }
std::string prefixAlternativesStr(elementPrefix p) { return "[ " + string_of_elementPrefix(p) + " ]"; }

namespace {

template <class P, class Order>
void checkOrder(const List<P>& l, const Pos::position& s, const Pos::position& e, Order order, const char* orderMessage,
                const char* duplicateMessage) {
  if (l.empty()) return;
  const P* prev = &l.head();
  for (const P& cur : l.tail()) {
    int d = order(*prev, cur);
    if (d < 0) {
      prev = &cur;
      continue;
    }
    std::string message = d == 0 ? std::string(duplicateMessage) + prefixAlternativesStr(cur)
                                 : std::string(orderMessage) + prefixAlternativesStr(cur) + " must go before " +
                                       prefixAlternativesStr(*prev);
    std::string prevText, curText;
    if constexpr (std::is_same_v<P, componentPrefix>) {
      prevText = string_of_componentPrefix(*prev);
      curText = string_of_componentPrefix(cur);
    } else if constexpr (std::is_same_v<P, classPrefix>) {
      prevText = string_of_classPrefix(*prev);
      curText = string_of_classPrefix(cur);
    } else {
      prevText = string_of_elementPrefix(*prev);
      curText = string_of_elementPrefix(cur);
    }
    throw ParserError::Point(ParserError::error{s.pos_file(), Loc::pos_to_reg(s, e), message}, prevText, curText);
  }
}

}  // namespace

void checkClassPrefixes(const List<classPrefix>& l, const Pos::position& s, const Pos::position& e) {
  checkOrder(l, s, e, classPrefixDeclarationOrder, "Class definition prefixes are not in the correct order: ",
             "Multiple class definition prefixes from the same group are not allowed: ");
}

void checkElementPrefixes(const List<elementPrefix>& l, const Pos::position& s, const Pos::position& e) {
  checkOrder(l, s, e, elementPrefixDeclarationOrder, "Element declaration prefixes are not in the correct order: ",
             "Multiple element declaration prefixes from the same group are not allowed: ");
}

void checkComponentPrefixes(const List<componentPrefix>& l, const Pos::position& s, const Pos::position& e) {
  checkOrder(l, s, e, componentPrefixDeclarationOrder, "Component declaration prefixes are not in the correct order: ",
             "Multiple component declaration prefixes from the same group are not allowed: ");
}

elementAttributes foldComponentPrefixes(const List<componentPrefix>& l) {
  elementAttributes a;
  for (const componentPrefix& p : l) {
    switch (p.kind) {
      case componentPrefix::BALANCE:
        a.flowPrefix = p.flowStream == flowStream::FLOW;
        a.streamPrefix = p.flowStream == flowStream::STREAM;
        break;
      case componentPrefix::VARIABILITY: a.variability = p.variability; break;
      case componentPrefix::DIRECTION: a.direction = p.direction; break;
    }
  }
  return a;
}

constrainClass checkConstraint(const elementPrefixFlags& f, const locatedConstraint& c) {
  if (f.replaceable) return c.clause;
  throw ParserError::Point(
      ParserError::error{c.where.begin.pos_file(), Loc::pos_to_reg(c.where.begin, c.where.end),
                         "The constraining class part is not allowed without the element declaration prefix [ "
                         "replaceable ]."},
      std::nullopt, "constrainedby");
}

exp apply_fold_nonassoc(const exp& first, const tail& t, const span& where) {
  if (t.empty()) return first;
  if (!t.tail().empty()) {
    operator_ op = t.tail().head().first;
    throw ParserError::Error(ParserError::error{
        where.begin.pos_file(), Loc::pos_to_reg(where.begin, where.end),
        std::string("Invalid use of non-associative operator ") + (op == operator_::POW_EW ? ".^" : "^") +
            ".  Consider using parentheses to determine the operands of each operator."});
  }
  return BINARY{first, t.head().first, t.head().second};
}

exp foldBinary(exp first, const tail& t) {
  for (const auto& [op, x] : t) first = BINARY{std::move(first), op, x};
  return first;
}

exp foldLogical(exp first, const tail& t) {
  for (const auto& [op, x] : t) first = LBINARY{std::move(first), op, x};
  return first;
}

annotationOpt mergeAnnotationList(const List<annotationOpt>& l) {
  bool present = false;
  List<elementArg>::Builder b;
  for (const annotationOpt& a : l) {
    if (!a) continue;
    present = true;
    for (const elementArg& e : *a) b.push_back(e);
  }
  if (!present) return std::nullopt;
  return b.finish();
}

std::pair<List<componentItem>, commentOpt> getCommentOfLast(const List<componentItem>& items) {
  if (items.empty()) return {items, std::nullopt};
  List<componentItem>::Builder b;
  commentOpt last;
  for (auto it = items.begin(); it != items.end(); ++it) {
    auto next = it;
    ++next;
    if (next == items.end()) {
      componentItem c = *it;
      last = c.comment;
      c.comment.reset();
      b.push_back(std::move(c));
    } else {
      b.push_back(*it);
    }
  }
  return {b.finish(), last};
}

std::string joinStrings(const List<std::string>& strings) {
  std::string r;
  for (const std::string& s : strings) r += s;
  return r;
}

commentOpt makeComment(const std::optional<List<std::string>>& strings, const annotationOpt& ann) {
  if (!strings && !ann) return std::nullopt;
  comment c;
  c.annotation = ann;
  if (strings) c.comment_ = joinStrings(*strings);
  return c;
}

std::int64_t intLiteral(const std::string& text, const Pos::position& start) {
  std::int64_t v = 0;
  const char* b = text.data();
  const char* e = b + text.size();
  auto r = std::from_chars(b, e, v);
  Pos::position stop = start;  // a literal holds no line break
  stop.cnum += static_cast<std::int64_t>(text.size());
  if (r.ec != std::errc() || r.ptr != e)
    throw ParserError::Point(
        ParserError::error{start.pos_file(), Loc::pos_to_reg(start, stop),
                           "Integer literal is out of range, values 2^63 and higher cannot be represented.  Consider "
                           "using a Real literal instead."},
        std::nullopt, text);
  return v;
}

exp callPrimary(const componentRef& r, const functionArgs& a) {
  const CREF_IDENT* id = r.get<CREF_IDENT>();
  const FUNCTIONARGS* fa = a.get<FUNCTIONARGS>();
  if (id && id->subscripts.empty() && fa && fa->arguments.second.empty() && !fa->arguments.first.empty() &&
      fa->arguments.first.tail().empty() && !id->name.empty() && id->name[0] == '$') {
    const exp& arg = fa->arguments.first.head();
    const std::string& n = id->name;
    if (n == "$Code") return CODE{C_EXPRESSION{arg}};
    if (const STRING* s = arg.get<STRING>()) {
      if (n == "$CodeExpression") return CODE{C_STR_EXPRESSION{s->value}};
      if (n == "$CodeEquation") return CODE{C_STR_EQUATION{s->value}};
      if (n == "$CodeElement") return CODE{C_STR_ELEMENT{s->value}};
      if (n == "$CodeModification") return CODE{C_STR_MODIFICATION{s->value}};
    }
  }
  return CALL{r, a};
}

void baseWarnings(const elementAttributes& a, const span& where) {
  auto warn = [&](const char* token, const char* message) {
    ParserError::addParserWarning(
        ParserError::Point(ParserError::error{where.begin.pos_file(), Loc::pos_to_reg(where.begin, where.end), message},
                           std::nullopt, token));
  };
  if (a.flowPrefix)
    warn("flow", "As of Modelica version 3.4, the type prefix [ flow ] is not allowed in a short class definition.");
  if (a.streamPrefix)
    warn("stream",
         "As of Modelica version 3.4, the type prefix [ stream ] is not allowed in a short class definition.");
  if (a.variability != variability::VAR)
    warn(a.variability == variability::DISCRETE ? "discrete"
         : a.variability == variability::PARAM  ? "parameter"
                                                : "constant",
         "As of Modelica version 3.4, variability type prefixes (that is, [ discrete | parameter | constant ]), are "
         "not allowed in a short class definition.");
}

std::pair<List<elementItem>, annotationOpt> elements(const List<sectionItem<element>>& l) {
  List<elementItem>::Builder items;
  List<annotationOpt> anns;  // latest first
  for (const auto& it : l) {
    if (it.left)
      items.push_back(ELEMENTITEM{it.item});
    else
      anns = List<annotationOpt>::cons(it.ann, std::move(anns));
  }
  return {items.finish(), mergeAnnotationList(anns)};
}

template <class T>
static std::pair<List<T>, annotationOpt> splitItems(const List<sectionItem<T>>& l) {
  typename List<T>::Builder items;
  List<annotationOpt>::Builder anns;
  for (const auto& it : l) {
    if (it.left)
      items.push_back(it.item);
    else
      anns.push_back(it.ann);
  }
  return {items.finish(), mergeAnnotationList(anns.finish())};
}

std::pair<List<equationItem>, annotationOpt> split(const List<sectionItem<equationItem>>& l) { return splitItems(l); }
std::pair<List<algorithmItem>, annotationOpt> split(const List<sectionItem<algorithmItem>>& l) { return splitItems(l); }

compositionValue buildComposition(std::pair<List<elementItem>, annotationOpt> elems, const Pos::position& begin,
                                  const Pos::position& end, const List<classPartPair>& parts,
                                  std::optional<compositionValue> external) {
  auto& [items, annE] = elems;
  List<classPart>::Builder all;
  all.push_back(PUBLIC{std::move(items), make_info(begin, end)});
  List<annotationOpt>::Builder anns;
  anns.push_back(annE);
  anns.push_back(external ? external->second : annotationOpt());
  for (const auto& [part, ann] : parts) {
    all.push_back(part);
    anns.push_back(ann);
  }
  return {all.finish(external ? external->first : List<classPart>()), mergeAnnotationList(anns.finish())};
}

element buildElement(const elementPrefixFlags& f, const elementBody& body, const Pos::position& begin,
                     const Pos::position& end) {
  std::optional<constrainClass> cc;
  if (body.second) cc = checkConstraint(f, *body.second);
  std::optional<redeclare> rd;
  if (f.redeclare && f.replaceable)
    rd = redeclare::REDECLARE_REPLACEABLE;
  else if (f.redeclare)
    rd = redeclare::REDECLARE;
  else if (f.replaceable)
    rd = redeclare::REPLACEABLE;
  innerOuter io = f.inner && f.outer ? innerOuter::INNER_OUTER
                  : f.inner          ? innerOuter::INNER
                  : f.outer          ? innerOuter::OUTER
                                     : innerOuter::NOT_INNER_OUTER;
  return ELEMENT{
      f.final,      rd, io, setClassDefFinalAndReplaceable(body.first, f.final, f.replaceable), make_info(begin, end),
      std::move(cc)};
}

elementBody moveComment(const elementSpec& spec, std::optional<locatedConstraint> c) {
  const COMPONENTS* comps = spec.get<COMPONENTS>();
  if (!comps || !c) return {spec, std::move(c)};
  auto [items, last] = getCommentOfLast(comps->components);
  if (c->clause.comment) return {COMPONENTS{comps->attributes, comps->typeSpec, std::move(items)}, std::move(c)};
  if (!last) return {spec, std::move(c)};
  c->clause.comment = std::move(last);
  return {COMPONENTS{comps->attributes, comps->typeSpec, std::move(items)}, std::move(c)};
}

import makeImport(const importName& n, bool fullyQualified){path p = fullyQualified ? path(FULLYQUALIFIED{n.first }) :n.first;
switch (n.second.kind) {
  case importMaker::QUAL: return QUAL_IMPORT{std::move(p)};
  case importMaker::UNQUAL: return UNQUAL_IMPORT{std::move(p)};
  case importMaker::GROUP: {
    List<groupImport>::Builder g;
    for (const std::string& name : n.second.names) g.push_back(GROUP_IMPORT_NAME{name});
    return GROUP_IMPORT{std::move(p), g.finish()};
  }
}
return QUAL_IMPORT{std::move(p)};
}  // namespace ModelicaParser_all

elementSpec shortClass(const classPrefixes& p, const std::string& name, const classDef& body, const span& prefixes,
                       const span& whole) {
  if (p.encapsulated)
    throw ParserError::Point(
        ParserError::error{prefixes.begin.pos_file(), Loc::pos_to_reg(prefixes.begin, prefixes.end),
                           "A class modification cannot be encapsulated."},
        std::nullopt, "encapsulated");
  return CLASSDEF{false, class_{name, p.partial, false, false, p.restriction, body, make_info(whole)}};
}

}  // namespace ModelicaParser_all
