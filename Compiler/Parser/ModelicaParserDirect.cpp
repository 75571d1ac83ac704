#include "Parser/ModelicaParserDirect.h"

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "Parser/ModelicaParser_all.h"
#include "Parser/ParserError.h"

namespace ModelicaParserDirect {

namespace {

using namespace Absyn;
using namespace ModelicaParser_all;
using LexTokenBase::Kind;
using LexTokenBase::token;

// The text is left to the generated parser.
struct NotTaken {};

// A set of token kinds.
class Kinds {
public:
  constexpr Kinds(std::initializer_list<Kind> ks) {
    for (Kind k : ks) add(k);
  }
  constexpr Kinds(std::initializer_list<Kinds> sets) {
    for (const Kinds& s : sets) {
      bits_[0] |= s.bits_[0];
      bits_[1] |= s.bits_[1];
    }
  }
  constexpr bool has(Kind k) const {
    const unsigned i = static_cast<unsigned>(k);
    return (bits_[i >> 6] >> (i & 63)) & 1;
  }

private:
  constexpr void add(Kind k) {
    const unsigned i = static_cast<unsigned>(k);
    bits_[i >> 6] |= std::uint64_t{1} << (i & 63);
  }
  std::uint64_t bits_[2] = {0, 0};
};
static_assert(LexTokenBase::kindCount <= 128);

// The tokens that start a simple expression.
constexpr Kinds simpleStart = {Kind::Not,   Kind::PLUS,   Kind::MINUS,   Kind::ELTPLUS,      Kind::ELTMINUS,
                               Kind::False, Kind::True,   Kind::Unknown, Kind::End,          Kind::Int,
                               Kind::Float, Kind::String, Kind::Der,     Kind::VIRT_Initial, Kind::Pure,
                               Kind::Ident, Kind::DOT,    Kind::LPAR,    Kind::LBRACK,       Kind::LBRACE};
constexpr Kinds equationStart = {simpleStart, Kinds{Kind::If, Kind::For, Kind::Connect, Kind::When}};
constexpr Kinds statementStart = {Kind::Ident, Kind::DOT, Kind::LPAR,  Kind::Break, Kind::Return,
                                  Kind::If,    Kind::For, Kind::While, Kind::When};
constexpr Kinds classStart = {Kind::Encapsulated, Kind::Partial,  Kind::Class,    Kind::Block,  Kind::Model,
                              Kind::Type,         Kind::Package,  Kind::Operator, Kind::Record, Kind::Expandable,
                              Kind::Connector,    Kind::Function, Kind::Pure,     Kind::Impure};
constexpr Kinds typePrefixStart = {Kind::Flow,     Kind::Stream, Kind::Discrete, Kind::Parameter,
                                   Kind::Constant, Kind::Input,  Kind::Output};
constexpr Kinds elementPrefixStart = {Kind::Redeclare, Kind::Final, Kind::Inner, Kind::Outer, Kind::Replaceable};
constexpr Kinds elementStart = {classStart, typePrefixStart, elementPrefixStart,
                                Kinds{Kind::Import, Kind::Extends, Kind::Ident, Kind::DOT}};

// The names of the calls that the grammar spells with a keyword; each
// parse shares one node of each.
const componentRef& derName() {
  static const componentRef r = CREF_IDENT{"der", {}};
  return r;
}
const componentRef& initialName() {
  static const componentRef r = CREF_IDENT{"initial", {}};
  return r;
}
const componentRef& pureName() {
  static const componentRef r = CREF_IDENT{"pure", {}};
  return r;
}
const componentRef& arrayName() {
  static const componentRef r = CREF_IDENT{"array", {}};
  return r;
}

// Small integer literals, the two truth values, and subscript lists of one
// such integer are frequent: every parse shares one node of each.
constexpr std::int64_t sharedIntegers = 256;
bool shared(std::int64_t v) { return v >= 0 && v < sharedIntegers; }
exp integer(std::int64_t v) {
  if (!shared(v)) return INTEGER{v};
  static const std::vector<exp> nodes = [] {
    std::vector<exp> r;
    r.reserve(sharedIntegers);
    for (std::int64_t k = 0; k < sharedIntegers; ++k) r.push_back(INTEGER{k});
    return r;
  }();
  return nodes[static_cast<std::size_t>(v)];
}
const exp& boolean(bool v) {
  static const exp yes = BOOL{true}, no = BOOL{false};
  return v ? yes : no;
}
const List<subscript>& integerSubscript(std::int64_t v) {
  static const std::vector<List<subscript>> lists = [] {
    std::vector<List<subscript>> r;
    r.reserve(sharedIntegers);
    for (std::int64_t k = 0; k < sharedIntegers; ++k) r.push_back(List<subscript>{SUBSCRIPT{integer(k)}});
    return r;
  }();
  return lists[static_cast<std::size_t>(v)];
}

// How much of the thread's stack the parser may use before it leaves the
// text to the generated parser, whose stack is on the heap: this parser
// recurses on the thread's own, and a thread has at least a few MiB.
constexpr std::uintptr_t maxStack = std::uintptr_t{1} << 20;

// Where the stack stood when the parse began: taken by the entry that runs
// the parser, so that every rule, inlined into it or called from it, runs
// at or below that frame whatever the optimisation level.
#define QOR_STACK_HERE() reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0))

class Parser {
public:
  Parser(lexer_handle& h, std::uintptr_t stackTop) : h_(h), stackTop_(stackTop) {
    ends_[1] = h.initialPosition();
    t_ = &h_.next(s_, ends_[0]);
    k_ = t_->kind;
  }

  // ---- entries --------------------------------------------------------------

  program storedDefinition() {
    std::optional<within> w;
    if (k_ == Kind::Within) {
      next();
      if (k_ == Kind::Ident || k_ == Kind::DOT)
        w = WITHIN{name()};
      else
        w = TOP{};
      expect(Kind::SEMI);
    }
    List<class_>::Builder classes;
    while (k_ != Kind::EOF_) {
      const bool final = accept(Kind::Final);
      class_ c = classDefinition();
      expect(Kind::SEMI);
      c.final = final;
      classes.push_back(std::move(c));
    }
    return program{classes.finish(), w ? std::move(*w) : within(TOP{}), 0.0};
  }

