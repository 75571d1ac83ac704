#include "Front/SCodeFuncs.h"

#include "Back/Error.h"
#include "Back/ErrorUtil.h"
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
    failLocated(kModule, "sCode__isRestrictionImpure", 1441,
                "SCodeFuncs.sCode__isRestrictionImpure: invalid input\n");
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

bool hasExternalObjectConstructor(const List<element>& elts) {
  return classNamedIn(elts, "constructor").has_value();
}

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

}  // namespace sCode

}  // namespace SCodeFuncs
