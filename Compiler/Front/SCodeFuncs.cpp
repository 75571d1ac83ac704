#include "Front/SCodeFuncs.h"

#include <atomic>
#include <vector>

#include "Back/Error.h"
#include "Back/ErrorUtil.h"
#include "Util/AbsynCompare.h"
#include "Util/Failure.h"

namespace SCodeFuncs {

namespace sCode {

namespace {

constexpr const char* kModule = "Compiler/Front/SCodeFuncs";

const Absyn::info& emptyInfo() {
  static const Absyn::info i{};
  return i;
}

// The class body's elements of PARTS and CLASS_EXTENDS definitions.
const List<element>* bodyElements(const element& e) {
  const SCode::CLASS* c = e.get<SCode::CLASS>();
  if (!c) return nullptr;
  if (const SCode::PARTS* p = c->classDef.get<SCode::PARTS>()) return &p->parts.elems;
  if (const SCode::CLASS_EXTENDS* ce = c->classDef.get<SCode::CLASS_EXTENDS>()) return &ce->parts.elems;
  return nullptr;
}

std::optional<element> classNamedIn(const List<element>& elts, const std::string& name) {
  for (const element& e : elts)
    if (const SCode::CLASS* c = e.get<SCode::CLASS>())
      if (c->name == name) return e;
  return std::nullopt;
}

}  // namespace

// ---- Boolean views --------------------------------------------------------------------

bool redeclareBool(SCode::redeclare r) { return r == SCode::redeclare::REDECLARE; }
bool boolRedeclare(SCode::redeclare r) { return redeclareBool(r); }
bool finalBool(SCode::final f) { return f == SCode::final::FINAL; }
bool boolFinal(SCode::final f) { return finalBool(f); }
bool partialBool(SCode::partial p) { return p == SCode::partial::PARTIAL; }
bool boolPartial(SCode::partial p) { return partialBool(p); }
bool boolEncapsulated(SCode::encapsulated e) { return e == SCode::encapsulated::ENCAPSULATED; }
bool replaceableBool(const SCode::replaceable& r) { return r.is<SCode::REPLACEABLE>(); }
bool flowBool(SCode::connectorType c) { return c == SCode::connectorType::FLOW; }
bool streamBool(SCode::connectorType c) { return c == SCode::connectorType::STREAM; }
bool potentialBool(SCode::connectorType c) { return c == SCode::connectorType::POTENTIAL; }
bool isConstant(Absyn::variability v) { return v == Absyn::variability::CONST; }
bool isParameterOrConst(Absyn::variability v) {
  return v == Absyn::variability::PARAM || v == Absyn::variability::CONST;
}
bool isInitial(SCode::initial i) { return i == SCode::initial::INITIAL; }

// ---- restrictions ---------------------------------------------------------------------

bool isFunctionRestriction(const SCode::restriction& r) { return r.is<SCode::R_FUNCTION>(); }

bool isFunctionOrExtFunctionRestriction(const SCode::restriction& r) {
  const SCode::R_FUNCTION* f = r.get<SCode::R_FUNCTION>();
  return f && (f->functionKind.is<SCode::FR_NORMAL_FUNCTION>() || f->functionKind.is<SCode::FR_EXTERNAL_FUNCTION>());
}

bool isExternalFunctionRestriction(const SCode::functionRestriction& fr) {
  return fr.is<SCode::FR_EXTERNAL_FUNCTION>();
}

bool isImpureFunctionRestriction(const SCode::functionRestriction& fr) {
  if (const auto* n = fr.get<SCode::FR_NORMAL_FUNCTION>()) return n->impure;
  if (const auto* x = fr.get<SCode::FR_EXTERNAL_FUNCTION>()) return x->impure;
  return false;
}

bool isRestrictionImpure(const SCode::restriction& r) {
  const SCode::R_FUNCTION* f = r.get<SCode::R_FUNCTION>();
  if (!f)
    failLocated(kModule, "sCode__isRestrictionImpure", 1441, "SCodeFuncs.sCode__isRestrictionImpure: invalid input\n");
  return isImpureFunctionRestriction(f->functionKind);
}

bool isConnector(const SCode::restriction& r) { return r.is<SCode::R_CONNECTOR>(); }

// ---- element predicates ---------------------------------------------------------------

bool isFunction(const element& e) {
  const SCode::CLASS* c = e.get<SCode::CLASS>();
  return c && c->restriction.is<SCode::R_FUNCTION>();
}

bool isRecord(const element& e) {
  const SCode::CLASS* c = e.get<SCode::CLASS>();
  return c && c->restriction.is<SCode::R_RECORD>();
}

bool isOperatorRecord(const element& e) {
  const SCode::CLASS* c = e.get<SCode::CLASS>();
  if (!c) return false;
  const SCode::R_RECORD* r = c->restriction.get<SCode::R_RECORD>();
  return r && r->operatorRecord;
}

bool isOperator(const element& e) {
  const SCode::CLASS* c = e.get<SCode::CLASS>();
  if (!c) return false;
  if (c->restriction.is<SCode::R_OPERATOR>()) return true;
  const SCode::R_FUNCTION* f = c->restriction.get<SCode::R_FUNCTION>();
  return f && f->functionKind.is<SCode::FR_OPERATOR_FUNCTION>();
}

bool isClassNamed(const std::string& name, const element& e) {
  const SCode::CLASS* c = e.get<SCode::CLASS>();
  return c && c->name == name;
}

bool isElementRedeclare(const element& e) { return redeclareBool(elementPrefixes(e).redeclare); }

bool isElementReplaceable(const element& e) { return replaceableBool(elementPrefixes(e).replaceable); }

bool classIsExternalObject(const element& e) {
  const SCode::CLASS* c = e.get<SCode::CLASS>();
  if (!c) return false;
  const SCode::PARTS* p = c->classDef.get<SCode::PARTS>();
  return p && isExternalObject(p->parts.elems);
}

// ---- accessors ------------------------------------------------------------------------

std::optional<std::string> elementName(const element& e) {
  if (const SCode::CLASS* c = e.get<SCode::CLASS>()) return c->name;
  if (const SCode::COMPONENT* c = e.get<SCode::COMPONENT>()) return c->name;
  return std::nullopt;
}

std::optional<std::string> className(const element& e) {
  if (const SCode::CLASS* c = e.get<SCode::CLASS>()) return c->name;
  return std::nullopt;
}

std::optional<std::string> componentName(const element& e) {
  if (const SCode::COMPONENT* c = e.get<SCode::COMPONENT>()) return c->name;
  return std::nullopt;
}

std::optional<std::string> getElementName(const element& e) {
  if (const SCode::EXTENDS* ex = e.get<SCode::EXTENDS>()) {
    std::string s;
    Absyn::path p = ex->base_class;
    for (;;) {
      if (const Absyn::FULLYQUALIFIED* fq = p.get<Absyn::FULLYQUALIFIED>()) {
        s += '.';
        p = fq->path;
      } else if (const Absyn::QUALIFIED* q = p.get<Absyn::QUALIFIED>()) {
        s += q->name;
        s += '.';
        p = q->path;
      } else {
        s += p.as<Absyn::IDENT>().name;
        return s;
      }
    }
  }
  return elementName(e);
}

std::pair<std::string, Absyn::info> elementNameInfo(const element& e) {
  if (const SCode::CLASS* c = e.get<SCode::CLASS>()) return {c->name, c->info};
  if (const SCode::COMPONENT* c = e.get<SCode::COMPONENT>()) return {c->name, c->info};
  failLocated(kModule, "sCode__elementNameInfo", 1945, "SCode.elementNameInfo: invalid input\n");
}

Absyn::info elementInfo(const element& e) {
  switch (e.index()) {
    case element::index_of<SCode::IMPORT>: return e.as<SCode::IMPORT>().info;
    case element::index_of<SCode::EXTENDS>: return e.as<SCode::EXTENDS>().info;
    case element::index_of<SCode::CLASS>: return e.as<SCode::CLASS>().info;
    case element::index_of<SCode::COMPONENT>: return e.as<SCode::COMPONENT>().info;
    default: return emptyInfo();
  }
}

const SCode::prefixes& elementPrefixes(const element& e) {
  if (const SCode::CLASS* c = e.get<SCode::CLASS>()) return c->prefixes;
  if (const SCode::COMPONENT* c = e.get<SCode::COMPONENT>()) return c->prefixes;
  failLocated(kModule, "sCode__elementPrefixes", 1075, "SCode.elementPrefixes: invalid input\n");
}

std::optional<SCode::comment> getElementComment(const element& e) {
  if (const SCode::CLASS* c = e.get<SCode::CLASS>()) return c->cmt;
  if (const SCode::COMPONENT* c = e.get<SCode::COMPONENT>()) return c->comment;
  return std::nullopt;
}

std::optional<SCode::restriction> getClassRestriction(const element& e) {
  if (const SCode::CLASS* c = e.get<SCode::CLASS>()) return c->restriction;
  return std::nullopt;
}

std::optional<SCode::partial> getClassPartialPrefix(const element& e) {
  if (const SCode::CLASS* c = e.get<SCode::CLASS>()) return c->partial;
  return std::nullopt;
}

std::optional<Absyn::typeSpec> getComponentTypeSpec(const element& e) {
  if (const SCode::COMPONENT* c = e.get<SCode::COMPONENT>()) return c->typeSpec;
  return std::nullopt;
}

SCode::visibility prefixesVisibility(const SCode::prefixes& p) { return p.visibility; }
SCode::redeclare prefixesRedeclare(const SCode::prefixes& p) { return p.redeclare; }
Absyn::innerOuter prefixesInnerOuter(const SCode::prefixes& p) { return p.innerOuter; }
SCode::replaceable prefixesReplaceable(const SCode::prefixes& p) { return p.replaceable; }
Absyn::variability attrVariability(const SCode::attributes& a) { return a.variability; }

std::optional<SCode::constrainClass> replaceableOptConstraint(const SCode::replaceable& r) {
  if (const SCode::REPLACEABLE* rp = r.get<SCode::REPLACEABLE>()) return rp->constrainClass;
  return std::nullopt;
}

SCode::mod_ getConstrainedByModifiers(const SCode::prefixes& p) {
  if (const SCode::REPLACEABLE* rp = p.replaceable.get<SCode::REPLACEABLE>())
    if (rp->constrainClass) return rp->constrainClass->modifier;
  return SCode::NOMOD{};
}

std::string enumName(const SCode::enum_& e) { return e.literal; }

Absyn::info equationFileInfo(const SCode::equation& eq) {
  return eq.visit([](const auto& c) -> Absyn::info { return c.info; });
}

Absyn::info getStatementInfo(const SCode::statement& s) {
  return s.visit([](const auto& c) -> Absyn::info { return c.info; });
}

Absyn::info getModifierInfo(const SCode::mod_& m) {
  if (const SCode::MOD* md = m.get<SCode::MOD>()) return md->info;
  if (const SCode::REDECL* r = m.get<SCode::REDECL>()) return elementInfo(r->redeclaration.element);
  return emptyInfo();
}

// ---- setters --------------------------------------------------------------------------

element setClassName(const std::string& name, const element& e) {
  const SCode::CLASS* c = e.get<SCode::CLASS>();
  if (!c) failLocated(kModule, "sCode__setClassName", 2026, "SCode.setClassName: invalid input\n");
  if (c->name == name) return e;
  SCode::CLASS copy = *c;
  copy.name = name;
  return copy;
}

element classSetPartial(SCode::partial p, const element& e) {
  const SCode::CLASS* c = e.get<SCode::CLASS>();
  if (!c) failLocated(kModule, "sCode__classSetPartial", 1336, "SCode.classSetPartial: invalid input\n");
  SCode::CLASS copy = *c;
  copy.partial = p;
  return copy;
}

element setClassPartialPrefix(SCode::partial p, const element& e) {
  const SCode::CLASS* c = e.get<SCode::CLASS>();
  if (!c) failLocated(kModule, "sCode__setClassPartialPrefix", 410, "SCode.setClassPartialPrefix: invalid input\n");
  if (c->partial == p) return e;
  SCode::CLASS copy = *c;
  copy.partial = p;
  return copy;
}

element setComponentName(const element& e, const std::string& name) {
  const SCode::COMPONENT* c = e.get<SCode::COMPONENT>();
  if (!c) throw Error::ErrorMessage(ErrorZo::MSG_15104, {"SCodeFuncs.sCode__setComponentName", "Expected COMPONENT."});
  SCode::COMPONENT copy = *c;
  copy.name = name;
  return copy;
}

std::optional<element> setComponentMod(const element& e, const SCode::mod_& m) {
  const SCode::COMPONENT* c = e.get<SCode::COMPONENT>();
  if (!c) return std::nullopt;
  SCode::COMPONENT copy = *c;
  copy.modifications = m;
  return element(std::move(copy));
}

std::optional<element> setElementClassDefinition(const SCode::classDef& cd, const element& e) {
  const SCode::CLASS* c = e.get<SCode::CLASS>();
  if (!c) return std::nullopt;
  SCode::CLASS copy = *c;
  copy.classDef = cd;
  return element(std::move(copy));
}

SCode::prefixes prefixesSetInnerOuter(const SCode::prefixes& p, Absyn::innerOuter io) {
  SCode::prefixes copy = p;
  copy.innerOuter = io;
  return copy;
}

SCode::attributes setAttributesDirection(const SCode::attributes& a, Absyn::direction d) {
  SCode::attributes copy = a;
  copy.direction = d;
  return copy;
}

SCode::attributes removeAttributeDimensions(const SCode::attributes& a) {
  SCode::attributes copy = a;
  copy.arrayDims = Absyn::arrayDim();
  return copy;
}

element makeElementProtected(const element& e) {
  if (const SCode::COMPONENT* c = e.get<SCode::COMPONENT>()) {
    if (c->prefixes.visibility == SCode::visibility::PROTECTED) return e;
    SCode::COMPONENT copy = *c;
    copy.prefixes.visibility = SCode::visibility::PROTECTED;
    return copy;
  }
  if (const SCode::EXTENDS* x = e.get<SCode::EXTENDS>()) {
    if (x->visibility == SCode::visibility::PROTECTED) return e;
    SCode::EXTENDS copy = *x;
    copy.visibility = SCode::visibility::PROTECTED;
    return copy;
  }
  return e;
}

std::optional<SCode::classDef> addElementToCompositeClassDef(const element& e, const SCode::classDef& cd) {
  const SCode::PARTS* p = cd.get<SCode::PARTS>();
  if (!p) return std::nullopt;
  SCode::parts parts = p->parts;
  parts.elems = cons(e, parts.elems);
  return SCode::classDef(SCode::PARTS{std::move(parts)});
}

std::optional<element> addElementToClass(const element& e, const element& cls) {
  const SCode::CLASS* c = cls.get<SCode::CLASS>();
  if (!c) return std::nullopt;
  std::optional<SCode::classDef> cd = addElementToCompositeClassDef(e, c->classDef);
  if (!cd) return std::nullopt;
  return setElementClassDefinition(*cd, cls);
}

// ---- class bodies ---------------------------------------------------------------------

std::optional<element> getElementNamedFromElts(const std::string& name, const List<element>& elts) {
  for (const element& e : elts) {
    if (const SCode::CLASS* c = e.get<SCode::CLASS>()) {
      if (c->name == name) return e;
    } else if (const SCode::COMPONENT* c = e.get<SCode::COMPONENT>()) {
      if (c->name == name) return e;
    }
  }
  return std::nullopt;
}

std::optional<element> getElementNamed(const std::string& name, const element& e) {
  const List<element>* elts = bodyElements(e);
  if (!elts) return std::nullopt;
  return getElementNamedFromElts(name, *elts);
}

std::optional<std::pair<element, std::string>> filterComponents2(const element& e) {
  if (const SCode::COMPONENT* c = e.get<SCode::COMPONENT>()) return std::make_pair(e, c->name);
  return std::nullopt;
}

std::optional<std::pair<List<element>, List<std::string>>> filterComponents(const List<element>& elts) {
  List<element>::Builder comps;
  List<std::string>::Builder names;
  for (const element& e : elts) {
    std::optional<std::pair<element, std::string>> c = filterComponents2(e);
    if (!c) return std::nullopt;
    comps.push_back(c->first);
    names.push_back(c->second);
  }
  return std::make_pair(comps.finish(), names.finish());
}

std::optional<std::pair<List<element>, List<std::string>>> getClassComponents(const element& e) {
  const List<element>* elts = bodyElements(e);
  if (!elts) return std::nullopt;
  return filterComponents(*elts);
}

List<std::string> componentNamesFromElts(const List<element>& elts) {
  List<std::string>::Builder names;
  for (const element& e : elts)
    if (const SCode::COMPONENT* c = e.get<SCode::COMPONENT>()) names.push_back(c->name);
  return names.finish();
}

List<std::string> componentNames(const element& e) {
  const List<element>* elts = bodyElements(e);
  if (!elts) return List<std::string>();
  return componentNamesFromElts(*elts);
}

// ---- external objects -----------------------------------------------------------------

bool hasExternalObjectConstructor(const List<element>& elts) { return classNamedIn(elts, "constructor").has_value(); }

bool hasExternalObjectDestructor(const List<element>& elts) { return classNamedIn(elts, "destructor").has_value(); }

std::optional<element> getExternalObjectConstructor(const List<element>& elts) {
  return classNamedIn(elts, "constructor");
}

std::optional<element> getExternalObjectDestructor(const List<element>& elts) {
  return classNamedIn(elts, "destructor");
}

bool hasExtendsOfExternalObject(const List<element>& elts) {
  for (const element& e : elts) {
    const SCode::EXTENDS* x = e.get<SCode::EXTENDS>();
    if (!x) continue;
    const Absyn::path* p = &x->base_class;
    if (const Absyn::FULLYQUALIFIED* fq = p->get<Absyn::FULLYQUALIFIED>()) p = &fq->path;
    if (const Absyn::IDENT* id = p->get<Absyn::IDENT>())
      if (id->name == "ExternalObject") return true;
  }
  return false;
}

bool isExternalObject(const List<element>& elts) {
  return elts.size() == 3 && hasExtendsOfExternalObject(elts) && hasExternalObjectDestructor(elts) &&
         hasExternalObjectConstructor(elts);
}

// ---- named Boolean annotations --------------------------------------------------------

bool hasBooleanNamedAnnotation2(const std::string& name, const SCode::subMod& sub) {
  const SCode::MOD* m = sub.mod_.get<SCode::MOD>();
  if (!m || !m->binding) return false;
  const Absyn::BOOL* b = m->binding->get<Absyn::BOOL>();
  return b && b->value && sub.ident == name;
}

bool hasBooleanNamedAnnotation(const SCode::annotation& ann, const std::string& name) {
  const SCode::MOD* m = ann.get<SCode::MOD>();
  if (!m) return false;
  for (const SCode::subMod& s : m->submods)
    if (hasBooleanNamedAnnotation2(name, s)) return true;
  return false;
}

bool hasBooleanNamedAnnotationInClass(const element& e, const std::string& name) {
  const SCode::CLASS* c = e.get<SCode::CLASS>();
  return c && c->cmt.annotation && hasBooleanNamedAnnotation(*c->cmt.annotation, name);
}

bool optCommentHasBooleanNamedAnnotation(const std::optional<SCode::comment>& c, const std::string& name) {
  return c && c->annotation && hasBooleanNamedAnnotation(*c->annotation, name);
}

// ---- enumeration literals -------------------------------------------------------------

bool checkValidEnumLiteral(const std::string& literal, const Absyn::info& info) {
  static const char* const reserved[] = {"quantity", "min", "max", "start", "fixed"};
  for (const char* r : reserved) {
    if (literal == r) {
      ErrorUtil::addSourceMessage(Error::MSG_127, {literal}, info);
      return false;
    }
  }
  return true;
}

std::optional<element> makeEnumType(const Absyn::info& info, const SCode::enum_& literal) {
  if (!checkValidEnumLiteral(literal.literal, info)) return std::nullopt;
  static const Absyn::typeSpec enumType{Absyn::IDENT{"EnumType"}, std::nullopt};
  return element(SCode::COMPONENT{literal.literal, SCode::plainPrefixes, SCode::constantAttributes, enumType,
                                  SCode::NOMOD{}, literal.comment, std::nullopt, info});
}

// ---- equality ------------------------------------------------------------------------

namespace {

template <class T, class Eq>
bool listEqual(const List<T>& a, const List<T>& b, Eq eq) {
  auto i = a.begin(), j = b.begin();
  for (; i != a.end() && j != b.end(); ++i, ++j)
    if (!eq(*i, *j)) return false;
  return i == a.end() && j == b.end();
}

bool expsEqual(const List<Absyn::exp>& a, const List<Absyn::exp>& b) { return listEqual(a, b, AbsynCompare::expEqual); }

bool equationsEqual(const List<SCode::equation>& a, const List<SCode::equation>& b) {
  return listEqual(a, b, equationEqual);
}

bool optExpEqual(const std::optional<Absyn::exp>& a, const std::optional<Absyn::exp>& b) {
  if (a.has_value() != b.has_value()) return false;
  return !a || AbsynCompare::expEqual(*a, *b);
}

bool partsEqual(const SCode::parts& a, const SCode::parts& b) {
  return listEqual(a.elems, b.elems, elementEqual) && equationsEqual(a.eqns, b.eqns) &&
         equationsEqual(a.ieqns, b.ieqns) && listEqual(a.algs, b.algs, algorithmEqual) &&
         listEqual(a.ialgs, b.ialgs, algorithmEqual) && externalDeclEqual(a.ext, b.ext);
}

// Plain structural equality in which source positions take part.
class ComparePositions {
public:
  ComparePositions() : saved_(Absyn::enable_compare_info.exchange(true)) {}
  ~ComparePositions() { Absyn::enable_compare_info = saved_; }

private:
  bool saved_;
};

}  // namespace

bool elementEqual(const element& a, const element& b) {
  if (a.index() != b.index()) return false;
  switch (a.index()) {
    case element::index_of<SCode::IMPORT>:
      return AbsynCompare::importEqual(a.as<SCode::IMPORT>().imp, b.as<SCode::IMPORT>().imp);
    case element::index_of<SCode::EXTENDS>: {
      const auto &x = a.as<SCode::EXTENDS>(), &y = b.as<SCode::EXTENDS>();
      return AbsynCompare::pathEqualIgnoreFQ(x.base_class, y.base_class) && modEqual(x.modifications, y.modifications);
    }
    case element::index_of<SCode::CLASS>: {
      const auto &x = a.as<SCode::CLASS>(), &y = b.as<SCode::CLASS>();
      return x.name == y.name && prefixesEqual(x.prefixes, y.prefixes) && x.encapsulated == y.encapsulated &&
             x.partial == y.partial && restrictionEqual(x.restriction, y.restriction) &&
             classDefEqual(x.classDef, y.classDef);
    }
    case element::index_of<SCode::COMPONENT>: {
      const auto &x = a.as<SCode::COMPONENT>(), &y = b.as<SCode::COMPONENT>();
      bool cond = x.condition.has_value() == y.condition.has_value() &&
                  (!x.condition || Absyn::equal_exp(*x.condition, *y.condition));
      return cond && x.name == y.name && prefixesEqual(x.prefixes, y.prefixes) &&
             attributesEqual(x.attributes, y.attributes) && modEqual(x.modifications, y.modifications) &&
             AbsynCompare::typeSpecEqual(x.typeSpec, y.typeSpec);
    }
    default: {
      const auto &x = a.as<SCode::DEFINEUNIT>(), &y = b.as<SCode::DEFINEUNIT>();
      return x.name == y.name && x.exp == y.exp && x.weight == y.weight;
    }
  }
}

bool classDefEqual(const SCode::classDef& a, const SCode::classDef& b) {
  if (a.index() != b.index()) return false;
  switch (a.index()) {
    case SCode::classDef::index_of<SCode::PARTS>:
      return partsEqual(a.as<SCode::PARTS>().parts, b.as<SCode::PARTS>().parts);
    case SCode::classDef::index_of<SCode::CLASS_EXTENDS>: {
      const auto &x = a.as<SCode::CLASS_EXTENDS>(), &y = b.as<SCode::CLASS_EXTENDS>();
      return partsEqual(x.parts, y.parts) && x.baseName == y.baseName && modEqual(x.modification, y.modification);
    }
    case SCode::classDef::index_of<SCode::DERIVED>: {
      const auto &x = a.as<SCode::DERIVED>(), &y = b.as<SCode::DERIVED>();
      return AbsynCompare::typeSpecEqual(x.typeSpec, y.typeSpec) && modEqual(x.modification, y.modification) &&
             attributesEqual(x.attributes, y.attributes);
    }
    case SCode::classDef::index_of<SCode::ENUMERATION>:
      return listEqual(a.as<SCode::ENUMERATION>().literals, b.as<SCode::ENUMERATION>().literals, enumEqual);
    case SCode::classDef::index_of<SCode::OVERLOAD>:
      return listEqual(a.as<SCode::OVERLOAD>().functionPaths, b.as<SCode::OVERLOAD>().functionPaths,
                       AbsynCompare::pathEqualIgnoreFQ);
    default: {
      const auto &x = a.as<SCode::PDER>(), &y = b.as<SCode::PDER>();
      return listEqual(x.variables, y.variables, [](const std::string& u, const std::string& v) { return u == v; }) &&
             AbsynCompare::pathEqualIgnoreFQ(x.functionPath, y.functionPath);
    }
  }
}

bool externalDeclEqual(const std::optional<SCode::externalDecl>& a, const std::optional<SCode::externalDecl>& b) {
  if (a.has_value() != b.has_value()) return false;
  if (!a) return true;
  if (a->funcName != b->funcName || a->lang != b->lang) return false;
  if (a->output.has_value() != b->output.has_value()) return false;
  if (a->output && !AbsynCompare::crefEqual(*a->output, *b->output)) return false;
  if (!expsEqual(a->args, b->args)) return false;
  if (a->annotation.has_value() != b->annotation.has_value()) return false;
  return !a->annotation || modEqual(*a->annotation, *b->annotation);
}

bool modEqual(const SCode::mod_& a, const SCode::mod_& b) {
  if (a.index() != b.index()) return false;
  if (a.is<SCode::NOMOD>()) return true;
  if (const SCode::REDECL* x = a.get<SCode::REDECL>()) {
    const SCode::REDECL& y = b.as<SCode::REDECL>();
    return x->redeclaration.final == y.redeclaration.final && x->redeclaration.each == y.redeclaration.each &&
           elementEqual(x->redeclaration.element, y.redeclaration.element);
  }
  const auto &x = a.as<SCode::MOD>(), &y = b.as<SCode::MOD>();
  return x.binding.has_value() == y.binding.has_value() && x.final == y.final && x.each == y.each &&
         subModsEqual(x.submods, y.submods) && (!x.binding || AbsynCompare::expEqual(*x.binding, *y.binding));
}

bool subModsEqual(const List<SCode::subMod>& a, const List<SCode::subMod>& b) {
  return listEqual(a, b, [](const SCode::subMod& x, const SCode::subMod& y) {
    return x.ident == y.ident && modEqual(x.mod_, y.mod_);
  });
}

bool prefixesEqual(const SCode::prefixes& a, const SCode::prefixes& b) {
  return a.visibility == b.visibility && a.redeclare == b.redeclare && a.final == b.final &&
         AbsynCompare::innerOuterEqual(a.innerOuter, b.innerOuter) && replaceableEqual(a.replaceable, b.replaceable);
}

bool replaceableEqual(const SCode::replaceable& a, const SCode::replaceable& b) {
  if (a.index() != b.index()) return false;
  const SCode::REPLACEABLE* x = a.get<SCode::REPLACEABLE>();
  if (!x) return true;
  const SCode::REPLACEABLE& y = b.as<SCode::REPLACEABLE>();
  if (x->constrainClass.has_value() != y.constrainClass.has_value()) return false;
  if (!x->constrainClass) return true;
  return AbsynCompare::pathEqualIgnoreFQ(x->constrainClass->path, y.constrainClass->path) &&
         modEqual(x->constrainClass->modifier, y.constrainClass->modifier);
}

bool restrictionEqual(const SCode::restriction& a, const SCode::restriction& b) {
  if (a.index() != b.index()) return false;
  if (const auto* x = a.get<SCode::R_RECORD>()) return x->operatorRecord == b.as<SCode::R_RECORD>().operatorRecord;
  if (const auto* x = a.get<SCode::R_CONNECTOR>()) return x->expandable == b.as<SCode::R_CONNECTOR>().expandable;
  if (const auto* x = a.get<SCode::R_FUNCTION>())
    return funcRestrictionEqual(x->functionKind, b.as<SCode::R_FUNCTION>().functionKind);
  return true;
}

bool funcRestrictionEqual(const SCode::functionRestriction& a, const SCode::functionRestriction& b) {
  if (a.index() != b.index()) return false;
  if (const auto* x = a.get<SCode::FR_NORMAL_FUNCTION>()) return x->impure == b.as<SCode::FR_NORMAL_FUNCTION>().impure;
  if (const auto* x = a.get<SCode::FR_EXTERNAL_FUNCTION>())
    return x->impure == b.as<SCode::FR_EXTERNAL_FUNCTION>().impure;
  return true;
}

bool attributesEqual(const SCode::attributes& a, const SCode::attributes& b) {
  return arrayDimEqual(a.arrayDims, b.arrayDims) && a.connectorType == b.connectorType &&
         variabilityEqual(a.variability, b.variability) && a.direction == b.direction;
}

bool arrayDimEqual(const Absyn::arrayDim& a, const Absyn::arrayDim& b) {
  return listEqual(a, b, [](const Absyn::subscript& x, const Absyn::subscript& y) {
    if (x.index() != y.index()) return false;
    const Absyn::SUBSCRIPT* sx = x.get<Absyn::SUBSCRIPT>();
    return !sx || AbsynCompare::expEqual(sx->subscript, y.as<Absyn::SUBSCRIPT>().subscript);
  });
}

bool variabilityEqual(Absyn::variability a, Absyn::variability b) { return a == b; }
bool eachEqual(SCode::each a, SCode::each b) { return a == b; }
bool finalEqual(SCode::final a, SCode::final b) { return a == b; }

bool connectorTypeEqual(SCode::connectorType a, SCode::connectorType b) {
  return a == b && a != SCode::connectorType::NON_CONNECTOR;
}

bool enumEqual(const SCode::enum_& a, const SCode::enum_& b) { return a.literal == b.literal; }

bool equationEqual(const SCode::equation& a, const SCode::equation& b) { return equationEqual2(a, b); }

bool equationEqual2(const SCode::equation& a, const SCode::equation& b) {
  if (a.index() != b.index()) return false;
  switch (a.index()) {
    case SCode::equation::index_of<SCode::EQ_IF>: {
      const auto &x = a.as<SCode::EQ_IF>(), &y = b.as<SCode::EQ_IF>();
      return equationEqual22(x.thenBranch, y.thenBranch) && equationsEqual(x.elseBranch, y.elseBranch) &&
             expsEqual(x.condition, y.condition);
    }
    case SCode::equation::index_of<SCode::EQ_EQUALS>: {
      const auto &x = a.as<SCode::EQ_EQUALS>(), &y = b.as<SCode::EQ_EQUALS>();
      return AbsynCompare::expEqual(x.lhs, y.lhs) && AbsynCompare::expEqual(x.rhs, y.rhs);
    }
    case SCode::equation::index_of<SCode::EQ_CONNECT>: {
      const auto &x = a.as<SCode::EQ_CONNECT>(), &y = b.as<SCode::EQ_CONNECT>();
      return AbsynCompare::crefEqual(x.connector1, y.connector1) && AbsynCompare::crefEqual(x.connector2, y.connector2);
    }
    case SCode::equation::index_of<SCode::EQ_FOR>: {
      const auto &x = a.as<SCode::EQ_FOR>(), &y = b.as<SCode::EQ_FOR>();
      return x.range.has_value() == y.range.has_value() && equationsEqual(x.equationLst, y.equationLst) &&
             optExpEqual(x.range, y.range) && x.index == y.index;
    }
    case SCode::equation::index_of<SCode::EQ_WHEN>: {
      const auto &x = a.as<SCode::EQ_WHEN>(), &y = b.as<SCode::EQ_WHEN>();
      return equationsEqual(x.equationLst, y.equationLst) && AbsynCompare::expEqual(x.condition, y.condition) &&
             listEqual(x.elseBranches, y.elseBranches, [](const auto& u, const auto& v) {
               return AbsynCompare::expEqual(u.first, v.first) && equationsEqual(u.second, v.second);
             });
    }
    case SCode::equation::index_of<SCode::EQ_ASSERT>: {
      const auto &x = a.as<SCode::EQ_ASSERT>(), &y = b.as<SCode::EQ_ASSERT>();
      return AbsynCompare::expEqual(x.condition, y.condition) && AbsynCompare::expEqual(x.message, y.message) &&
             AbsynCompare::expEqual(x.level, y.level);
    }
    case SCode::equation::index_of<SCode::EQ_TERMINATE>:
      return AbsynCompare::expEqual(a.as<SCode::EQ_TERMINATE>().message, b.as<SCode::EQ_TERMINATE>().message);
    case SCode::equation::index_of<SCode::EQ_REINIT>: {
      const auto &x = a.as<SCode::EQ_REINIT>(), &y = b.as<SCode::EQ_REINIT>();
      return AbsynCompare::expEqual(x.value, y.value) && AbsynCompare::crefEqual(x.state, y.state);
    }
    default: return AbsynCompare::expEqual(a.as<SCode::EQ_NORETCALL>().call, b.as<SCode::EQ_NORETCALL>().call);
  }
}

bool equationEqual22(const List<List<SCode::equation>>& a, const List<List<SCode::equation>>& b) {
  return listEqual(a, b, equationsEqual);
}

bool algorithmEqual(const SCode::algorithmSection& a, const SCode::algorithmSection& b) {
  return listEqual(a, b, algorithmEqual2);
}

bool algorithmEqual2(const SCode::statement& a, const SCode::statement& b) {
  const SCode::ALG_ASSIGN* x = a.get<SCode::ALG_ASSIGN>();
  const SCode::ALG_ASSIGN* y = b.get<SCode::ALG_ASSIGN>();
  if (x && y) {
    const Absyn::CREF* cx = x->target.get<Absyn::CREF>();
    const Absyn::CREF* cy = y->target.get<Absyn::CREF>();
    if (cx && cy)
      return AbsynCompare::crefEqual(cx->componentRef, cy->componentRef) && AbsynCompare::expEqual(x->value, y->value);
    if (x->target.is<Absyn::TUPLE>() && y->target.is<Absyn::TUPLE>())
      return AbsynCompare::expEqual(x->target, y->target) && AbsynCompare::expEqual(x->value, y->value);
  }
  Absyn::algorithm ax = statementToAlgorithmItem(a).as<Absyn::ALGORITHMITEM>().statement;
  Absyn::algorithm ay = statementToAlgorithmItem(b).as<Absyn::ALGORITHMITEM>().statement;
  ComparePositions withPositions;
  return Absyn::equal_algorithm(ax, ay);
}

// ---- merging and propagation -----------------------------------------------------------

SCode::mod_ mergeModifiers(const SCode::mod_& outer, const SCode::mod_& inner) {
  if (outer.is<SCode::NOMOD>()) return inner;
  if (outer.is<SCode::REDECL>()) return outer;
  if (!inner.is<SCode::MOD>()) return outer;
  const auto &o = outer.as<SCode::MOD>(), &i = inner.as<SCode::MOD>();
  return SCode::MOD{o.final, o.each, mergeSubMods(o.submods, i.submods), mergeBindings(o.binding, i.binding), o.info};
}

List<SCode::subMod> mergeSubMods(const List<SCode::subMod>& outer, const List<SCode::subMod>& inner) {
  if (outer.empty()) return inner;
  // Each outer entry displaces the first remaining inner entry of its name.
  std::vector<const SCode::subMod*> rest;
  for (const SCode::subMod& s : inner) rest.push_back(&s);
  List<SCode::subMod>::Builder b;
  for (const SCode::subMod& o : outer) {
    for (auto it = rest.begin(); it != rest.end(); ++it) {
      if ((*it)->ident == o.ident) {
        rest.erase(it);
        break;
      }
    }
    b.push_back(o);
  }
  for (const SCode::subMod* s : rest) b.push_back(*s);
  return b.finish();
}

List<SCode::subMod> removeSub(const SCode::subMod& sub, const List<SCode::subMod>& subs) {
  List<SCode::subMod>::Builder b;
  List<SCode::subMod> cur = subs;
  while (!cur.empty()) {
    if (cur.head().ident == sub.ident) return b.finish(cur.tail());
    b.push_back(cur.head());
    cur = cur.tail();
  }
  return subs;
}

std::optional<Absyn::exp> mergeBindings(const std::optional<Absyn::exp>& outer,
                                        const std::optional<Absyn::exp>& inner) {
  return outer ? outer : inner;
}

SCode::mod_ stripSubmod(const SCode::mod_& m) {
  const SCode::MOD* md = m.get<SCode::MOD>();
  if (!md) return m;
  return SCode::MOD{md->final, md->each, List<SCode::subMod>(), md->binding, md->info};
}

std::optional<SCode::classDef> mergeClassDef(const SCode::classDef& newDef, const SCode::classDef& oldDef,
                                             const SCode::mod_& newConstraint, const SCode::mod_& oldConstraint) {
  const SCode::DERIVED* n = newDef.get<SCode::DERIVED>();
  const SCode::DERIVED* d = oldDef.get<SCode::DERIVED>();
  if (!n || !d) return std::nullopt;
  SCode::mod_ d1 = mergeModifiers(d->modification, oldConstraint);
  SCode::mod_ n1 = mergeModifiers(n->modification, newConstraint);
  SCode::mod_ m = mergeModifiers(n1, d1);
  return SCode::classDef(SCode::DERIVED{n->typeSpec, m, propagateAttributes(d->attributes, n->attributes)});
}

element mergeWithOriginal(const element& newElement, const element& original) {
  if (isFunction(newElement)) return newElement;
  const SCode::CLASS* n = newElement.get<SCode::CLASS>();
  const SCode::CLASS* o = original.get<SCode::CLASS>();
  if (!n || !o) return newElement;
  std::optional<SCode::classDef> cd = mergeClassDef(n->classDef, o->classDef, getConstrainedByModifiers(n->prefixes),
                                                    getConstrainedByModifiers(o->prefixes));
  if (!cd) return newElement;
  return SCode::CLASS{
      n->name, propagatePrefixes(o->prefixes, n->prefixes), n->encapsulated, n->partial, n->restriction, *cd, n->cmt,
      n->info};
}

std::optional<SCode::attributes> mergeAttributes(const SCode::attributes& decl,
                                                 const std::optional<SCode::attributes>& type) {
  if (!type) return decl;
  return SCode::attributes{decl.arrayDims, propagateConnectorType(decl.connectorType, type->connectorType),
                           propagateVariability(decl.variability, type->variability),
                           propagateDirection(decl.direction, type->direction)};
}

SCode::attributes mergeAttributesFromClass(const SCode::attributes& decl, const element& typeClass) {
  if (const SCode::CLASS* c = typeClass.get<SCode::CLASS>())
    if (const SCode::DERIVED* d = c->classDef.get<SCode::DERIVED>()) return *mergeAttributes(decl, d->attributes);
  return decl;
}

Absyn::variability variabilityOr(Absyn::variability a, Absyn::variability b) {
  using V = Absyn::variability;
  for (V v : {V::CONST, V::PARAM, V::DISCRETE})
    if (a == v || b == v) return v;
  return V::VAR;
}

Absyn::arrayDim propagateArrayDimensions(const Absyn::arrayDim& a, const Absyn::arrayDim& b) {
  return b.empty() ? a : b;
}

SCode::connectorType propagateConnectorType(SCode::connectorType a, SCode::connectorType b) {
  return b == SCode::connectorType::POTENTIAL ? a : b;
}

Absyn::variability propagateVariability(Absyn::variability a, Absyn::variability b) {
  return b == Absyn::variability::VAR ? a : b;
}

Absyn::direction propagateDirection(Absyn::direction a, Absyn::direction b) {
  return b == Absyn::direction::BIDIR ? a : b;
}

SCode::attributes propagateAttributes(const SCode::attributes& a, const SCode::attributes& b) {
  return SCode::attributes{
      propagateArrayDimensions(a.arrayDims, b.arrayDims), propagateConnectorType(a.connectorType, b.connectorType),
      propagateVariability(a.variability, b.variability), propagateDirection(a.direction, b.direction)};
}

Absyn::innerOuter propagatePrefixInnerOuter(Absyn::innerOuter a, Absyn::innerOuter b) {
  return b == Absyn::innerOuter::NOT_INNER_OUTER ? a : b;
}

SCode::prefixes propagatePrefixes(const SCode::prefixes& a, const SCode::prefixes& b) {
  SCode::prefixes r = b;
  r.innerOuter = propagatePrefixInnerOuter(a.innerOuter, b.innerOuter);
  return r;
}

// ---- traversal ------------------------------------------------------------------------

namespace detail {

namespace {
template <class T, class F>
List<T> mapList(const List<T>& l, F f) {
  typename List<T>::Builder b;
  for (const T& x : l) b.push_back(f(x));
  return b.finish();
}
}  // namespace

SCode::equation traverseEEquations(const SCode::equation& eq, const EquationVisit& visit) {
  SCode::equation e = visit(eq);
  auto walk = [&](const List<SCode::equation>& l) {
    return mapList(l, [&](const SCode::equation& x) { return traverseEEquations(x, visit); });
  };
  if (const SCode::EQ_IF* i = e.get<SCode::EQ_IF>()) {
    SCode::EQ_IF r = *i;
    r.thenBranch = mapList(i->thenBranch, walk);
    r.elseBranch = walk(i->elseBranch);
    return r;
  }
  if (const SCode::EQ_FOR* f = e.get<SCode::EQ_FOR>()) {
    SCode::EQ_FOR r = *f;
    r.equationLst = walk(f->equationLst);
    return r;
  }
  if (const SCode::EQ_WHEN* w = e.get<SCode::EQ_WHEN>()) {
    SCode::EQ_WHEN r = *w;
    r.equationLst = walk(w->equationLst);
    r.elseBranches = mapList(w->elseBranches, [&](const std::pair<Absyn::exp, List<SCode::equation>>& br) {
      return std::make_pair(br.first, walk(br.second));
    });
    return r;
  }
  return e;
}

SCode::statement traverseStatements(const SCode::statement& st, const StatementVisit& visit) {
  SCode::statement s = visit(st);
  auto walk = [&](const List<SCode::statement>& l) {
    return mapList(l, [&](const SCode::statement& x) { return traverseStatements(x, visit); });
  };
  auto walkBranches = [&](const List<std::pair<Absyn::exp, List<SCode::statement>>>& bs) {
    return mapList(bs, [&](const std::pair<Absyn::exp, List<SCode::statement>>& br) {
      return std::make_pair(br.first, walk(br.second));
    });
  };
  switch (s.index()) {
    case SCode::statement::index_of<SCode::ALG_IF>: {
      SCode::ALG_IF r = s.as<SCode::ALG_IF>();
      r.trueBranch = walk(r.trueBranch);
      r.elseIfBranch = walkBranches(r.elseIfBranch);
      r.elseBranch = walk(r.elseBranch);
      return r;
    }
    case SCode::statement::index_of<SCode::ALG_FOR>: {
      SCode::ALG_FOR r = s.as<SCode::ALG_FOR>();
      r.forBody = walk(r.forBody);
      return r;
    }
    case SCode::statement::index_of<SCode::ALG_WHILE>: {
      SCode::ALG_WHILE r = s.as<SCode::ALG_WHILE>();
      r.body = walk(r.body);
      return r;
    }
    case SCode::statement::index_of<SCode::ALG_WHEN_A>: {
      SCode::ALG_WHEN_A r = s.as<SCode::ALG_WHEN_A>();
      r.branches = walkBranches(r.branches);
      return r;
    }
    default: return s;
  }
}

SCode::equation traverseEEquationExps(const SCode::equation& eq, const ExpVisit& visit) {
  switch (eq.index()) {
    case SCode::equation::index_of<SCode::EQ_IF>: {
      SCode::EQ_IF r = eq.as<SCode::EQ_IF>();
      r.condition = mapList(r.condition, visit);
      return r;
    }
    case SCode::equation::index_of<SCode::EQ_EQUALS>: {
      SCode::EQ_EQUALS r = eq.as<SCode::EQ_EQUALS>();
      r.lhs = visit(r.lhs);
      r.rhs = visit(r.rhs);
      return r;
    }
    case SCode::equation::index_of<SCode::EQ_CONNECT>: {
      SCode::EQ_CONNECT r = eq.as<SCode::EQ_CONNECT>();
      r.connector1 = traverseComponentRefExps(r.connector1, visit);
      r.connector2 = traverseComponentRefExps(r.connector2, visit);
      return r;
    }
    case SCode::equation::index_of<SCode::EQ_FOR>: {
      const SCode::EQ_FOR& f = eq.as<SCode::EQ_FOR>();
      if (!f.range) return eq;
      SCode::EQ_FOR r = f;
      r.range = visit(*f.range);
      return r;
    }
    case SCode::equation::index_of<SCode::EQ_WHEN>: {
      SCode::EQ_WHEN r = eq.as<SCode::EQ_WHEN>();
      r.condition = visit(r.condition);
      r.elseBranches = mapList(r.elseBranches, [&](const std::pair<Absyn::exp, List<SCode::equation>>& br) {
        return std::make_pair(visit(br.first), br.second);
      });
      return r;
    }
    case SCode::equation::index_of<SCode::EQ_ASSERT>: {
      SCode::EQ_ASSERT r = eq.as<SCode::EQ_ASSERT>();
      r.condition = visit(r.condition);
      r.message = visit(r.message);
      r.level = visit(r.level);
      return r;
    }
    case SCode::equation::index_of<SCode::EQ_TERMINATE>: {
      SCode::EQ_TERMINATE r = eq.as<SCode::EQ_TERMINATE>();
      r.message = visit(r.message);
      return r;
    }
    case SCode::equation::index_of<SCode::EQ_REINIT>: {
      SCode::EQ_REINIT r = eq.as<SCode::EQ_REINIT>();
      r.state = traverseComponentRefExps(r.state, visit);
      r.value = visit(r.value);
      return r;
    }
    default: {
      SCode::EQ_NORETCALL r = eq.as<SCode::EQ_NORETCALL>();
      r.call = visit(r.call);
      return r;
    }
  }
}

SCode::statement traverseStatementExps(const SCode::statement& st, const ExpVisit& visit) {
  switch (st.index()) {
    case SCode::statement::index_of<SCode::ALG_ASSIGN>: {
      SCode::ALG_ASSIGN r = st.as<SCode::ALG_ASSIGN>();
      r.target = visit(r.target);
      r.value = visit(r.value);
      return r;
    }
    case SCode::statement::index_of<SCode::ALG_IF>: {
      SCode::ALG_IF r = st.as<SCode::ALG_IF>();
      r.boolExpr = visit(r.boolExpr);
      r.elseIfBranch = mapList(r.elseIfBranch, [&](const std::pair<Absyn::exp, List<SCode::statement>>& br) {
        return std::make_pair(visit(br.first), br.second);
      });
      return r;
    }
    case SCode::statement::index_of<SCode::ALG_FOR>: {
      const SCode::ALG_FOR& f = st.as<SCode::ALG_FOR>();
      if (!f.range) return st;
      SCode::ALG_FOR r = f;
      r.range = visit(*f.range);
      return r;
    }
    case SCode::statement::index_of<SCode::ALG_WHILE>: {
      SCode::ALG_WHILE r = st.as<SCode::ALG_WHILE>();
      r.condition = visit(r.condition);
      return r;
    }
    case SCode::statement::index_of<SCode::ALG_WHEN_A>: {
      SCode::ALG_WHEN_A r = st.as<SCode::ALG_WHEN_A>();
      r.branches = mapList(r.branches, [&](const std::pair<Absyn::exp, List<SCode::statement>>& br) {
        return std::make_pair(visit(br.first), br.second);
      });
      return r;
    }
    case SCode::statement::index_of<SCode::ALG_NORETCALL>: {
      SCode::ALG_NORETCALL r = st.as<SCode::ALG_NORETCALL>();
      r.call = visit(r.call);
      return r;
    }
    default: return st;
  }
}

Absyn::componentRef traverseComponentRefExps(const Absyn::componentRef& cr, const ExpVisit& visit) {
  auto subs = [&](const List<Absyn::subscript>& l) {
    return mapList(l, [&](const Absyn::subscript& s) { return traverseSubscriptExps(s, visit); });
  };
  switch (cr.index()) {
    case Absyn::componentRef::index_of<Absyn::CREF_FULLYQUALIFIED>: {
      Absyn::componentRef inner = traverseComponentRefExps(cr.as<Absyn::CREF_FULLYQUALIFIED>().componentRef, visit);
      if (inner.is<Absyn::CREF_FULLYQUALIFIED>()) return inner;
      return Absyn::CREF_FULLYQUALIFIED{inner};
    }
    case Absyn::componentRef::index_of<Absyn::CREF_QUAL>: {
      const Absyn::CREF_QUAL& q = cr.as<Absyn::CREF_QUAL>();
      Absyn::componentRef rest = traverseComponentRefExps(q.componentRef, visit);
      return Absyn::CREF_QUAL{q.name, subs(q.subscripts), rest};
    }
    case Absyn::componentRef::index_of<Absyn::CREF_IDENT>: {
      const Absyn::CREF_IDENT& i = cr.as<Absyn::CREF_IDENT>();
      return Absyn::CREF_IDENT{i.name, subs(i.subscripts)};
    }
    default: return cr;
  }
}

Absyn::subscript traverseSubscriptExps(const Absyn::subscript& s, const ExpVisit& visit) {
  const Absyn::SUBSCRIPT* sub = s.get<Absyn::SUBSCRIPT>();
  if (!sub) return s;
  return Absyn::SUBSCRIPT{visit(sub->subscript)};
}

}  // namespace detail

namespace {
List<Absyn::algorithmItem> toItems(const List<SCode::statement>& sts) {
  List<Absyn::algorithmItem>::Builder b;
  for (const SCode::statement& s : sts) b.push_back(statementToAlgorithmItem(s));
  return b.finish();
}
List<std::pair<Absyn::exp, List<Absyn::algorithmItem>>> toBranches(
    const List<std::pair<Absyn::exp, List<SCode::statement>>>& bs) {
  List<std::pair<Absyn::exp, List<Absyn::algorithmItem>>>::Builder b;
  for (const auto& [c, sts] : bs) b.push_back({c, toItems(sts)});
  return b.finish();
}
}  // namespace

Absyn::algorithmItem statementToAlgorithmItem(const SCode::statement& st) {
  Absyn::algorithm alg;
  switch (st.index()) {
    case SCode::statement::index_of<SCode::ALG_ASSIGN>: {
      const auto& a = st.as<SCode::ALG_ASSIGN>();
      alg = Absyn::ALG_ASSIGN{a.target, a.value};
      break;
    }
    case SCode::statement::index_of<SCode::ALG_IF>: {
      const auto& a = st.as<SCode::ALG_IF>();
      alg = Absyn::ALG_IF{a.boolExpr, toItems(a.trueBranch), toBranches(a.elseIfBranch), toItems(a.elseBranch)};
      break;
    }
    case SCode::statement::index_of<SCode::ALG_FOR>: {
      const auto& a = st.as<SCode::ALG_FOR>();
      alg = Absyn::ALG_FOR{Absyn::forIterators{Absyn::forIterator{a.index, std::nullopt, a.range}}, toItems(a.forBody)};
      break;
    }
    case SCode::statement::index_of<SCode::ALG_WHILE>: {
      const auto& a = st.as<SCode::ALG_WHILE>();
      alg = Absyn::ALG_WHILE{a.condition, toItems(a.body)};
      break;
    }
    case SCode::statement::index_of<SCode::ALG_WHEN_A>: {
      const auto& a = st.as<SCode::ALG_WHEN_A>();
      if (a.branches.empty())
        failLocated(kModule, "sCode__statementToAlgorithmItem", 557,
                    "SCode.statementToAlgorithmItem: when statement without branches.");
      alg =
          Absyn::ALG_WHEN_A{a.branches.head().first, toItems(a.branches.head().second), toBranches(a.branches.tail())};
      break;
    }
    case SCode::statement::index_of<SCode::ALG_NORETCALL>: {
      const Absyn::CALL* c = st.as<SCode::ALG_NORETCALL>().call.get<Absyn::CALL>();
      if (!c)
        failLocated(kModule, "sCode__statementToAlgorithmItem", 569, "SCode.statementToAlgorithmItem: uncovered case");
      alg = Absyn::ALG_NORETCALL{c->callee, c->arguments};
      break;
    }
    case SCode::statement::index_of<SCode::ALG_RETURN>: alg = Absyn::ALG_RETURN{}; break;
    default: alg = Absyn::ALG_BREAK{}; break;
  }
  return Absyn::ALGORITHMITEM{alg, std::nullopt, getStatementInfo(st)};
}

// ---- iterator search -------------------------------------------------------------------

namespace {

// Appends uses to a builder; the searches below all collect into one.
using Uses = List<IteratorUse>::Builder;

void appendAll(Uses& out, const List<IteratorUse>& uses) {
  for (const IteratorUse& u : uses) out.push_back(u);
}

void expUses(Uses& out, const std::string& it, const Absyn::exp& e);
void argsUses(Uses& out, const std::string& it, const Absyn::functionArgs& args);

void crefUses(Uses& out, const std::string& it, const Absyn::componentRef& cr) {
  appendAll(out, SCodeFuncs::findIteratorInCRef(it, cr));
}

void expUses(Uses& out, const std::string& it, const Absyn::exp& e) {
  switch (e.index()) {
    case Absyn::exp::index_of<Absyn::CREF>: crefUses(out, it, e.as<Absyn::CREF>().componentRef); return;
    case Absyn::exp::index_of<Absyn::BINARY>:
      expUses(out, it, e.as<Absyn::BINARY>().left);
      expUses(out, it, e.as<Absyn::BINARY>().right);
      return;
    case Absyn::exp::index_of<Absyn::LBINARY>:
      expUses(out, it, e.as<Absyn::LBINARY>().left);
      expUses(out, it, e.as<Absyn::LBINARY>().right);
      return;
    case Absyn::exp::index_of<Absyn::RELATION>:
      expUses(out, it, e.as<Absyn::RELATION>().left);
      expUses(out, it, e.as<Absyn::RELATION>().right);
      return;
    case Absyn::exp::index_of<Absyn::UNARY>: expUses(out, it, e.as<Absyn::UNARY>().operand); return;
    case Absyn::exp::index_of<Absyn::LUNARY>: expUses(out, it, e.as<Absyn::LUNARY>().operand); return;
    case Absyn::exp::index_of<Absyn::IFEXP>: {
      const Absyn::IFEXP& i = e.as<Absyn::IFEXP>();
      expUses(out, it, i.condition);
      expUses(out, it, i.thenValue);
      expUses(out, it, i.elseValue);
      for (const auto& [c, v] : i.elseIfBranches) {
        expUses(out, it, c);
        expUses(out, it, v);
      }
      return;
    }
    case Absyn::exp::index_of<Absyn::CALL>: argsUses(out, it, e.as<Absyn::CALL>().arguments); return;
    case Absyn::exp::index_of<Absyn::PARTEVALFUNCTION>:
      argsUses(out, it, e.as<Absyn::PARTEVALFUNCTION>().arguments);
      return;
    case Absyn::exp::index_of<Absyn::ARRAY>:
      for (const Absyn::exp& x : e.as<Absyn::ARRAY>().elements) expUses(out, it, x);
      return;
    case Absyn::exp::index_of<Absyn::TUPLE>:
      for (const Absyn::exp& x : e.as<Absyn::TUPLE>().elements) expUses(out, it, x);
      return;
    case Absyn::exp::index_of<Absyn::MATRIX>:
      for (const List<Absyn::exp>& row : e.as<Absyn::MATRIX>().rows)
        for (const Absyn::exp& x : row) expUses(out, it, x);
      return;
    case Absyn::exp::index_of<Absyn::RANGE>: {
      const Absyn::RANGE& r = e.as<Absyn::RANGE>();
      expUses(out, it, r.start);
      if (r.step) expUses(out, it, *r.step);
      expUses(out, it, r.stop);
      return;
    }
    default: return;
  }
}

void argsUses(Uses& out, const std::string& it, const Absyn::functionArgs& args) {
  if (const Absyn::FUNCTIONARGS* fa = args.get<Absyn::FUNCTIONARGS>()) {
    for (const Absyn::exp& x : fa->arguments.first) expUses(out, it, x);
    for (const Absyn::namedArg& n : fa->arguments.second) expUses(out, it, n.argValue);
    return;
  }
  const Absyn::FOR_ITER_FARG& f = args.as<Absyn::FOR_ITER_FARG>();
  auto [shadowed, rangeUses] = SCodeFuncs::findIteratorInForIteratorsBounds2(it, f.iterators);
  if (!shadowed) expUses(out, it, f.expression);
  appendAll(out, rangeUses);
}

void equationUses(Uses& out, const std::string& it, const SCode::equation& eq);

void equationsUses(Uses& out, const std::string& it, const List<SCode::equation>& eqs) {
  for (const SCode::equation& e : eqs) equationUses(out, it, e);
}

void equationUses(Uses& out, const std::string& it, const SCode::equation& eq) {
  switch (eq.index()) {
    case SCode::equation::index_of<SCode::EQ_IF>: {
      const auto& e = eq.as<SCode::EQ_IF>();
      for (const Absyn::exp& c : e.condition) expUses(out, it, c);
      for (const List<SCode::equation>& br : e.thenBranch) equationsUses(out, it, br);
      equationsUses(out, it, e.elseBranch);
      return;
    }
    case SCode::equation::index_of<SCode::EQ_EQUALS>:
      expUses(out, it, eq.as<SCode::EQ_EQUALS>().lhs);
      expUses(out, it, eq.as<SCode::EQ_EQUALS>().rhs);
      return;
    case SCode::equation::index_of<SCode::EQ_CONNECT>:
      crefUses(out, it, eq.as<SCode::EQ_CONNECT>().connector1);
      crefUses(out, it, eq.as<SCode::EQ_CONNECT>().connector2);
      return;
    case SCode::equation::index_of<SCode::EQ_FOR>: {
      const auto& e = eq.as<SCode::EQ_FOR>();
      if (e.range) expUses(out, it, *e.range);
      if (e.index != it) equationsUses(out, it, e.equationLst);
      return;
    }
    case SCode::equation::index_of<SCode::EQ_WHEN>: {
      const auto& e = eq.as<SCode::EQ_WHEN>();
      expUses(out, it, e.condition);
      equationsUses(out, it, e.equationLst);
      for (const auto& [c, eqs] : e.elseBranches) {
        expUses(out, it, c);
        equationsUses(out, it, eqs);
      }
      return;
    }
    case SCode::equation::index_of<SCode::EQ_ASSERT>: {
      const auto& e = eq.as<SCode::EQ_ASSERT>();
      expUses(out, it, e.condition);
      expUses(out, it, e.message);
      expUses(out, it, e.level);
      return;
    }
    case SCode::equation::index_of<SCode::EQ_TERMINATE>: expUses(out, it, eq.as<SCode::EQ_TERMINATE>().message); return;
    case SCode::equation::index_of<SCode::EQ_REINIT>:
      crefUses(out, it, eq.as<SCode::EQ_REINIT>().state);
      expUses(out, it, eq.as<SCode::EQ_REINIT>().value);
      return;
    default: expUses(out, it, eq.as<SCode::EQ_NORETCALL>().call); return;
  }
}

void statementUses(Uses& out, const std::string& it, const SCode::statement& st);

void statementsUses(Uses& out, const std::string& it, const List<SCode::statement>& sts) {
  for (const SCode::statement& s : sts) statementUses(out, it, s);
}

void statementUses(Uses& out, const std::string& it, const SCode::statement& st) {
  switch (st.index()) {
    case SCode::statement::index_of<SCode::ALG_ASSIGN>:
      expUses(out, it, st.as<SCode::ALG_ASSIGN>().target);
      expUses(out, it, st.as<SCode::ALG_ASSIGN>().value);
      return;
    case SCode::statement::index_of<SCode::ALG_IF>: {
      const auto& s = st.as<SCode::ALG_IF>();
      expUses(out, it, s.boolExpr);
      statementsUses(out, it, s.trueBranch);
      for (const auto& [c, sts] : s.elseIfBranch) {
        expUses(out, it, c);
        statementsUses(out, it, sts);
      }
      statementsUses(out, it, s.elseBranch);
      return;
    }
    case SCode::statement::index_of<SCode::ALG_FOR>: {
      const auto& s = st.as<SCode::ALG_FOR>();
      if (s.index == it) return;
      statementsUses(out, it, s.forBody);
      if (s.range) expUses(out, it, *s.range);
      return;
    }
    case SCode::statement::index_of<SCode::ALG_WHILE>:
      expUses(out, it, st.as<SCode::ALG_WHILE>().condition);
      statementsUses(out, it, st.as<SCode::ALG_WHILE>().body);
      return;
    case SCode::statement::index_of<SCode::ALG_WHEN_A>: {
      const auto& s = st.as<SCode::ALG_WHEN_A>();
      for (const auto& br : s.branches) expUses(out, it, br.first);
      for (const auto& br : s.branches) statementsUses(out, it, br.second);
      return;
    }
    case SCode::statement::index_of<SCode::ALG_NORETCALL>: expUses(out, it, st.as<SCode::ALG_NORETCALL>().call); return;
    default: return;
  }
}

}  // namespace

List<IteratorUse> findIteratorInStatements(const std::string& it, const List<SCode::statement>& sts) {
  Uses out;
  statementsUses(out, it, sts);
  return out.finish();
}

List<IteratorUse> findIteratorInStatement(const std::string& it, const SCode::statement& st) {
  Uses out;
  statementUses(out, it, st);
  return out.finish();
}

List<IteratorUse> findIteratorInElseIfBranch(const std::string& it,
                                             const List<std::pair<Absyn::exp, List<SCode::statement>>>& branches) {
  Uses out;
  for (const auto& [c, sts] : branches) {
    expUses(out, it, c);
    statementsUses(out, it, sts);
  }
  return out.finish();
}

List<IteratorUse> findIteratorInEEquationLst(const std::string& it, const List<SCode::equation>& eqs) {
  Uses out;
  equationsUses(out, it, eqs);
  return out.finish();
}

List<IteratorUse> findIteratorInEEquationLstLst(const std::string& it, const List<List<SCode::equation>>& eqs) {
  Uses out;
  for (const List<SCode::equation>& l : eqs) equationsUses(out, it, l);
  return out.finish();
}

List<IteratorUse> findIteratorInEEquation(const std::string& it, const SCode::equation& eq) {
  Uses out;
  equationUses(out, it, eq);
  return out.finish();
}

List<IteratorUse> findIteratorInElsewhen(const std::string& it,
                                         const List<std::pair<Absyn::exp, List<SCode::equation>>>& branches) {
  Uses out;
  for (const auto& [c, eqs] : branches) {
    expUses(out, it, c);
    equationsUses(out, it, eqs);
  }
  return out.finish();
}

// ---- reinit detection ------------------------------------------------------------------

bool equationContainReinit(const SCode::equation& eq) {
  switch (eq.index()) {
    case SCode::equation::index_of<SCode::EQ_REINIT>: return true;
    case SCode::equation::index_of<SCode::EQ_IF>: {
      const auto& e = eq.as<SCode::EQ_IF>();
      for (const List<SCode::equation>& br : e.thenBranch)
        if (equationsContainReinit(br)) return true;
      return equationsContainReinit(e.elseBranch);
    }
    case SCode::equation::index_of<SCode::EQ_FOR>: return equationsContainReinit(eq.as<SCode::EQ_FOR>().equationLst);
    case SCode::equation::index_of<SCode::EQ_WHEN>: {
      const auto& e = eq.as<SCode::EQ_WHEN>();
      if (equationsContainReinit(e.equationLst)) return true;
      for (const auto& br : e.elseBranches)
        if (equationsContainReinit(br.second)) return true;
      return false;
    }
    default: return false;
  }
}

bool equationsContainReinit(const List<SCode::equation>& eqs) {
  for (const SCode::equation& e : eqs)
    if (equationContainReinit(e)) return true;
  return false;
}

bool algorithmContainReinit(const SCode::statement& st) {
  auto branches = [](const List<std::pair<Absyn::exp, List<SCode::statement>>>& bs) {
    for (const auto& br : bs)
      if (algorithmsContainReinit(br.second)) return true;
    return false;
  };
  switch (st.index()) {
    case SCode::statement::index_of<SCode::ALG_NORETCALL>: {
      const Absyn::CALL* c = st.as<SCode::ALG_NORETCALL>().call.get<Absyn::CALL>();
      if (!c) return false;
      const Absyn::CREF_IDENT* id = c->callee.get<Absyn::CREF_IDENT>();
      return id && id->name == "reinit";
    }
    case SCode::statement::index_of<SCode::ALG_IF>: {
      const auto& s = st.as<SCode::ALG_IF>();
      return algorithmsContainReinit(s.trueBranch) || branches(s.elseIfBranch) || algorithmsContainReinit(s.elseBranch);
    }
    case SCode::statement::index_of<SCode::ALG_FOR>: return algorithmsContainReinit(st.as<SCode::ALG_FOR>().forBody);
    case SCode::statement::index_of<SCode::ALG_WHILE>: return algorithmsContainReinit(st.as<SCode::ALG_WHILE>().body);
    case SCode::statement::index_of<SCode::ALG_WHEN_A>: return branches(st.as<SCode::ALG_WHEN_A>().branches);
    default: return false;
  }
}

bool algorithmsContainReinit(const List<SCode::statement>& sts) {
  for (const SCode::statement& s : sts)
    if (algorithmContainReinit(s)) return true;
  return false;
}

// ---- built-in functions ----------------------------------------------------------------

std::optional<std::string> isBuiltinFunction(const element& cls, const List<std::string>& inVars,
                                             const List<std::string>& outVars) {
  const SCode::CLASS* c = cls.get<SCode::CLASS>();
  if (!c) return std::nullopt;
  const SCode::R_FUNCTION* f = c->restriction.get<SCode::R_FUNCTION>();
  if (!f || !f->functionKind.is<SCode::FR_EXTERNAL_FUNCTION>()) return std::nullopt;
  const SCode::PARTS* p = c->classDef.get<SCode::PARTS>();
  if (!p || !p->parts.ext) return std::nullopt;
  const SCode::externalDecl& ext = *p->parts.ext;
  if (!ext.lang) return std::nullopt;
  auto known = [](const std::string& n) {
    for (const std::string& k : SCode::elementaryFunctionNames)
      if (k == n) return true;
    return false;
  };
  const std::string& lang = *ext.lang;
  if (!ext.funcName) {
    if (lang == "builtin") return c->name;
    if (lang == "C" && known(c->name)) return c->name;
    return std::nullopt;
  }
  if (lang == "builtin") return ext.funcName;
  if (lang != "C") return std::nullopt;
  if (!ext.output) return std::nullopt;
  const Absyn::CREF_IDENT* out = ext.output->get<Absyn::CREF_IDENT>();
  if (!out || !out->subscripts.empty()) return std::nullopt;
  if (outVars.size() != 1 || !known(*ext.funcName) || outVars.head() != out->name) return std::nullopt;
  List<std::string>::Builder argNames;
  for (const Absyn::exp& a : ext.args) {
    const Absyn::CREF* cr = a.get<Absyn::CREF>();
    const Absyn::CREF_IDENT* id = cr ? cr->componentRef.get<Absyn::CREF_IDENT>() : nullptr;
    if (!id || !id->subscripts.empty()) return std::nullopt;
    argNames.push_back(id->name);
  }
  if (!listEqual(argNames.finish(), inVars, [](const std::string& a, const std::string& b) { return a == b; }))
    return std::nullopt;
  return ext.funcName;
}

}  // namespace sCode

// ---- iterator search in expressions ----------------------------------------------------

List<IteratorUse> findIteratorInExp(const std::string& it, const Absyn::exp& e) {
  sCode::Uses out;
  sCode::expUses(out, it, e);
  return out.finish();
}

List<IteratorUse> findIteratorInExpLst(const std::string& it, const List<Absyn::exp>& es) {
  sCode::Uses out;
  for (const Absyn::exp& e : es) sCode::expUses(out, it, e);
  return out.finish();
}

List<IteratorUse> findIteratorInExpLstLst(const std::string& it, const List<List<Absyn::exp>>& es) {
  sCode::Uses out;
  for (const List<Absyn::exp>& l : es)
    for (const Absyn::exp& e : l) sCode::expUses(out, it, e);
  return out.finish();
}

List<IteratorUse> findIteratorInExpOpt(const std::string& it, const std::optional<Absyn::exp>& e) {
  if (!e) return List<IteratorUse>();
  return findIteratorInExp(it, *e);
}

List<IteratorUse> findIteratorInElseIfExpBranch(const std::string& it,
                                                const List<std::pair<Absyn::exp, Absyn::exp>>& branches) {
  sCode::Uses out;
  for (const auto& [c, v] : branches) {
    sCode::expUses(out, it, c);
    sCode::expUses(out, it, v);
  }
  return out.finish();
}

List<IteratorUse> findIteratorInFunctionArgs(const std::string& it, const Absyn::functionArgs& args) {
  sCode::Uses out;
  sCode::argsUses(out, it, args);
  return out.finish();
}

List<IteratorUse> findIteratorInNamedArgs(const std::string& it, const List<Absyn::namedArg>& args) {
  sCode::Uses out;
  for (const Absyn::namedArg& n : args) sCode::expUses(out, it, n.argValue);
  return out.finish();
}

List<IteratorUse> findIteratorInCRef(const std::string& it, const Absyn::componentRef& cr) {
  // The uses of one part, then those of the rest qualified with this part.
  std::vector<const Absyn::CREF_QUAL*> quals;
  sCode::Uses out;
  Absyn::componentRef cur = cr;
  if (const Absyn::CREF_FULLYQUALIFIED* fq = cur.get<Absyn::CREF_FULLYQUALIFIED>()) cur = fq->componentRef;
  // The prefix of the reference up to a part, with that part's subscripts dropped.
  auto prefixTo = [&](const std::string& name) {
    Absyn::componentRef r = Absyn::CREF_IDENT{name, {}};
    for (auto q = quals.rbegin(); q != quals.rend(); ++q) r = Absyn::CREF_QUAL{(*q)->name, (*q)->subscripts, r};
    return r;
  };
  for (;;) {
    if (const Absyn::CREF_QUAL* q = cur.get<Absyn::CREF_QUAL>()) {
      for (std::int64_t p : findIteratorInSubscripts(it, q->subscripts, 1)) out.push_back({prefixTo(q->name), p});
      quals.push_back(q);
      cur = q->componentRef;
    } else if (const Absyn::CREF_IDENT* id = cur.get<Absyn::CREF_IDENT>()) {
      for (std::int64_t p : findIteratorInSubscripts(it, id->subscripts, 1)) out.push_back({prefixTo(id->name), p});
      break;
    } else if (const Absyn::CREF_FULLYQUALIFIED* fq = cur.get<Absyn::CREF_FULLYQUALIFIED>()) {
      cur = fq->componentRef;
    } else {
      break;
    }
  }
  return out.finish();
}

List<std::int64_t> findIteratorInSubscripts(const std::string& it, const List<Absyn::subscript>& subs,
                                            std::int64_t start) {
  List<std::int64_t>::Builder b;
  std::int64_t pos = start;
  for (const Absyn::subscript& s : subs) {
    if (const Absyn::SUBSCRIPT* sub = s.get<Absyn::SUBSCRIPT>())
      if (const Absyn::CREF* c = sub->subscript.get<Absyn::CREF>())
        if (const Absyn::CREF_IDENT* id = c->componentRef.get<Absyn::CREF_IDENT>())
          if (id->name == it && id->subscripts.empty()) b.push_back(pos);
    ++pos;
  }
  return b.finish();
}

List<IteratorUse> combineCRefAndIntLst(const Absyn::componentRef& cr, const List<std::int64_t>& positions) {
  List<IteratorUse>::Builder b;
  for (std::int64_t p : positions) b.push_back({cr, p});
  return b.finish();
}

List<IteratorUse> qualifyCRefIntLst(const std::string& name, const List<Absyn::subscript>& subs,
                                    const List<IteratorUse>& uses) {
  List<IteratorUse>::Builder b;
  for (const IteratorUse& u : uses) b.push_back({Absyn::CREF_QUAL{name, subs, u.first}, u.second});
  return b.finish();
}

std::pair<bool, List<IteratorUse>> findIteratorInForIteratorsBounds2(const std::string& it,
                                                                     const Absyn::forIterators& iterators) {
  sCode::Uses out;
  for (const Absyn::forIterator& i : iterators) {
    if (i.name == it) return {true, out.finish()};
    if (i.range) sCode::expUses(out, it, *i.range);
  }
  return {false, out.finish()};
}

}  // namespace SCodeFuncs