  List<algorithmItem> interactiveStatements() {
    List<algorithmItem>::Builder b;
    for (;;) {
      const Pos::position start = s_;
      commented<algorithm> p = interactiveStatement();
      b.push_back(ALGORITHMITEM{std::move(p.value), std::move(p.comment), make_info(start, last())});
      if (k_ != Kind::SEMI) break;
      next();
      if (k_ == Kind::EOF_) break;
    }
    atEnd();
    return b.finish();
  }

  exp wholeExpression() {
    exp e = expression();
    atEnd();
    return e;
  }

  element wholeElement() {
    Pos::position begin;
    element e = elementRule(begin);
    expect(Kind::SEMI);
    atEnd();
    return e;
  }

  equationItem wholeEquation() {
    const Pos::position start = s_;
    commented<equation> p = equationRule();
    expect(Kind::SEMI);
    atEnd();
    return EQUATIONITEM{std::move(p.value), std::move(p.comment), make_info(start, ends_[current_])};
  }

  modification wholeModification() {
    modification m = modificationRule();
    atEnd();
    return m;
  }

  path wholePath() {
    path p = name();
    atEnd();
    return p;
  }

  void atEnd() {
    if (k_ != Kind::EOF_) fail();
  }

private:
  // ---- tokens ---------------------------------------------------------------

  [[noreturn]] static void fail() { throw NotTaken{}; }
  // Gives up where nesting has used up the parser's share of the stack
  // (which grows downwards).
  void nest() const {
    const std::uintptr_t here = QOR_STACK_HERE();
    if (here < stackTop_ && stackTop_ - here > maxStack) fail();
  }
  // The current token's end becomes the end of the text read: the two ends
  // trade places instead of being copied.
  void next() {
    current_ ^= 1;
    t_ = &h_.next(s_, ends_[current_]);
    k_ = t_->kind;
  }
  const Pos::position& last() const { return ends_[current_ ^ 1]; }
  void expect(Kind k) {
    if (k_ != k) fail();
    next();
  }
  bool accept(Kind k) {
    if (k_ != k) return false;
    next();
    return true;
  }
  // The kind of the token after the current one.
  Kind peek() {
    const Kind k = h_.peek().kind;
    t_ = &h_.current();  // looking ahead may move the current token
    return k;
  }
  std::string text() {
    std::string r = h_.takeText();  // the token is not read again
    next();
    return r;
  }
  std::string ident() {
    if (k_ != Kind::Ident) fail();
    return text();
  }

  // ---- names ----------------------------------------------------------------

  path name() {
    if (k_ == Kind::DOT) {
      next();
      return FULLYQUALIFIED{nameParts()};
    }
    return nameParts();
  }
  path nameParts() {
    std::vector<std::string> ids;
    ids.push_back(ident());
    while (accept(Kind::DOT)) ids.push_back(ident());
    path p = IDENT{std::move(ids.back())};
    for (std::size_t i = ids.size() - 1; i-- > 0;) p = QUALIFIED{std::move(ids[i]), std::move(p)};
    return p;
  }
  List<path> nameList() {
    List<path>::Builder b;
    for (;;) {
      b.push_back(name());
      if (!accept(Kind::COMMA)) return b.finish();
    }
  }
  List<std::string> identList() {
    List<std::string>::Builder b;
    for (;;) {
      b.push_back(ident());
      if (!accept(Kind::COMMA)) return b.finish();
    }
  }

  componentRef componentReference() {
    if (k_ == Kind::DOT) {
      next();
      return CREF_FULLYQUALIFIED{crefParts()};
    }
    return crefParts();
  }
  componentRef crefParts() {
    std::string id = ident();
    List<subscript> subs;
    if (k_ == Kind::LBRACK) subs = arraySubscripts();
    if (k_ != Kind::DOT) return CREF_IDENT{std::move(id), std::move(subs)};
    // A qualified name: its parts first, then the reference from the last one back.
    std::vector<std::pair<std::string, List<subscript>>> parts;
    parts.emplace_back(std::move(id), std::move(subs));
    while (accept(Kind::DOT)) {
      std::string part = ident();
      List<subscript> partSubs;
      if (k_ == Kind::LBRACK) partSubs = arraySubscripts();
      parts.emplace_back(std::move(part), std::move(partSubs));
    }
    componentRef r = CREF_IDENT{std::move(parts.back().first), std::move(parts.back().second)};
    for (std::size_t i = parts.size() - 1; i-- > 0;)
      r = CREF_QUAL{std::move(parts[i].first), std::move(parts[i].second), std::move(r)};
    return r;
  }
  List<subscript> arraySubscripts() {
    expect(Kind::LBRACK);
    if (k_ == Kind::Int && peek() == Kind::RBRACK) {
      const std::int64_t v = intLiteral(t_->text, s_);
      if (shared(v)) {
        next();
        next();
        return integerSubscript(v);
      }
    }
    List<subscript>::Builder b;
    for (;;) {
      if (k_ == Kind::COLON) {
        next();
        b.push_back(NOSUB{});
      } else {
        b.push_back(SUBSCRIPT{expression()});
      }
      if (!accept(Kind::COMMA)) break;
    }
    expect(Kind::RBRACK);
    return b.finish();
  }

  // ---- comments -------------------------------------------------------------

  List<std::string> stringComment() {
    List<std::string>::Builder b;
    b.push_back(text());
    while (k_ == Kind::PLUS) {
      next();
      if (k_ != Kind::String) fail();
      b.push_back(text());
    }
    return b.finish();
  }
  annotation annotationClause() {
    expect(Kind::Annotation);
    return classModification();
  }
  // An optional string comment and an optional annotation.
  commentOpt comment() {
    std::optional<List<std::string>> strings;
    annotationOpt ann;
    if (k_ == Kind::String) strings = stringComment();
    if (k_ == Kind::Annotation) ann = annotationClause();
    return makeComment(strings, ann);
  }

  // ---- classes --------------------------------------------------------------

  class_ classDefinition() {
    nest();
    const Pos::position start = s_;
    classPrefixes p = classPrefixesRule();
    classSpec s = classSpecifier();
    return class_{
        std::move(s.first),      p.partial, false, p.encapsulated, std::move(p.restriction), std::move(s.second),
        make_info(start, last())};
  }

  classPrefixes classPrefixesRule() {
    classPrefixes p;
    int previous = -1;
    while (k_ == Kind::Encapsulated || k_ == Kind::Partial) {
      const classPrefix c = k_ == Kind::Encapsulated ? classPrefix::ENCAPSULATED : classPrefix::PARTIAL;
      if (static_cast<int>(c) <= previous) fail();  // out of order or twice
      previous = static_cast<int>(c);
      (c == classPrefix::PARTIAL ? p.partial : p.encapsulated) = true;
      next();
    }
    p.restriction = restrictionRule();
    return p;
  }

