#pragma once
// Support of the grammar's semantic actions: source spans, names and
// references, end-name and operator checks, unit definitions, prefix orders,
// annotation merges, and the parser's own intermediate values.

#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "Front/Absyn.h"
#include "Parser/LexTokenBase.h"
#include "Parser/Pos.h"
#include "Util/List.h"

namespace ModelicaParser_all {

// The span of a grammar symbol: its start and (stretched) end position.
struct span {
  Pos::position begin;
  Pos::position end;
};

using commentOpt = std::optional<Absyn::comment>;

// The value of a merged "end" and name: the name, where it starts and where it stops.
struct endName {
  std::string text;
  Pos::position start;
  Pos::position stop;
};
using annotationOpt = std::optional<Absyn::annotation>;

// A construct with its optional comment.
template <class T>
struct commented {
  T value;
  commentOpt comment;
};

// An operator tail: the (operator, operand) pairs in source order.
using tail = List<std::pair<Absyn::operator_, Absyn::exp>>;

enum class classPrefix { ENCAPSULATED, PARTIAL };
enum class elementPrefix { REDECLARE, FINAL, INNER, OUTER, REPLACEABLE };
struct componentPrefix {
  enum Kind { BALANCE, VARIABILITY, DIRECTION } kind;
  Absyn::flowStream flowStream = Absyn::flowStream::NOT_FLOW_STREAM;
  Absyn::variability variability = Absyn::variability::VAR;
  Absyn::direction direction = Absyn::direction::BIDIR;
};

struct classPrefixes {
  bool partial = false;
  bool encapsulated = false;
  Absyn::restriction restriction;
};

struct elementPrefixFlags {
  bool redeclare = false, final = false, inner = false, outer = false, replaceable = false;
};

// A constraining clause waiting for its comment: its EXTENDS spec and span.
struct constraintBuilder {
  Absyn::elementSpec spec;
  span where;
};
struct locatedConstraint {
  Absyn::constrainClass clause;
  span where;
};

struct replaceableValue {
  bool replaceable = false;
  Absyn::elementSpec spec;
  std::optional<constraintBuilder> builder;
};

struct importMaker {
  enum Kind { QUAL, UNQUAL, GROUP } kind = QUAL;
  List<std::string> names;
};

// An item of an element list, equation section or algorithm section: an
// element/equation/statement (left) or an annotation clause (right).
template <class T>
struct sectionItem {
  bool left = true;
  T item;
  Absyn::annotation ann;
};

struct externalCall {
  std::optional<Absyn::componentRef> output;
  std::string funcName;
  List<Absyn::exp> args;
  Absyn::info info;
};

using classPartPair = std::pair<Absyn::classPart, annotationOpt>;
using classSpec = std::pair<std::string, Absyn::classDef>;
using elementBody = std::pair<Absyn::elementSpec, std::optional<locatedConstraint>>;
using elementMod = std::tuple<Absyn::path, std::optional<Absyn::modification>, std::optional<std::string>>;
using equationBody = std::pair<List<Absyn::equationItem>, annotationOpt>;
using algorithmBody = std::pair<List<Absyn::algorithmItem>, annotationOpt>;
using expBranch = std::pair<Absyn::exp, Absyn::exp>;
using equationBranch = std::pair<Absyn::exp, List<Absyn::equationItem>>;
using algorithmBranch = std::pair<Absyn::exp, List<Absyn::algorithmItem>>;
using importName = std::pair<Absyn::path, importMaker>;
using operatorExp = std::pair<Absyn::operator_, Absyn::exp>;
using compositionValue = std::pair<List<Absyn::classPart>, annotationOpt>;

// ---- support functions ------------------------------------------------------

Absyn::componentRef fold_component_ref(const Absyn::componentRef& part, const Absyn::componentRef& rest);
Absyn::path fold_path(const Absyn::path& part, const Absyn::path& rest);
std::int64_t pos_line(const Pos::position& p);
std::int64_t pos_column(const Pos::position& p);
const std::string& pos_file(const Pos::position& p);
Absyn::info make_info(const Pos::position& start, const Pos::position& end);
inline Absyn::info make_info(const span& s) { return make_info(s.begin, s.end); }
Absyn::componentRef path_to_cref(const Absyn::path& p);
// Fails (ParserError::Error) when the names differ; the region runs from the
// opening name's start to the closing name's start.
void check_end(const std::string& open, const Pos::position& openStart, const std::string& close,
               const Pos::position& closeStart);
Absyn::elementSpec setClassDefFinalAndReplaceable(const Absyn::elementSpec& spec, bool final, bool replaceable);
Absyn::elementSpec setClassDefReplaceable(const Absyn::elementSpec& spec, bool replaceable);
bool isReplaceble(const Absyn::elementSpec& spec);
// A "defineunit" declaration becomes DEFINEUNIT; a malformed argument is a
// located syntax error (ParserError::Error) at the element's span.
Absyn::element tryMakeDEFINEUNIT(const Absyn::element& e, const span& where);
std::string string_of_componentPrefix(const componentPrefix& p);
std::string string_of_classPrefix(classPrefix p);
std::string string_of_elementPrefix(elementPrefix p);
int componentPrefixDeclarationOrder(const componentPrefix& a, const componentPrefix& b);
int classPrefixDeclarationOrder(classPrefix a, classPrefix b);
int elementPrefixDeclarationOrder(elementPrefix a, elementPrefix b);
std::string prefixAlternativesStr(const componentPrefix& p);
std::string prefixAlternativesStr(classPrefix p);
std::string prefixAlternativesStr(elementPrefix p);
// The order checks of a prefix list (two or more prefixes); S and E bound the region.
void checkClassPrefixes(const List<classPrefix>& l, const Pos::position& s, const Pos::position& e);
void checkElementPrefixes(const List<elementPrefix>& l, const Pos::position& s, const Pos::position& e);
void checkComponentPrefixes(const List<componentPrefix>& l, const Pos::position& s, const Pos::position& e);
Absyn::elementAttributes foldComponentPrefixes(const List<componentPrefix>& l);
// The constraining clause of an element; fails without the replaceable prefix.
Absyn::constrainClass checkConstraint(const elementPrefixFlags& f, const locatedConstraint& c);
// At most one power operator per factor.
Absyn::exp apply_fold_nonassoc(const Absyn::exp& first, const tail& t, const span& where);
Absyn::exp foldBinary(Absyn::exp first, const tail& t);
Absyn::exp foldLogical(Absyn::exp first, const tail& t);
annotationOpt mergeAnnotationList(const List<annotationOpt>& l);
std::pair<List<Absyn::componentItem>, commentOpt> getCommentOfLast(const List<Absyn::componentItem>& items);
// The optional comment of a production with an optional string comment and annotation.
commentOpt makeComment(const std::optional<List<std::string>>& strings, const annotationOpt& ann);
std::string joinStrings(const List<std::string>& strings);
// The value of an integer literal starting at `start`; fails
// (ParserError::Point) from 2^63 on.
std::int64_t intLiteral(const std::string& text, const Pos::position& start);
// The operand of a call primary: a quoted-code node or a CALL.
Absyn::exp callPrimary(const Absyn::componentRef& r, const Absyn::functionArgs& a);


// ---- building blocks of the larger rules ---------------------------------------

// The Modelica 3.4 warnings of a short class definition's type prefix.
void baseWarnings(const Absyn::elementAttributes& a, const span& where);
// The class parts and class annotation of a composition; begin and end bound
// the leading element list (an empty span when there is none).
compositionValue buildComposition(std::optional<List<sectionItem<Absyn::element>>> elements,
                                  const Pos::position& begin, const Pos::position& end,
                                  const List<classPartPair>& parts, std::optional<compositionValue> external);
// Element items in source order and the annotations merged latest first.
std::pair<List<Absyn::elementItem>, annotationOpt> elements(const List<sectionItem<Absyn::element>>& l);
// Items and annotations of a section, both in source order.
std::pair<List<Absyn::equationItem>, annotationOpt> split(const List<sectionItem<Absyn::equationItem>>& l);
std::pair<List<Absyn::algorithmItem>, annotationOpt> split(const List<sectionItem<Absyn::algorithmItem>>& l);
Absyn::element buildElement(const elementPrefixFlags& f, const elementBody& body, const Pos::position& begin,
                       const Pos::position& end);
// A component clause with a constraining clause: the last component's comment moves to the clause.
elementBody moveComment(const Absyn::elementSpec& spec, std::optional<locatedConstraint> c);
Absyn::import makeImport(const importName& n, bool fullyQualified);
// The class of a short class definition inside a modification.
Absyn::elementSpec shortClass(const classPrefixes& p, const std::string& name, const Absyn::classDef& body,
                              const span& prefixes, const span& whole);

}  // namespace ModelicaParser_all