  restriction restrictionRule() {
    switch (k_) {
      case Kind::Class: next(); return R_CLASS{};
      case Kind::Block: next(); return R_BLOCK{};
      case Kind::Model: next(); return R_MODEL{};
      case Kind::Type: next(); return R_TYPE{};
      case Kind::Package: next(); return R_PACKAGE{};
      case Kind::Record: next(); return R_RECORD{};
      case Kind::Connector: next(); return R_CONNECTOR{};
      case Kind::Expandable:
        next();
        expect(Kind::Connector);
        return R_EXP_CONNECTOR{};
      case Kind::Operator:
        next();
        if (accept(Kind::Record)) return R_OPERATOR_RECORD{};
        if (accept(Kind::Function)) return R_FUNCTION{FR_OPERATOR_FUNCTION{}};
        return R_OPERATOR{};
      case Kind::Function: next(); return R_FUNCTION{FR_NORMAL_FUNCTION{functionPurity::NO_PURITY}};
      case Kind::Pure:
      case Kind::Impure: {
        const functionPurity purity = k_ == Kind::Pure ? functionPurity::PURE : functionPurity::IMPURE;
        next();
        if (accept(Kind::Operator)) {
          expect(Kind::Function);
          return R_FUNCTION{FR_OPERATOR_FUNCTION{}};
        }
        expect(Kind::Function);
        return R_FUNCTION{FR_NORMAL_FUNCTION{purity}};
      }
      default: fail();
    }
  }

  classSpec classSpecifier() {
    if (k_ == Kind::Extends) {
      next();
      std::string id = ident();
      std::optional<List<elementArg>> mods;
      if (k_ == Kind::LPAR) mods = classModification();
      std::optional<std::string> description;
      if (k_ == Kind::String) description = joinStrings(stringComment());
      compositionValue c = composition();
      closeClass(id);
      return {id, CLASS_EXTENDS{id, mods ? std::move(*mods) : List<elementArg>(), std::move(description),
                                std::move(c.first), std::move(c.second)}};
    }
    std::string id = ident();
    if (k_ == Kind::EQUAL) {
      next();
      if (k_ == Kind::Der) {
        next();
        expect(Kind::LPAR);
        path fn = name();
        expect(Kind::COMMA);
        List<std::string> vars = identList();
        expect(Kind::RPAR);
        commentOpt c = comment();
        return {std::move(id), PDER{std::move(fn), std::move(vars), std::move(c)}};
      }
      if (k_ == Kind::Overload) {
        next();
        expect(Kind::LPAR);
        List<path> names = nameList();
        expect(Kind::RPAR);
        commentOpt c = comment();
        return {std::move(id), OVERLOAD{std::move(names), std::move(c)}};
      }
      return {std::move(id), shortBody()};
    }
    std::optional<std::string> description;
    if (k_ == Kind::String) description = joinStrings(stringComment());
    compositionValue c = composition();
    closeClass(id);
    return {std::move(id), PARTS{{}, std::move(c.first), std::move(c.second), std::move(description)}};
  }

  // The merged "end" and name that close a long class; the class ends with
  // the name also where the token stops short of it.
  void closeClass(const std::string& id) {
    if (k_ != Kind::VIRT_End_Ident) fail();
    if (t_->text != id) fail();
    const Pos::position stop = t_->seg2.second;
    next();
    if (stop.cnum > last().cnum) ends_[current_ ^ 1] = stop;
  }

  // After "=" of a short class definition: an enumeration or a derived class.
  classDef shortBody() {
    if (k_ == Kind::Enumeration) {
      next();
      expect(Kind::LPAR);
      enumDef d = enumDefRule();
      expect(Kind::RPAR);
      commentOpt c = comment();
      return ENUMERATION{std::move(d), std::move(c)};
    }
    span where;
    elementAttributes attrs = typePrefix(where);
    baseWarnings(attrs, where);
    path base = name();
    std::optional<List<subscript>> subs;
    if (k_ == Kind::LBRACK) subs = arraySubscripts();
    List<elementArg> mods;
    if (k_ == Kind::LPAR) mods = classModification();
    commentOpt c = comment();
    return DERIVED{{std::move(base), std::move(subs)}, std::move(attrs), std::move(mods), std::move(c)};
  }

  enumDef enumDefRule() {
    if (accept(Kind::COLON)) return ENUM_COLON{};
    List<enumLiteral>::Builder b;
    if (k_ == Kind::Ident) {
      for (;;) {
        std::string id = ident();
        commentOpt c = comment();
        b.push_back(enumLiteral{std::move(id), std::move(c)});
        if (!accept(Kind::COMMA)) break;
      }
    }
    return ENUMLITERALS{b.finish()};
  }

  // ---- compositions ---------------------------------------------------------

  compositionValue composition() {
    Pos::position begin = last(), end = last();
    std::pair<List<elementItem>, annotationOpt> elems;
    if (k_ == Kind::Annotation || elementStart.has(k_)) {
      elems = elementList(begin);
      end = last();
    }
    List<classPartPair>::Builder parts;
    for (;;) {
      switch (k_) {
        case Kind::Public:
        case Kind::Protected:
        case Kind::Equation:
        case Kind::Algorithm:
        case Kind::Initial: parts.push_back(classPartRule()); continue;
        default: break;
      }
      break;
    }
    std::optional<compositionValue> external;
    if (k_ == Kind::External) external = externalClause();
    return buildComposition(std::move(elems), begin, end, parts.finish(), std::move(external));
  }

  // Elements in source order and their annotations merged latest first (as
  // ModelicaParser_all::elements gives them); begin is set to the list's start.
  std::pair<List<elementItem>, annotationOpt> elementList(Pos::position& begin) {
    List<elementItem>::Builder items;
    List<annotationOpt> anns;  // latest first
    bool first = true;
    for (;;) {
      Pos::position itemBegin;
      if (k_ == Kind::Annotation) {
        itemBegin = s_;
        annotation a = annotationClause();
        expect(Kind::SEMI);
        anns = List<annotationOpt>::cons(std::move(a), std::move(anns));
      } else if (elementStart.has(k_)) {
        element e = elementRule(itemBegin);
        expect(Kind::SEMI);
        items.push_back(ELEMENTITEM{tryMakeDEFINEUNIT(e, span{itemBegin, last()})});
      } else {
        break;
      }
      if (first) begin = itemBegin;
      first = false;
    }
    return {items.finish(), mergeAnnotationList(anns)};
  }

  classPartPair classPartRule() {
    const Pos::position start = s_;
    switch (k_) {
      case Kind::Public:
      case Kind::Protected: {
        const bool isPublic = k_ == Kind::Public;
        next();
        List<elementItem> items;
        annotationOpt ann;
        Absyn::info where;
        if (k_ == Kind::Annotation || elementStart.has(k_)) {
          Pos::position begin;
          auto r = elementList(begin);
          where = make_info(begin, last());
          items = std::move(r.first);
          ann = std::move(r.second);
        } else {
          where = make_info(last(), last());
        }
        if (isPublic) return {PUBLIC{std::move(items), std::move(where)}, std::move(ann)};
        return {PROTECTED{std::move(items), std::move(where)}, std::move(ann)};
      }
      case Kind::Initial:
        next();
        if (accept(Kind::Equation)) {
          equationBody b = section(Equations{});
          return {INITIALEQUATIONS{std::move(b.first), make_info(start, last())}, std::move(b.second)};
        }
        expect(Kind::Algorithm);
        {
          algorithmBody b = section(Statements{});
          return {INITIALALGORITHMS{std::move(b.first), make_info(start, last())}, std::move(b.second)};
        }
      case Kind::Equation: {
        next();
        equationBody b = section(Equations{});
        return {EQUATIONS{std::move(b.first), make_info(start, last())}, std::move(b.second)};
      }
      default: {
        expect(Kind::Algorithm);
        algorithmBody b = section(Statements{});
        return {ALGORITHMS{std::move(b.first), make_info(start, last())}, std::move(b.second)};
      }
    }
  }

  compositionValue externalClause() {
    const Pos::position start = s_;
    expect(Kind::External);
    externalDecl d;
    if (k_ == Kind::String) d.lang = text();
    std::optional<externalCall> call;
    if (k_ == Kind::Ident || k_ == Kind::DOT) call = externalFunctionCall();
    if (k_ == Kind::Annotation) d.annotation = annotationClause();
    expect(Kind::SEMI);
    annotationOpt classAnn;
    if (k_ == Kind::Annotation) {
      classAnn = annotationClause();
      expect(Kind::SEMI);
    }
    if (call) {
      d.funcName = std::move(call->funcName);
      d.output = std::move(call->output);
      d.args = std::move(call->args);
      d.info = std::move(call->info);
    } else {
      d.info = make_info(start, last());
    }
    return {List<classPart>{classPart(EXTERNAL{std::move(d), std::nullopt})}, std::move(classAnn)};
  }

  externalCall externalFunctionCall() {
    const Pos::position start = s_;
    std::optional<componentRef> output;
    if (!(k_ == Kind::Ident && peek() == Kind::LPAR)) {
      output = componentReference();
      expect(Kind::EQUAL);
    }
    std::string fn = ident();
    expect(Kind::LPAR);
    List<exp> args;
    if (k_ != Kind::RPAR) args = expressionList();
    expect(Kind::RPAR);
    return externalCall{std::move(output), std::move(fn), std::move(args), make_info(start, last())};
  }

  // ---- elements -------------------------------------------------------------

  // An element; begin is set to where its span starts.
  element elementRule(Pos::position& begin) {
    if (k_ == Kind::Import || k_ == Kind::Extends) {
      begin = s_;
      elementSpec s = k_ == Kind::Import ? importClause() : extendsClause();
      return ELEMENT{false,       std::nullopt, innerOuter::NOT_INNER_OUTER, std::move(s), make_info(begin, last()),
                     std::nullopt};
    }
    begin = last();
    elementPrefixFlags f;
    if (elementPrefixStart.has(k_)) begin = s_;
    int previous = -1;
    while (elementPrefixStart.has(k_)) {
      elementPrefix p;
      switch (k_) {
        case Kind::Redeclare:
          p = elementPrefix::REDECLARE;
          f.redeclare = true;
          break;
        case Kind::Final:
          p = elementPrefix::FINAL;
          f.final = true;
          break;
        case Kind::Inner:
          p = elementPrefix::INNER;
          f.inner = true;
          break;
        case Kind::Outer:
          p = elementPrefix::OUTER;
          f.outer = true;
          break;
        default:
          p = elementPrefix::REPLACEABLE;
          f.replaceable = true;
          break;
      }
      if (static_cast<int>(p) <= previous) fail();  // out of order or twice
      previous = static_cast<int>(p);
      next();
    }
    elementBody body;
    if (classStart.has(k_)) {
      class_ c = classDefinition();
      body = {CLASSDEF{false, std::move(c)}, optConstraining()};
    } else {
      elementSpec s = componentClause();
      body = moveComment(s, optConstraining());
    }
    return buildElement(f, body, begin, last());
  }

  std::optional<locatedConstraint> optConstraining() {
    if (k_ != Kind::Constrainedby) return std::nullopt;
    constraintBuilder b = constrainingClause();
    commentOpt c = comment();
    return locatedConstraint{constrainClass{std::move(b.spec), std::move(c)}, b.where};
  }

  constraintBuilder constrainingClause() {
    const Pos::position start = s_;
    expect(Kind::Constrainedby);
    path n = name();
    List<elementArg> mods;
    if (k_ == Kind::LPAR) mods = classModification();
    return constraintBuilder{EXTENDS{std::move(n), std::move(mods), std::nullopt}, span{start, last()}};
  }

  elementSpec extendsClause() {
    expect(Kind::Extends);
    path n = name();
    List<elementArg> mods;
    if (k_ == Kind::LPAR) mods = classModification();
    annotationOpt ann;
    if (k_ == Kind::Annotation) ann = annotationClause();
    return EXTENDS{std::move(n), std::move(mods), std::move(ann)};
  }

  elementSpec importClause() {
    const Pos::position start = s_;
    expect(Kind::Import);
import imp;
    if (k_ == Kind::DOT) {
      next();
      imp = makeImport(importNameRule(), true);
    } else if (k_ == Kind::Ident && peek() == Kind::EQUAL) {
      std::string id = ident();
      next();
      imp = NAMED_IMPORT{std::move(id), name()};
    } else {
      imp = makeImport(importNameRule(), false);
    }
    commentOpt c = comment();
    return IMPORT{std::move(imp), std::move(c), make_info(start, last())};
  }

  importName importNameRule() {
    std::vector<std::string> ids;
    ids.push_back(ident());
    importMaker m;
    for (;;) {
      if (k_ == Kind::ELTMUL) {
        next();
        m.kind = importMaker::UNQUAL;
        break;
      }
      if (k_ != Kind::DOT) break;
      next();
      if (k_ == Kind::Ident) {
        ids.push_back(ident());
        continue;
      }
      if (accept(Kind::STAR)) {
        m.kind = importMaker::UNQUAL;
        break;
      }
      expect(Kind::LBRACE);
      m.kind = importMaker::GROUP;
      m.names = identList();
      expect(Kind::RBRACE);
      break;
    }
    path p = IDENT{std::move(ids.back())};
    for (std::size_t i = ids.size() - 1; i-- > 0;) p = QUALIFIED{std::move(ids[i]), std::move(p)};
    return {std::move(p), std::move(m)};
  }

  // Component prefixes (at most one of each group, in group order); where is
  // set to their span.
  elementAttributes typePrefix(span& where) {
    elementAttributes a;
    where = span{last(), last()};
    if (!typePrefixStart.has(k_)) return a;
    where.begin = s_;
    int previous = -1;
    for (;;) {
      componentPrefix::Kind group;
      switch (k_) {
        case Kind::Flow:
          group = componentPrefix::BALANCE;
          a.flowPrefix = true;
          break;
        case Kind::Stream:
          group = componentPrefix::BALANCE;
          a.streamPrefix = true;
          break;
        case Kind::Discrete:
          group = componentPrefix::VARIABILITY;
          a.variability = variability::DISCRETE;
          break;
        case Kind::Parameter:
          group = componentPrefix::VARIABILITY;
          a.variability = variability::PARAM;
          break;
        case Kind::Constant:
          group = componentPrefix::VARIABILITY;
          a.variability = variability::CONST;
          break;
        case Kind::Input:
          group = componentPrefix::DIRECTION;
          a.direction = direction::INPUT;
          break;
        case Kind::Output:
          group = componentPrefix::DIRECTION;
          a.direction = direction::OUTPUT;
          break;
        default: where.end = last(); return a;
      }
      if (static_cast<int>(group) <= previous) fail();  // out of order or twice
      previous = static_cast<int>(group);
      next();
    }
  }

  elementSpec componentClause() {
    span where;
    elementAttributes a = typePrefix(where);
    path type = name();
    if (k_ == Kind::LBRACK) a.arrayDim = arraySubscripts();
    List<componentItem>::Builder items;
    for (;;) {
      component c = declaration();
      std::optional<exp> condition;
      if (accept(Kind::If)) condition = expression();
      commentOpt cm = comment();
      items.push_back(componentItem{std::move(c), std::move(condition), std::move(cm)});
      if (!accept(Kind::COMMA)) break;
    }
    return COMPONENTS{std::move(a), {std::move(type), std::nullopt}, items.finish()};
  }

  elementSpec componentClause1() {
    span where;
    elementAttributes a = typePrefix(where);
    path type = name();
    component c = declaration();
    commentOpt cm = comment();
    return COMPONENTS{std::move(a),
                      {std::move(type), std::nullopt},
                      List<componentItem>{componentItem{std::move(c), std::nullopt, std::move(cm)}}};
  }

  component declaration() {
    std::string id = ident();
    List<subscript> subs;
    if (k_ == Kind::LBRACK) subs = arraySubscripts();
    std::optional<modification> mod;
    if (k_ == Kind::LPAR || k_ == Kind::EQUAL || k_ == Kind::ASGMNT) mod = modificationRule();
    return component{std::move(id), std::move(subs), std::move(mod)};
  }

  // ---- modifications --------------------------------------------------------

  modification modificationRule() {
    const Pos::position start = s_;
    if (k_ == Kind::LPAR) {
      List<elementArg> args = classModification();
      if (!accept(Kind::EQUAL)) return modification{std::move(args), NOMOD{}};
      exp e = expression();
      return modification{std::move(args), EQMOD{std::move(e), make_info(start, last())}};
    }
    if (k_ != Kind::EQUAL && k_ != Kind::ASGMNT) fail();
    next();
    exp e = expression();
    return modification{List<elementArg>(), EQMOD{std::move(e), make_info(start, last())}};
  }

  List<elementArg> classModification() {
    expect(Kind::LPAR);
    List<elementArg>::Builder b;
    if (k_ != Kind::RPAR) {
      for (;;) {
        b.push_back(argument());
        if (!accept(Kind::COMMA)) break;
      }
    }
    expect(Kind::RPAR);
    return b.finish();
  }

  elementArg argument() {
    nest();
    const Pos::position start = s_;
    if (accept(Kind::Redeclare)) {
      const each e = accept(Kind::Each) ? each::EACH : each::NON_EACH;
      const bool final = accept(Kind::Final);
      replaceableValue r;
      if (k_ == Kind::Replaceable) {
        r = elementReplaceable();
      } else if (classStart.has(k_)) {
        elementSpec s = shortClassDefinition();
        r = replaceableValue{isReplaceble(s), std::move(s), std::nullopt};
      } else {
        r = replaceableValue{false, componentClause1(), std::nullopt};
      }
      std::optional<constrainClass> cc;
      if (r.builder) cc = constrainClass{r.builder->spec, std::nullopt};
      return REDECLARATION{final,
                           r.replaceable ? redeclare::REDECLARE_REPLACEABLE : redeclare::REDECLARE,
                           e,
                           setClassDefFinalAndReplaceable(r.spec, final, r.replaceable),
                           std::move(cc),
                           make_info(start, last())};
    }
    const each e = accept(Kind::Each) ? each::EACH : each::NON_EACH;
    const bool final = accept(Kind::Final);
    if (k_ == Kind::Replaceable) {
      replaceableValue r = elementReplaceable();
      std::optional<constrainClass> cc;
      if (r.builder) cc = constrainClass{r.builder->spec, std::nullopt};
      return REDECLARATION{
          final,         redeclare::REPLACEABLE,  e, setClassDefFinalAndReplaceable(r.spec, final, true),
          std::move(cc), make_info(start, last())};
    }
    path n = name();
    std::optional<modification> mod;
    if (k_ == Kind::LPAR || k_ == Kind::EQUAL || k_ == Kind::ASGMNT) mod = modificationRule();
    std::optional<std::string> description;
    if (k_ == Kind::String) description = joinStrings(stringComment());
    return MODIFICATION{final, e, std::move(n), std::move(mod), std::move(description), make_info(start, last())};
  }

  replaceableValue elementReplaceable() {
    expect(Kind::Replaceable);
    elementSpec body = classStart.has(k_) ? shortClassDefinition() : componentClause1();
    std::optional<constraintBuilder> c;
    if (k_ == Kind::Constrainedby) c = constrainingClause();
    return replaceableValue{true, setClassDefReplaceable(body, true), std::move(c)};
  }

  elementSpec shortClassDefinition() {
    const Pos::position start = s_;
    classPrefixes p = classPrefixesRule();
    const span prefixes{start, last()};
    std::string id = ident();
    expect(Kind::EQUAL);
    classDef body = shortBody();
    return shortClass(p, id, body, prefixes, span{start, last()});
  }

  // ---- equations and statements alike ---------------------------------------

  // Equation and algorithm sections, their nested lists and their if and
  // when constructs read alike; a tag selects the one or the other.
  struct Equations {
    using Item = equationItem;
    using Node = EQUATIONITEM;
  };
  struct Statements {
    using Item = algorithmItem;
    using Node = ALGORITHMITEM;
  };
  template <class S>
  using Branches = List<std::pair<exp, List<typename S::Item>>>;

  static bool starts(Equations, Kind k) { return equationStart.has(k); }
  static bool starts(Statements, Kind k) { return statementStart.has(k); }
  commented<equation> rule(Equations) { return equationRule(); }
  commented<algorithm> rule(Statements) { return statementRule(); }

  // One item: the construct, its comment and the semicolon.
  template <class S>
  typename S::Item item(S s) {
    const Pos::position start = s_;
    auto p = rule(s);
    expect(Kind::SEMI);
    return typename S::Node{std::move(p.value), std::move(p.comment), make_info(start, last())};
  }

  template <class S>
  List<typename S::Item> items(S s) {
    typename List<typename S::Item>::Builder b;
    while (starts(s, k_)) b.push_back(item(s));
    return b.finish();
  }

  // The items of a section and its annotations, merged in source order.
  template <class S>
  std::pair<List<typename S::Item>, annotationOpt> section(S s) {
    typename List<typename S::Item>::Builder list;
    List<annotationOpt>::Builder anns;
    for (;;) {
      if (k_ == Kind::Annotation) {
        annotation a = annotationClause();
        expect(Kind::SEMI);
        anns.push_back(std::move(a));
      } else if (starts(s, k_)) {
        list.push_back(item(s));
      } else {
        break;
      }
    }
    return {list.finish(), mergeAnnotationList(anns.finish())};
  }

  // "if" c "then" items {"elseif" c "then" items} ["else" items] "end if"
  // (EQ_IF or ALG_IF, whose fields come in this order).
  template <class Node, class S>
  Node ifNode(S s) {
    expect(Kind::If);
    exp condition = expression();
    expect(Kind::Then);
    List<typename S::Item> then = items(s);
    typename Branches<S>::Builder branches;
    while (accept(Kind::Elseif)) {
      exp c = expression();
      expect(Kind::Then);
      branches.push_back({std::move(c), items(s)});
    }
    List<typename S::Item> otherwise;
    if (accept(Kind::Else)) otherwise = items(s);
    expect(Kind::VIRT_End_If);
    return Node{std::move(condition), std::move(then), branches.finish(), std::move(otherwise)};
  }

  // "when" c "then" items {"elsewhen" c "then" items} "end when" (EQ_WHEN_E or ALG_WHEN_A).
  template <class Node, class S>
  Node whenNode(S s) {
    expect(Kind::When);
    exp condition = expression();
    expect(Kind::Then);
    List<typename S::Item> body = items(s);
    typename Branches<S>::Builder branches;
    while (accept(Kind::Elsewhen)) {
      exp c = expression();
      expect(Kind::Then);
      branches.push_back({std::move(c), items(s)});
    }
    expect(Kind::VIRT_End_When);
    return Node{std::move(condition), std::move(body), branches.finish()};
  }

  // "for" indices "loop" items "end for" (EQ_FOR or ALG_FOR).
  template <class Node, class S>
  Node forNode(S s) {
    expect(Kind::For);
    forIterators it = forIndices();
    expect(Kind::Loop);
    List<typename S::Item> body = items(s);
    expect(Kind::VIRT_End_For);
    return Node{std::move(it), std::move(body)};
  }

  // ---- equations ------------------------------------------------------------

  // An equation with its comment, up to the semicolon.
  commented<equation> equationRule() {
    nest();
    equation eq;
    switch (k_) {
      case Kind::If: eq = ifNode<EQ_IF>(Equations{}); break;
      case Kind::For: eq = forNode<EQ_FOR>(Equations{}); break;
      case Kind::Connect: {
        next();
        expect(Kind::LPAR);
        componentRef a = componentReference();
        expect(Kind::COMMA);
        componentRef b = componentReference();
        expect(Kind::RPAR);
        eq = EQ_CONNECT{std::move(a), std::move(b)};
        break;
      }
      case Kind::When: eq = whenNode<EQ_WHEN_E>(Equations{}); break;
      case Kind::Ident:
      case Kind::DOT: {
        componentRef r = componentReference();
        exp lhs;
        if (k_ == Kind::LPAR) {
          functionArgs args = functionCallArgs();
          if (k_ == Kind::SEMI || k_ == Kind::String || k_ == Kind::Annotation) {
            eq = EQ_NORETCALL{std::move(r), std::move(args)};
            break;
          }
          exp call = callPrimary(r, args);
          lhs = simpleExpression(&call);
        } else {
          exp ref = CREF{std::move(r)};
          lhs = simpleExpression(&ref);
        }
        expect(Kind::EQUAL);
        exp rhs = expression();
        eq = EQ_EQUALS{std::move(lhs), std::move(rhs)};
        break;
      }
      default: {
        if (!simpleStart.has(k_)) fail();
        exp lhs = simpleExpression();
        expect(Kind::EQUAL);
        exp rhs = expression();
        eq = EQ_EQUALS{std::move(lhs), std::move(rhs)};
        break;
      }
    }
    commentOpt c = comment();
    return commented<equation>{std::move(eq), std::move(c)};
  }

  // ---- statements -----------------------------------------------------------

  // A statement with its comment, up to the semicolon.
  commented<algorithm> statementRule() {
    nest();
    algorithm a;
    switch (k_) {
      case Kind::Break:
        next();
        a = ALG_BREAK{};
        break;
      case Kind::Return:
        next();
        a = ALG_RETURN{};
        break;
      case Kind::LPAR: {
        next();
        List<exp> targets = outputExpressionList();
        expect(Kind::RPAR);
        expect(Kind::ASGMNT);
        componentRef r = componentReference();
        functionArgs args = functionCallArgs();
        a = ALG_ASSIGN{TUPLE{std::move(targets)}, CALL{std::move(r), std::move(args)}};
        break;
      }
      default: return interactiveStatement();
    }
    commentOpt c = comment();
    return commented<algorithm>{std::move(a), std::move(c)};
  }

  // The statements that may also stand alone in a script.
  commented<algorithm> interactiveStatement() {
    nest();
    algorithm a;
    switch (k_) {
      case Kind::If: a = ifNode<ALG_IF>(Statements{}); break;
      case Kind::For: a = forNode<ALG_FOR>(Statements{}); break;
      case Kind::While: {
        next();
        exp condition = expression();
        expect(Kind::Loop);
        List<algorithmItem> body = items(Statements{});
        expect(Kind::VIRT_End_While);
        a = ALG_WHILE{std::move(condition), std::move(body)};
        break;
      }
      case Kind::When: a = whenNode<ALG_WHEN_A>(Statements{}); break;
      case Kind::Ident:
      case Kind::DOT: {
        componentRef r = componentReference();
        if (accept(Kind::ASGMNT)) {
          exp value = expression();
          a = ALG_ASSIGN{CREF{std::move(r)}, std::move(value)};
        } else {
          functionArgs args = functionCallArgs();
          a = ALG_NORETCALL{std::move(r), std::move(args)};
        }
        break;
      }
      default: fail();
    }
    commentOpt c = comment();
    return commented<algorithm>{std::move(a), std::move(c)};
  }

  // ---- expressions ----------------------------------------------------------

  exp expression() {
    nest();
    if (k_ != Kind::If) return simpleExpression();
    next();
    exp condition = expression();
    expect(Kind::Then);
    exp then = expression();
    List<expBranch>::Builder branches;
    while (accept(Kind::Elseif)) {
      exp c = expression();
      expect(Kind::Then);
      branches.push_back(expBranch{std::move(c), expression()});
    }
    expect(Kind::Else);
    exp otherwise = expression();
    return IFEXP{std::move(condition), std::move(then), std::move(otherwise), branches.finish()};
  }

  // The levels below take the expression's first primary when it was read
  // already (a call equation turned out to be the left side of an equation).
  exp simpleExpression(exp* first = nullptr) {
    exp a = logicalExpression(first);
    if (!accept(Kind::COLON)) return a;
    exp b = logicalExpression();
    if (!accept(Kind::COLON)) return RANGE{std::move(a), std::nullopt, std::move(b)};
    exp c = logicalExpression();
    return RANGE{std::move(a), std::move(b), std::move(c)};
  }

  exp logicalExpression(exp* first = nullptr) {
    exp a = logicalTerm(first);
    while (accept(Kind::Or)) a = LBINARY{std::move(a), operator_::OR, logicalTerm()};
    return a;
  }

  exp logicalTerm(exp* first = nullptr) {
    exp a = logicalFactor(first);
    while (accept(Kind::And)) a = LBINARY{std::move(a), operator_::AND, logicalFactor()};
    return a;
  }

  exp logicalFactor(exp* first = nullptr) {
    if (!first && accept(Kind::Not)) return LUNARY{operator_::NOT, relation()};
    return relation(first);
  }

  exp relation(exp* first = nullptr) {
    exp a = arithmetic(first);
    operator_ op;
    switch (k_) {
      case Kind::LT: op = operator_::LESS; break;
      case Kind::LEQ: op = operator_::LESSEQ; break;
      case Kind::GT: op = operator_::GREATER; break;
      case Kind::GE: op = operator_::GREATEREQ; break;
      case Kind::EQ: op = operator_::EQUAL; break;
      case Kind::NE: op = operator_::NEQUAL; break;
      default: return a;
    }
    next();
    return RELATION{std::move(a), op, arithmetic()};
  }

  exp arithmetic(exp* first = nullptr) {
    exp a;
    if (first) {
      a = term(first);
    } else {
      switch (k_) {
        case Kind::PLUS:
          next();
          a = UNARY{operator_::UPLUS, term()};
          break;
        case Kind::MINUS:
          next();
          a = UNARY{operator_::UMINUS, term()};
          break;
        case Kind::ELTPLUS:
          next();
          a = UNARY{operator_::UPLUS_EW, term()};
          break;
        case Kind::ELTMINUS:
          next();
          a = UNARY{operator_::UMINUS_EW, term()};
          break;
        default: a = term(); break;
      }
    }
    for (;;) {
      operator_ op;
      switch (k_) {
        case Kind::PLUS: op = operator_::ADD; break;
        case Kind::MINUS: op = operator_::SUB; break;
        case Kind::ELTPLUS: op = operator_::ADD_EW; break;
        case Kind::ELTMINUS: op = operator_::SUB_EW; break;
        default: return a;
      }
      next();
      a = BINARY{std::move(a), op, term()};
    }
  }

  exp term(exp* first = nullptr) {
    exp a = factor(first);
    for (;;) {
      operator_ op;
      switch (k_) {
        case Kind::STAR: op = operator_::MUL; break;
        case Kind::DIV: op = operator_::DIV; break;
        case Kind::ELTMUL: op = operator_::MUL_EW; break;
        case Kind::ELTDIV: op = operator_::DIV_EW; break;
        default: return a;
      }
      next();
      a = BINARY{std::move(a), op, factor()};
    }
  }

  // A primary and at most one power of another.
  exp factor(exp* first = nullptr) {
    exp a = first ? std::move(*first) : primary();
    if (k_ != Kind::EXP && k_ != Kind::ELTEXP) return a;
    const operator_ op = k_ == Kind::EXP ? operator_::POW : operator_::POW_EW;
    next();
    exp b = primary();
    if (k_ == Kind::EXP || k_ == Kind::ELTEXP) fail();  // non-associative
    return BINARY{std::move(a), op, std::move(b)};
  }

  exp primary() {
    switch (k_) {
      case Kind::False: next(); return boolean(false);
      case Kind::True: next(); return boolean(true);
      case Kind::Unknown: next(); return TERNARY_UNKNOWN{};
      case Kind::End: next(); return END{};
      case Kind::Int: {
        const std::int64_t v = intLiteral(t_->text, s_);
        next();
        return integer(v);
      }
      case Kind::Float: return REAL{text()};
      case Kind::String: return STRING{text()};
      case Kind::Der: next(); return CALL{derName(), functionCallArgs()};
      case Kind::VIRT_Initial: next(); return CALL{initialName(), functionCallArgs()};
      case Kind::Pure: next(); return CALL{pureName(), functionCallArgs()};
      case Kind::Ident:
      case Kind::DOT: {
        componentRef r = componentReference();
        if (k_ != Kind::LPAR) return CREF{std::move(r)};
        functionArgs args = functionCallArgs();
        return callPrimary(r, args);
      }
      case Kind::LPAR: {
        next();
        List<exp> l = outputExpressionList();
        expect(Kind::RPAR);
        if (l.tail().empty()) return l.head();
        return TUPLE{std::move(l)};
      }
      case Kind::LBRACK: {
        next();
        List<List<exp>>::Builder rows;
        for (;;) {
          rows.push_back(expressionList());
          if (!accept(Kind::SEMI)) break;
        }
        expect(Kind::RBRACK);
        return MATRIX{rows.finish()};
      }
      case Kind::LBRACE: {
        next();
        exp a = arrayArguments();
        expect(Kind::RBRACE);
        return a;
      }
      default: fail();
    }
  }

  // Expressions separated by commas, any of them left out (a wildcard).
  List<exp> outputExpressionList() {
    List<exp>::Builder b;
    for (;;) {
      if (k_ == Kind::COMMA || k_ == Kind::RPAR)
        b.push_back(CREF{WILD{}});
      else
        b.push_back(expression());
      if (!accept(Kind::COMMA)) return b.finish();
    }
  }

  List<exp> expressionList() {
    List<exp>::Builder b;
    for (;;) {
      b.push_back(expression());
      if (!accept(Kind::COMMA)) return b.finish();
    }
  }

  exp arrayArguments() {
    const bool partial = k_ == Kind::Function;
    exp first = functionArgument();
    if (!partial && accept(Kind::For))
      return CALL{arrayName(), FOR_ITER_FARG{std::move(first), reductionIterType::COMBINE, forIndices()}};
    List<exp>::Builder b;
    b.push_back(std::move(first));
    while (accept(Kind::COMMA)) b.push_back(functionArgument());
    return ARRAY{b.finish()};
  }

  functionArgs functionCallArgs() {
    expect(Kind::LPAR);
    if (accept(Kind::RPAR)) return FUNCTIONARGS{{List<exp>(), List<namedArg>()}};
    functionArgs a = functionArguments();
    expect(Kind::RPAR);
    return a;
  }

  functionArgs functionArguments() {
    if (k_ == Kind::Ident && peek() == Kind::EQUAL) return FUNCTIONARGS{{List<exp>(), namedArguments()}};
    const bool partial = k_ == Kind::Function;
    exp first = functionArgument();
    if (!partial && accept(Kind::For)) return FOR_ITER_FARG{std::move(first), reductionIterType::COMBINE, forIndices()};
    List<exp>::Builder positional;
    positional.push_back(std::move(first));
    List<namedArg> named;
    while (accept(Kind::COMMA)) {
      if (k_ == Kind::Ident && peek() == Kind::EQUAL) {
        named = namedArguments();
        break;
      }
      positional.push_back(functionArgument());
    }
    return FUNCTIONARGS{{positional.finish(), std::move(named)}};
  }

  exp functionArgument() {
    if (!accept(Kind::Function)) return expression();
    nest();  // partial applications nest without an expression between them
    path n = name();
    expect(Kind::LPAR);
    List<namedArg> named;
    if (k_ != Kind::RPAR) named = namedArguments();
    expect(Kind::RPAR);
    return PARTEVALFUNCTION{path_to_cref(n), FUNCTIONARGS{{List<exp>(), std::move(named)}}};
  }

  List<namedArg> namedArguments() {
    List<namedArg>::Builder b;
    for (;;) {
      std::string id = ident();
      expect(Kind::EQUAL);
      b.push_back(namedArg{std::move(id), functionArgument()});
      if (!accept(Kind::COMMA)) return b.finish();
    }
  }

  forIterators forIndices() {
    List<forIterator>::Builder b;
    for (;;) {
      std::string id = ident();
      std::optional<exp> range;
      if (accept(Kind::In)) range = expression();
      b.push_back(forIterator{std::move(id), std::nullopt, std::move(range)});
      if (!accept(Kind::COMMA)) return b.finish();
    }
  }

  lexer_handle& h_;
  const token* t_;   // the current token (valid until the next one is read)
  Kind k_;           // its kind
  Pos::position s_;  // its start
  // Its (stretched) end, and where the text read before it ends.
  Pos::position ends_[2];
  unsigned current_ = 0;
  std::uintptr_t stackTop_;
};

// Only what the parser declines and the syntax errors of the lexer and the
// shared grammar actions go back to the generated parser, which reports
// them; any other failure propagates as it would from the generated parser.
template <class R, class F>
std::optional<R> attempt(lexer_handle& h, F f) {
  try {
    Parser p(h, QOR_STACK_HERE());
    return f(p);
  } catch (const NotTaken&) {
  } catch (const ParserError::Error&) {
  } catch (const ParserError::Point&) {}
  return std::nullopt;
}

}  // namespace

std::optional<Absyn::program> parse(lexer_handle& h) {
  return attempt<program>(h, [](Parser& p) {
    return p.storedDefinition();  // reads up to the end of the text
  });
}

std::optional<List<Absyn::algorithmItem>> parse_stmt(lexer_handle& h) {
  return attempt<List<algorithmItem>>(h, [](Parser& p) { return p.interactiveStatements(); });
}

std::optional<Absyn::exp> parse_exp(lexer_handle& h) {
  return attempt<exp>(h, [](Parser& p) { return p.wholeExpression(); });
}

std::optional<Absyn::element> parse_element(lexer_handle& h) {
  return attempt<element>(h, [](Parser& p) { return p.wholeElement(); });
}

std::optional<Absyn::equationItem> parse_equation(lexer_handle& h) {
  return attempt<equationItem>(h, [](Parser& p) { return p.wholeEquation(); });
}

std::optional<Absyn::modification> parse_modification(lexer_handle& h) {
  return attempt<modification>(h, [](Parser& p) { return p.wholeModification(); });
}

std::optional<Absyn::path> parse_path(lexer_handle& h) {
  return attempt<path>(h, [](Parser& p) { return p.wholePath(); });
}

}  // namespace ModelicaParserDirect
