#include "Front/SCodeUtil.h"

#include <cstdio>
#include <vector>

#include "Back/Error.h"
#include "Back/ErrorUtil.h"
#include "Back/SettingsZo.h"
#include "Front/AbsynUtil.h"
#include "Front/Dump.h"
#include "Front/SCodeDump.h"
#include "Front/SCodeFuncs.h"
#include "Parser/Parser.h"
#include "Util/Failure.h"
#include "Util/OBuiltin.h"
#include "shared/StringZo.h"

namespace SCodeUtil {

using SCode::comment;
using SCode::element;
using SCode::equation;
using SCode::statement;

namespace {

constexpr const char* kModule = "Compiler/Front/SCodeUtil";

const Absyn::info& emptyInfo() {
  static const Absyn::info i{};
  return i;
}

SCode::final finalOf(bool b) { return b ? SCode::final::FINAL : SCode::final::NOT_FINAL; }

std::function<void(int)>& instHashTableInitializer() {
  static std::function<void(int)> f;
  return f;
}

std::string elementText(const SCode::element& e) {
  return SCodeDump::unparseElementStr(SCodeDump::defaultPrintOptions, e);
}

std::string modText(const SCode::mod_& m) { return SCodeDump::printModStr(m); }

SettingsZo::ProgramFacts& facts() { return SettingsZo::programFacts(); }

// A present modification made of the arguments alone.
std::optional<Absyn::modification> argsModification(const List<Absyn::elementArg>& args) {
  return Absyn::modification{args, Absyn::NOMOD{}};
}

// Appends the element items of one section (LEXER_COMMENT items leave no trace).
void appendEitems(List<element>::Builder& out, bool reparse, const List<Absyn::elementItem>& items,
                  SCode::visibility vis) {
  for (const Absyn::elementItem& item : items) {
    const Absyn::ELEMENTITEM* ei = item.get<Absyn::ELEMENTITEM>();
    if (!ei) continue;
    for (const element& e : translateElement(reparse, ei->element, vis)) out.push_back(e);
  }
}

SCode::parts translateParts(bool reparse, const List<Absyn::classPart>& classParts, const List<std::string>& typeVars,
                            const Absyn::info& info, const std::optional<Absyn::annotation>& ann,
                            const std::optional<std::string>& desc, comment& cmt) {
  List<element>::Builder elems;
  for (const std::string& tv : typeVars) elems.push_back(makeTypeVarElement(tv, info));
  List<element> rest = translateClassdefElements(reparse, classParts);
  SCode::parts p;
  p.elems = elems.finish(rest);
  p.eqns = translateClassdefEquations(classParts);
  p.ieqns = translateClassdefInitialequations(classParts);
  p.algs = translateClassdefAlgorithms(classParts);
  p.ialgs = translateClassdefInitialalgorithms(classParts);
  cmt = translateCommentList(ann, desc);
  p.ext = translateAlternativeExternalAnnotation(translateClassdefExternaldecls(classParts), cmt);
  return p;
}

// The equations of every section of one kind, joined last section first.
template <class Section>
List<equation> joinEquationSections(const List<Absyn::classPart>& parts, bool initial) {
  std::vector<const List<Absyn::equationItem>*> sections;
  for (const Absyn::classPart& p : parts)
    if (const Section* s = p.get<Section>()) sections.push_back(&s->contents);
  if (sections.size() == 1) return translateEquations(*sections.front(), initial);
  std::vector<List<equation>> translated;
  translated.reserve(sections.size());
  for (const auto* s : sections) translated.push_back(translateEquations(*s, initial));
  List<equation>::Builder b;
  for (auto it = translated.rbegin(); it != translated.rend(); ++it)
    for (const equation& e : *it) b.push_back(e);
  return b.finish();
}

template <class Section>
List<SCode::algorithmSection> algorithmSections(const List<Absyn::classPart>& parts) {
  List<SCode::algorithmSection>::Builder b;
  for (const Absyn::classPart& p : parts)
    if (const Section* s = p.get<Section>()) b.push_back(translateClassdefAlgorithmitems(s->contents));
  return b.finish();
}

// The iterators of a for-equation or for-statement, wrapped around the body
// from the last iterator outwards: one nested loop per iterator.
template <class Loop, class Body>
Body wrapLoops(const std::vector<const Absyn::forIterator*>& its, List<Body> body, const comment& cmt,
               const Absyn::info& info) {
  Body result = Loop{its.back()->name, its.back()->range, body, cmt, info};
  for (std::size_t k = its.size() - 1; k-- > 0;)
    result = Loop{its[k]->name, its[k]->range, List<Body>{result}, cmt, info};
  return result;
}

}  // namespace

// ---- programs and classes -------------------------------------------------------------

SCode::program translateAbsyn2SCode(const Absyn::program& program) { return translateAbsyn2SCode(false, program); }

SCode::program translateAbsyn2SCode(bool reparse, const Absyn::program& program) {
  return translateAbsyn2SCode_inner(reparse, program);
}

SCode::program translateAbsyn2SCode_inner(bool reparse, const Absyn::program& program) {
  initInstHashTable();
  facts().hasInnerOuterDefinitions = false;
  facts().hasExpandableConnectors = false;
  facts().hasStreamConnectors = false;
  List<element>::Builder b;
  for (const Absyn::class_& c : program.classes) b.push_back(translateClass2(reparse, c));
  return b.finish();
}

List<element> translate2(bool reparse, const List<element>& acc, const Absyn::class_& c) {
  return cons(translateClass2(reparse, c), acc);
}

void initInstHashTable() {
  if (instHashTableInitializer()) instHashTableInitializer()(257);
}

void setInstHashTableInitializer(std::function<void(int)> init) { instHashTableInitializer() = std::move(init); }

SCode::element translateClass2(bool reparse, const Absyn::class_& cls) {
  const Absyn::class_ c = (reparse && cls.info.dirty) ? reparseClass(cls) : cls;
  SCode::restriction r = translateRestriction(c, c.restriction);
  auto [cd, cmt] = translateClassdef(reparse, c.body, c.info);
  SCode::prefixes pre = SCode::plainPrefixes;
  pre.final = finalOf(c.final);
  return SCode::CLASS{c.name,
                      pre,
                      c.encapsulated ? SCode::encapsulated::ENCAPSULATED : SCode::encapsulated::NOT_ENCAPSULATED,
                      c.partial ? SCode::partial::PARTIAL : SCode::partial::NOT_PARTIAL,
                      r,
                      cd,
                      cmt,
                      c.info};
}

SCode::element translateClass(bool reparse, const Absyn::class_& c) { return translateClass2(reparse, c); }

Absyn::class_ reparseClass(const Absyn::class_& c) {
  Absyn::program single{List<Absyn::class_>{c}, Absyn::TOP{}, 0.0};
  std::string text = Dump::unparseStr(single);
  std::optional<Absyn::fileInfo> fi;
  if (c.info.fileInfo) fi = Absyn::fileInfo{c.info.fileInfo->fileName, Absyn::lineEnding::Unix, false};
  std::optional<Absyn::program> parsed = Parser::parsestring(text, fi);
  if (parsed && parsed->classes.size() == 1) return parsed->classes.head();
  Absyn::class_ kept = c;
  kept.info.dirty = false;
  return kept;
}

SCode::restriction translateRestriction(const Absyn::class_& c, const Absyn::restriction& r) {
  using R = Absyn::restriction;
  switch (r.index()) {
    case R::index_of<Absyn::R_CLASS>: return SCode::R_CLASS{};
    case R::index_of<Absyn::R_OPTIMIZATION>: return SCode::R_OPTIMIZATION{};
    case R::index_of<Absyn::R_MODEL>: return SCode::R_MODEL{};
    case R::index_of<Absyn::R_RECORD>: return SCode::R_RECORD{false};
    case R::index_of<Absyn::R_BLOCK>: return SCode::R_BLOCK{};
    case R::index_of<Absyn::R_CONNECTOR>: return SCode::R_CONNECTOR{false};
    case R::index_of<Absyn::R_EXP_CONNECTOR>: facts().hasExpandableConnectors = true; return SCode::R_CONNECTOR{true};
    case R::index_of<Absyn::R_TYPE>: return SCode::R_TYPE{};
    case R::index_of<Absyn::R_PACKAGE>: return SCode::R_PACKAGE{};
    case R::index_of<Absyn::R_OPERATOR>: return SCode::R_OPERATOR{};
    case R::index_of<Absyn::R_OPERATOR_RECORD>: return SCode::R_RECORD{true};
    case R::index_of<Absyn::R_ENUMERATION>: return SCode::R_ENUMERATION{};
    case R::index_of<Absyn::R_PREDEFINED_INTEGER>: return SCode::R_PREDEFINED_INTEGER{};
    case R::index_of<Absyn::R_PREDEFINED_REAL>: return SCode::R_PREDEFINED_REAL{};
    case R::index_of<Absyn::R_PREDEFINED_STRING>: return SCode::R_PREDEFINED_STRING{};
    case R::index_of<Absyn::R_PREDEFINED_BOOLEAN>: return SCode::R_PREDEFINED_BOOLEAN{};
    case R::index_of<Absyn::R_PREDEFINED_TERNARY>: return SCode::R_PREDEFINED_TERNARY{};
    case R::index_of<Absyn::R_PREDEFINED_ENUMERATION>: return SCode::R_PREDEFINED_ENUMERATION{};
    case R::index_of<Absyn::R_PREDEFINED_CLOCK>: return SCode::R_PREDEFINED_CLOCK{};
    default: break;
  }
  const Absyn::functionRestriction& fr = r.as<Absyn::R_FUNCTION>().functionRestriction;
  if (fr.is<Absyn::FR_OPERATOR_FUNCTION>()) return SCode::R_FUNCTION{SCode::FR_OPERATOR_FUNCTION{}};
  bool impure = translatePurity(fr.as<Absyn::FR_NORMAL_FUNCTION>().purity);
  if (containsExternalFuncDecl(c)) return SCode::R_FUNCTION{SCode::FR_EXTERNAL_FUNCTION{impure}};
  return SCode::R_FUNCTION{SCode::FR_NORMAL_FUNCTION{impure}};
}

bool translatePurity(Absyn::functionPurity purity) { return purity == Absyn::functionPurity::IMPURE; }

bool containsExternalFuncDecl(const Absyn::class_& c) {
  const List<Absyn::classPart>* parts = nullptr;
  if (const auto* p = c.body.get<Absyn::PARTS>()) parts = &p->classParts;
  if (const auto* ce = c.body.get<Absyn::CLASS_EXTENDS>()) parts = &ce->parts;
  if (!parts) return false;
  for (const Absyn::classPart& cp : *parts)
    if (cp.is<Absyn::EXTERNAL>()) return true;
  return false;
}

std::pair<SCode::classDef, comment> translateClassdef(bool reparse, const Absyn::classDef& body,
                                                      const Absyn::info& info) {
  switch (body.index()) {
    case Absyn::classDef::index_of<Absyn::PARTS>: {
      const Absyn::PARTS& p = body.as<Absyn::PARTS>();
      comment cmt;
      SCode::parts parts = translateParts(reparse, p.classParts, p.typeVars, info, p.ann, p.comment, cmt);
      return {SCode::PARTS{std::move(parts)}, cmt};
    }
    case Absyn::classDef::index_of<Absyn::DERIVED>: {
      const Absyn::DERIVED& d = body.as<Absyn::DERIVED>();
      SCode::mod_ m = translateMod(argsModification(d.arguments), SCode::final::NOT_FINAL, SCode::each::NOT_EACH, info);
      SCode::attributes attr = translateAttributes(d.attributes, Absyn::arrayDim());
      return {SCode::DERIVED{d.typeSpec, m, attr}, translateComment(d.comment)};
    }
    case Absyn::classDef::index_of<Absyn::ENUMERATION>: {
      const Absyn::ENUMERATION& e = body.as<Absyn::ENUMERATION>();
      List<SCode::enum_> lits;
      if (const auto* l = e.enumLiterals.get<Absyn::ENUMLITERALS>()) lits = translateEnumlist(l->literals);
      return {SCode::ENUMERATION{lits}, translateComment(e.comment)};
    }
    case Absyn::classDef::index_of<Absyn::OVERLOAD>: {
      const Absyn::OVERLOAD& o = body.as<Absyn::OVERLOAD>();
      return {SCode::OVERLOAD{o.functionNames}, translateComment(o.comment)};
    }
    case Absyn::classDef::index_of<Absyn::CLASS_EXTENDS>: {
      const Absyn::CLASS_EXTENDS& ce = body.as<Absyn::CLASS_EXTENDS>();
      SCode::mod_ m =
          translateMod(argsModification(ce.modifications), SCode::final::NOT_FINAL, SCode::each::NOT_EACH, emptyInfo());
      comment cmt;
      SCode::parts parts = translateParts(reparse, ce.parts, List<std::string>(), info, ce.ann, ce.comment, cmt);
      return {SCode::CLASS_EXTENDS{ce.baseClassName, m, std::move(parts)}, cmt};
    }
    default: {
      const Absyn::PDER& pd = body.as<Absyn::PDER>();
      return {SCode::PDER{pd.functionName, pd.vars}, translateComment(pd.comment)};
    }
  }
}

List<element> translateClassdefElements(bool reparse, const List<Absyn::classPart>& parts) {
  List<element>::Builder b;
  for (const Absyn::classPart& p : parts) {
    if (const auto* pub = p.get<Absyn::PUBLIC>()) appendEitems(b, reparse, pub->contents, SCode::visibility::PUBLIC);
    if (const auto* pro = p.get<Absyn::PROTECTED>())
      appendEitems(b, reparse, pro->contents, SCode::visibility::PROTECTED);
  }
  return b.finish();
}

std::optional<SCode::externalDecl> translateClassdefExternaldecls(const List<Absyn::classPart>& parts) {
  for (const Absyn::classPart& p : parts) {
    const Absyn::EXTERNAL* ext = p.get<Absyn::EXTERNAL>();
    if (!ext) continue;
    const Absyn::externalDecl& d = ext->externalDecl;
    std::optional<SCode::annotation> ann;
    if (d.annotation) ann = translateAnnotation(*d.annotation);
    return SCode::externalDecl{d.funcName, d.lang, d.output, d.args, ann, d.info};
  }
  return std::nullopt;
}

std::optional<SCode::externalDecl> translateAlternativeExternalAnnotation(const std::optional<SCode::externalDecl>& ext,
                                                                          const comment& cmt) {
  if (!ext) return std::nullopt;
  SCode::externalDecl d = *ext;
  d.annotation = mergeSCodeOptAnn(ext->annotation, cmt.annotation);
  return d;
}

std::pair<SCode::classDef, comment> translateOperatorDef(bool reparse, const Absyn::classDef& body,
                                                         const Absyn::info& info) {
  if (const Absyn::PARTS* p = body.get<Absyn::PARTS>()) {
    SCode::parts parts;
    parts.elems = translateClassdefElements(reparse, p->classParts);
    return {SCode::PARTS{std::move(parts)}, translateCommentList(p->ann, p->comment)};
  }
  ErrorUtil::addSourceMessage(Error::MSG_63,
                              {"Could not translate operator to SCode because it is not using class parts."}, info);
  failLocated(kModule, "translateOperatorDef", 1277, "error");
}

std::optional<Absyn::path> getOperatorQualName(const std::string& operatorName, const element& e) {
  const SCode::CLASS* c = e.get<SCode::CLASS>();
  if (!c || !c->restriction.is<SCode::R_FUNCTION>()) return std::nullopt;
  return AbsynUtil::joinPaths(Absyn::IDENT{operatorName}, Absyn::IDENT{c->name});
}

std::optional<List<Absyn::path>> getListofQualOperatorFuncsfromOperator(const element& e) {
  const SCode::CLASS* c = e.get<SCode::CLASS>();
  if (!c) return std::nullopt;
  if (c->restriction.is<SCode::R_OPERATOR>()) {
    const SCode::PARTS* p = c->classDef.get<SCode::PARTS>();
    if (!p) return std::nullopt;
    List<Absyn::path>::Builder b;
    for (const element& f : p->parts.elems) {
      std::optional<Absyn::path> q = getOperatorQualName(c->name, f);
      if (!q) return std::nullopt;
      b.push_back(*q);
    }
    return b.finish();
  }
  if (const SCode::R_FUNCTION* f = c->restriction.get<SCode::R_FUNCTION>())
    if (f->functionKind.is<SCode::FR_OPERATOR_FUNCTION>()) return List<Absyn::path>{Absyn::IDENT{c->name}};
  return std::nullopt;
}

// ---- elements ----------------------------------------------------------------------------

List<element> translateElement(bool reparse, const Absyn::element& e, SCode::visibility vis) {
  if (const Absyn::ELEMENT* el = e.get<Absyn::ELEMENT>())
    return translateElementspec(reparse, el->constrainClass, el->final, el->innerOuter, el->redeclare, vis,
                                el->specification, el->info);
  if (const Absyn::DEFINEUNIT* du = e.get<Absyn::DEFINEUNIT>())
    return List<element>{SCode::DEFINEUNIT{du->name, vis, translateDefineunitParam(du->args, "exp"),
                                           translateDefineunitParam2(du->args, "weight")}};
  failLocated(kModule, "translateElement", 820, "SCodeUtil.translateElement: failed\n");
}

List<element> translateElementspec(bool reparse, const std::optional<Absyn::constrainClass>& cc, bool finalPrefix,
                                   Absyn::innerOuter io, const std::optional<Absyn::redeclare>& redecl,
                                   SCode::visibility vis, const Absyn::elementSpec& spec, const Absyn::info& info) {
  switch (spec.index()) {
    case Absyn::elementSpec::index_of<Absyn::CLASSDEF>: {
      const Absyn::CLASSDEF& cd = spec.as<Absyn::CLASSDEF>();
      const Absyn::class_ c = (reparse && cd.class_.info.dirty) ? reparseClass(cd.class_) : cd.class_;
      auto [r, d] = translateRedeclarekeywords(redecl);
      SCode::prefixes pre{vis, d ? SCode::redeclare::REDECLARE : SCode::redeclare::NOT_REDECLARE, finalOf(c.final), io,
                          (cd.replaceable || r) ? SCode::replaceable(SCode::REPLACEABLE{translateConstrainClass(cc)})
                                                : SCode::replaceable(SCode::NOT_REPLACEABLE{})};
      SCode::restriction res;
      std::pair<SCode::classDef, comment> def;
      if (c.restriction.is<Absyn::R_OPERATOR>()) {
        res = SCode::R_OPERATOR{};
        def = translateOperatorDef(reparse, c.body, c.info);
      } else {
        res = translateRestriction(c, c.restriction);
        def = translateClassdef(reparse, c.body, c.info);
      }
      return List<element>{SCode::CLASS{
          c.name, pre, c.encapsulated ? SCode::encapsulated::ENCAPSULATED : SCode::encapsulated::NOT_ENCAPSULATED,
          c.partial ? SCode::partial::PARTIAL : SCode::partial::NOT_PARTIAL, res, def.first, def.second, c.info}};
    }
    case Absyn::elementSpec::index_of<Absyn::EXTENDS>: {
      const Absyn::EXTENDS& ex = spec.as<Absyn::EXTENDS>();
      SCode::mod_ m =
          translateMod(argsModification(ex.elementArg), SCode::final::NOT_FINAL, SCode::each::NOT_EACH, emptyInfo());
      std::optional<SCode::annotation> ann;
      if (ex.annotationOpt) ann = translateAnnotation(*ex.annotationOpt);
      return List<element>{SCode::EXTENDS{ex.path, vis, m, ann, info, SCode::extends_type::NormalExtends}};
    }
    case Absyn::elementSpec::index_of<Absyn::IMPORT>: {
      const Absyn::IMPORT& im = spec.as<Absyn::IMPORT>();
      return translateImports(im.import_, vis, im.info);
    }
    default: break;
  }
  const Absyn::COMPONENTS& comps = spec.as<Absyn::COMPONENTS>();
  if (comps.components.empty()) return List<element>();
  // The flags are set before any component fails; the components' own fields
  // are built from the last to the first, as a right-to-left recursion would.
  if (io != Absyn::innerOuter::NOT_INNER_OUTER) facts().hasInnerOuterDefinitions = true;
  if (comps.attributes.streamPrefix) facts().hasStreamConnectors = true;
  auto [r, d] = translateRedeclarekeywords(redecl);
  std::vector<const Absyn::componentItem*> items;
  for (const Absyn::componentItem& ci : comps.components) items.push_back(&ci);
  std::vector<element> built(items.size());
  for (std::size_t k = items.size(); k-- > 0;) {
    const Absyn::componentItem& ci = *items[k];
    SCode::mod_ m = translateMod(ci.component.modification, SCode::final::NOT_FINAL, SCode::each::NOT_EACH, info);
    Absyn::arrayDim dims = ci.component.arrayDim;
    if (!comps.attributes.arrayDim.empty()) {
      List<Absyn::subscript>::Builder db;
      for (const Absyn::subscript& s : ci.component.arrayDim) db.push_back(s);
      dims = db.finish(comps.attributes.arrayDim);
    }
    SCode::attributes attr{dims, translateConnectorType(comps.attributes.flowPrefix, comps.attributes.streamPrefix),
                           comps.attributes.variability, comps.attributes.direction};
    const std::optional<Absyn::comment>& src = (k + 1 == items.size() && cc) ? cc->comment : ci.comment;
    auto [cmt, cinfo] = translateCommentWithLineInfoChanges(src, info);
    SCode::prefixes pre{vis, d ? SCode::redeclare::REDECLARE : SCode::redeclare::NOT_REDECLARE, finalOf(finalPrefix),
                        io,
                        r ? SCode::replaceable(SCode::REPLACEABLE{translateConstrainClass(cc)})
                          : SCode::replaceable(SCode::NOT_REPLACEABLE{})};
    built[k] = SCode::COMPONENT{ci.component.name, pre, attr, comps.typeSpec, m, cmt, ci.condition, cinfo};
  }
  return List<element>::fromVector(std::move(built));
}

SCode::attributes translateAttributes(const Absyn::elementAttributes& attr, const Absyn::arrayDim& dims) {
  List<Absyn::subscript>::Builder db;
  for (const Absyn::subscript& s : dims) db.push_back(s);
  return SCode::attributes{db.finish(attr.arrayDim), translateConnectorType(attr.flowPrefix, attr.streamPrefix),
                           attr.variability, attr.direction};
}

SCode::connectorType translateConnectorType(bool flowPrefix, bool streamPrefix) {
  if (flowPrefix && streamPrefix) {
    ErrorUtil::addMessage(Error::MSG_63, {"SCodeUtil.translateConnectorType got both flow and stream prefix."});
    failLocated(kModule, "translateConnectorType", 109, "error");
  }
  if (flowPrefix) return SCode::connectorType::FLOW;
  if (streamPrefix) return SCode::connectorType::STREAM;
  return SCode::connectorType::POTENTIAL;
}

Absyn::variability translateVariability(Absyn::variability v) { return v; }

std::pair<bool, bool> translateRedeclarekeywords(const std::optional<Absyn::redeclare>& r) {
  if (!r) return {false, false};
  switch (*r) {
    case Absyn::redeclare::REDECLARE: return {false, true};
    case Absyn::redeclare::REPLACEABLE: return {true, false};
    default: return {true, true};
  }
}

std::optional<SCode::constrainClass> translateConstrainClass(const std::optional<Absyn::constrainClass>& cc) {
  if (!cc) return std::nullopt;
  const Absyn::EXTENDS* ex = cc->elementSpec.get<Absyn::EXTENDS>();
  if (!ex) return std::nullopt;
  SCode::mod_ m =
      translateMod(argsModification(ex->elementArg), SCode::final::NOT_FINAL, SCode::each::NOT_EACH, emptyInfo());
  return SCode::constrainClass{ex->path, m, translateComment(cc->comment)};
}

namespace {
Absyn::path stripFullyQualified(Absyn::path p) {
  while (const Absyn::FULLYQUALIFIED* fq = p.get<Absyn::FULLYQUALIFIED>()) p = fq->path;
  return p;
}
}  // namespace

List<element> translateImports(const Absyn::import& imp, SCode::visibility vis, const Absyn::info& info) {
  switch (imp.index()) {
    case Absyn::import::index_of<Absyn::NAMED_IMPORT>: {
      const auto& n = imp.as<Absyn::NAMED_IMPORT>();
      return List<element>{SCode::IMPORT{Absyn::NAMED_IMPORT{n.name, stripFullyQualified(n.path)}, vis, info}};
    }
    case Absyn::import::index_of<Absyn::QUAL_IMPORT>:
      return List<element>{
          SCode::IMPORT{Absyn::QUAL_IMPORT{stripFullyQualified(imp.as<Absyn::QUAL_IMPORT>().path)}, vis, info}};
    case Absyn::import::index_of<Absyn::UNQUAL_IMPORT>:
      return List<element>{
          SCode::IMPORT{Absyn::UNQUAL_IMPORT{stripFullyQualified(imp.as<Absyn::UNQUAL_IMPORT>().path)}, vis, info}};
    default: {
      const auto& g = imp.as<Absyn::GROUP_IMPORT>();
      List<element>::Builder b;
      for (const Absyn::groupImport& gi : g.groups) b.push_back(translateGroupImport(g.prefix, vis, info, gi));
      return b.finish();
    }
  }
}

element translateGroupImport(const Absyn::path& prefix, SCode::visibility vis, const Absyn::info& info,
                             const Absyn::groupImport& group) {
  if (const auto* n = group.get<Absyn::GROUP_IMPORT_NAME>())
    return SCode::IMPORT{Absyn::QUAL_IMPORT{AbsynUtil::joinPaths(prefix, Absyn::IDENT{n->name})}, vis, info};
  const auto& r = group.as<Absyn::GROUP_IMPORT_RENAME>();
  return SCode::IMPORT{Absyn::NAMED_IMPORT{r.rename, AbsynUtil::joinPaths(prefix, Absyn::IDENT{r.name})}, vis, info};
}

std::optional<std::string> translateDefineunitParam(const List<Absyn::namedArg>& args, const std::string& name) {
  for (const Absyn::namedArg& a : args)
    if (const Absyn::STRING* s = a.argValue.get<Absyn::STRING>())
      if (a.argName == name) return s->value;
  return std::nullopt;
}

std::optional<double> translateDefineunitParam2(const List<Absyn::namedArg>& args, const std::string& name) {
  for (const Absyn::namedArg& a : args)
    if (const Absyn::REAL* r = a.argValue.get<Absyn::REAL>())
      if (a.argName == name) return OBuiltin::stringReal(r->value);
  return std::nullopt;
}

Absyn::info getInfoAnnotationOrDefault(const comment& cmt, const Absyn::info& dflt) {
  if (!cmt.annotation) return dflt;
  const SCode::MOD* m = cmt.annotation->get<SCode::MOD>();
  if (!m) return dflt;
  return getInfoAnnotationOrDefault2(m->submods, dflt);
}

Absyn::info getInfoAnnotationOrDefault2(const List<SCode::subMod>& submods, const Absyn::info& dflt) {
  for (const SCode::subMod& sm : submods) {
    if (sm.ident != "__Osmarion_FileInfo") continue;
    const SCode::MOD* m = sm.mod_.get<SCode::MOD>();
    if (!m || !m->binding) continue;
    const Absyn::TUPLE* t = m->binding->get<Absyn::TUPLE>();
    if (!t || t->elements.size() != 2) continue;
    const Absyn::STRING* f = t->elements.head().get<Absyn::STRING>();
    const Absyn::INTEGER* n = t->elements.tail().head().get<Absyn::INTEGER>();
    if (!f || !n) continue;
    Absyn::info i;
    i.fileInfo = Absyn::fileInfo{f->value, Absyn::lineEnding::Unix, false};
    i.lineNumberStart = n->value;
    i.lineNumberEnd = n->value;
    return i;
  }
  return dflt;
}

void setHasInnerOuterDefinitionsHandler(Absyn::innerOuter io) {
  if (io != Absyn::innerOuter::NOT_INNER_OUTER) facts().hasInnerOuterDefinitions = true;
}

void setHasStreamConnectorsHandler(bool streamPrefix) {
  if (streamPrefix) facts().hasStreamConnectors = true;
}

element makeTypeVarElement(const std::string& name, const Absyn::info& info) {
  SCode::prefixes pre = SCode::plainPrefixes;
  pre.final = SCode::final::FINAL;
  SCode::attributes attr{Absyn::arrayDim(), SCode::connectorType::POTENTIAL, Absyn::variability::VAR,
                         Absyn::direction::BIDIR};
  return SCode::CLASS{name,
                      pre,
                      SCode::encapsulated::NOT_ENCAPSULATED,
                      SCode::partial::NOT_PARTIAL,
                      SCode::R_TYPE{},
                      SCode::DERIVED{Absyn::typeSpec{Absyn::IDENT{"Any"}, std::nullopt}, SCode::NOMOD{}, attr},
                      SCode::emptyComment,
                      info};
}

List<SCode::enum_> translateEnumlist(const List<Absyn::enumLiteral>& literals) {
  List<SCode::enum_>::Builder b;
  for (const Absyn::enumLiteral& l : literals) b.push_back(SCode::enum_{l.literal, translateComment(l.comment)});
  return b.finish();
}

std::optional<List<element>> makeEnumComponents(const List<SCode::enum_>& literals, const Absyn::info& info) {
  List<element>::Builder b;
  for (const SCode::enum_& l : literals) {
    std::optional<element> c = SCodeFuncs::sCode::makeEnumType(info, l);
    if (!c) return std::nullopt;
    b.push_back(*c);
  }
  return b.finish();
}

std::optional<element> expandEnumeration(const std::string& name, const List<SCode::enum_>& literals,
                                         const comment& cmt, const Absyn::info& info) {
  std::optional<List<element>> comps = makeEnumComponents(literals, info);
  if (!comps) return std::nullopt;
  SCode::parts parts;
  parts.elems = *comps;
  return element(SCode::CLASS{name, SCode::plainPrefixes, SCode::encapsulated::NOT_ENCAPSULATED,
                              SCode::partial::NOT_PARTIAL, SCode::R_ENUMERATION{}, SCode::PARTS{std::move(parts)}, cmt,
                              info});
}

std::optional<element> expandEnumerationClass(const element& e) {
  if (const SCode::CLASS* c = e.get<SCode::CLASS>())
    if (c->restriction.is<SCode::R_TYPE>())
      if (const SCode::ENUMERATION* en = c->classDef.get<SCode::ENUMERATION>())
        return expandEnumeration(c->name, en->literals, c->cmt, c->info);
  return e;
}

// ---- equations and algorithms -----------------------------------------------------------

List<equation> translateClassdefEquations(const List<Absyn::classPart>& parts) {
  return joinEquationSections<Absyn::EQUATIONS>(parts, false);
}

List<equation> translateClassdefInitialequations(const List<Absyn::classPart>& parts) {
  return joinEquationSections<Absyn::INITIALEQUATIONS>(parts, true);
}

List<SCode::algorithmSection> translateClassdefAlgorithms(const List<Absyn::classPart>& parts) {
  return algorithmSections<Absyn::ALGORITHMS>(parts);
}

List<SCode::algorithmSection> translateClassdefInitialalgorithms(const List<Absyn::classPart>& parts) {
  return algorithmSections<Absyn::INITIALALGORITHMS>(parts);
}

List<equation> translateEquations(const List<Absyn::equationItem>& items, bool initial) {
  List<equation>::Builder b;
  for (const Absyn::equationItem& item : items) {
    const Absyn::EQUATIONITEM* ei = item.get<Absyn::EQUATIONITEM>();
    if (!ei) continue;
    auto [cmt, info] = translateCommentWithLineInfoChanges(ei->comment, ei->info);
    b.push_back(translateEquation(ei->equation, cmt, info, initial));
  }
  return b.finish();
}

List<equation> translateEEquations(const List<Absyn::equationItem>& items, bool initial) {
  return translateEquations(items, initial);
}

namespace {

[[noreturn]] void wrongArgumentCount(const std::string& name, const Absyn::info& info) {
  throw Error::ErrorMessageInfo(Error::MSG_146, {name}, info);
}

// reinit, assert and terminate written as equations.
equation translateSpecialCall(const std::string& name, const Absyn::functionArgs& fargs, const comment& cmt,
                              const Absyn::info& info) {
  const Absyn::FUNCTIONARGS* fa = fargs.get<Absyn::FUNCTIONARGS>();
  if (!fa) wrongArgumentCount(name, info);
  const List<Absyn::exp>& pos = fa->arguments.first;
  const List<Absyn::namedArg>& named = fa->arguments.second;
  std::size_t np = pos.size(), nn = named.size();
  if (name == "reinit") {
    if (np != 2 || nn != 0) wrongArgumentCount(name, info);
    const Absyn::CREF* c = pos.head().get<Absyn::CREF>();
    if (!c) throw Error::ErrorMessageInfo(Error::MSG_1225, {}, info);
    return SCode::EQ_REINIT{c->componentRef, pos.tail().head(), cmt, info};
  }
  if (name == "assert") {
    if (np == 3 && nn == 0) return SCode::EQ_ASSERT{pos.head(), pos.tail().head(), pos.tail().tail().head(), cmt, info};
    if (np == 2 && nn == 0) return SCode::EQ_ASSERT{pos.head(), pos.tail().head(), assertionLevelError(), cmt, info};
    if (np == 2 && nn == 1 && named.head().argName == "level")
      return SCode::EQ_ASSERT{pos.head(), pos.tail().head(), named.head().argValue, cmt, info};
    wrongArgumentCount(name, info);
  }
  if (np != 1 || nn != 0) wrongArgumentCount(name, info);
  return SCode::EQ_TERMINATE{pos.head(), cmt, info};
}

std::vector<const Absyn::forIterator*> iteratorsOf(const Absyn::forIterators& its) {
  std::vector<const Absyn::forIterator*> v;
  for (const Absyn::forIterator& it : its) v.push_back(&it);
  return v;
}

}  // namespace

equation translateEquation(const Absyn::equation& eq, const comment& cmt, const Absyn::info& info, bool initial) {
  switch (eq.index()) {
    case Absyn::equation::index_of<Absyn::EQ_IF>: {
      const Absyn::EQ_IF& e = eq.as<Absyn::EQ_IF>();
      List<Absyn::exp>::Builder conds;
      List<List<equation>>::Builder branches;
      conds.push_back(e.condition);
      branches.push_back(translateEEquations(e.thenEquations, initial));
      for (const auto& [c, items] : e.elseIfBranches) {
        conds.push_back(c);
        branches.push_back(translateEEquations(items, initial));
      }
      return SCode::EQ_IF{conds.finish(), branches.finish(), translateEEquations(e.elseEquations, initial), cmt, info};
    }
    case Absyn::equation::index_of<Absyn::EQ_EQUALS>: {
      const Absyn::EQ_EQUALS& e = eq.as<Absyn::EQ_EQUALS>();
      return SCode::EQ_EQUALS{e.left, e.right, cmt, info};
    }
    case Absyn::equation::index_of<Absyn::EQ_CONNECT>: {
      const Absyn::EQ_CONNECT& e = eq.as<Absyn::EQ_CONNECT>();
      if (initial) {
        ErrorUtil::addSourceMessage(Error::MSG_221, {}, info);
        failLocated(kModule, "translateEquation", 1081,
                    "SCodeUtil.translateEquation: failed to translate an element\n");
      }
      return SCode::EQ_CONNECT{e.connectorA, e.connectorB, cmt, info};
    }
    case Absyn::equation::index_of<Absyn::EQ_FOR>: {
      const Absyn::EQ_FOR& e = eq.as<Absyn::EQ_FOR>();
      std::vector<const Absyn::forIterator*> its = iteratorsOf(e.loopIterators);
      if (its.empty())
        failLocated(kModule, "translateEquation", 1180,
                    "SCodeUtil.translateEquation: failed to translate an element\n");
      for (const Absyn::forIterator* it : its) {
        if (it->guardExp) {
          ErrorUtil::addSourceMessage(Error::MSG_63, {"For loops with guards not yet implemented"}, info);
          failLocated(kModule, "translateEquation", 1133, "error");
        }
      }
      return wrapLoops<SCode::EQ_FOR, equation>(its, translateEEquations(e.body, initial), cmt, info);
    }
    case Absyn::equation::index_of<Absyn::EQ_WHEN_E>: {
      const Absyn::EQ_WHEN_E& e = eq.as<Absyn::EQ_WHEN_E>();
      return SCode::EQ_WHEN{e.condition, translateEEquations(e.body, initial),
                            translateElseWhen(e.elseWhenBranches, initial), cmt, info};
    }
    default: {
      const Absyn::EQ_NORETCALL& e = eq.as<Absyn::EQ_NORETCALL>();
      if (isReinitAssertOrTerminate(e.callee))
        return translateSpecialCall(e.callee.as<Absyn::CREF_IDENT>().name, e.arguments, cmt, info);
      return SCode::EQ_NORETCALL{Absyn::CALL{e.callee, e.arguments}, cmt, info};
    }
  }
}

List<std::pair<Absyn::exp, List<equation>>> translateElseWhen(
    const List<std::pair<Absyn::exp, List<Absyn::equationItem>>>& branches, bool initial) {
  List<std::pair<Absyn::exp, List<equation>>>::Builder b;
  for (const auto& [c, items] : branches) b.push_back({c, translateEEquations(items, initial)});
  return b.finish();
}

bool isReinitAssertOrTerminate(const Absyn::componentRef& name) {
  const Absyn::CREF_IDENT* id = name.get<Absyn::CREF_IDENT>();
  return id && (id->name == "reinit" || id->name == "assert" || id->name == "terminate");
}

List<statement> translateClassdefAlgorithmitems(const List<Absyn::algorithmItem>& items) {
  List<statement>::Builder b;
  for (const Absyn::algorithmItem& item : items) {
    const Absyn::ALGORITHMITEM* ai = item.get<Absyn::ALGORITHMITEM>();
    if (!ai) continue;
    auto [cmt, info] = translateCommentWithLineInfoChanges(ai->comment, ai->info);
    b.push_back(translateClassdefAlgorithmItem(ai->statement, cmt, info));
  }
  return b.finish();
}

statement translateClassdefAlgorithmItem(const Absyn::algorithm& alg, const comment& cmt, const Absyn::info& info) {
  switch (alg.index()) {
    case Absyn::algorithm::index_of<Absyn::ALG_ASSIGN>: {
      const Absyn::ALG_ASSIGN& a = alg.as<Absyn::ALG_ASSIGN>();
      return SCode::ALG_ASSIGN{a.target, a.expression, cmt, info};
    }
    case Absyn::algorithm::index_of<Absyn::ALG_IF>: {
      const Absyn::ALG_IF& a = alg.as<Absyn::ALG_IF>();
      List<statement> thenB = translateClassdefAlgorithmitems(a.thenStatements);
      List<std::pair<Absyn::exp, List<statement>>> elseIfs = translateBranches(a.elseIfBranches);
      List<statement> elseB = translateClassdefAlgorithmitems(a.elseStatements);
      return SCode::ALG_IF{a.condition, thenB, elseIfs, elseB, cmt, info};
    }
    case Absyn::algorithm::index_of<Absyn::ALG_FOR>: {
      const Absyn::ALG_FOR& a = alg.as<Absyn::ALG_FOR>();
      std::vector<const Absyn::forIterator*> its = iteratorsOf(a.loopIterators);
      bool guarded = false;
      for (const Absyn::forIterator* it : its) guarded = guarded || it->guardExp.has_value();
      if (its.empty() || guarded)
        failLocated(kModule, "translateClassdefAlgorithmItem", 610,
                    "SCodeUtil.translateClassdefAlgorithmItem: invalid input\n");
      return wrapLoops<SCode::ALG_FOR, statement>(its, translateClassdefAlgorithmitems(a.body), cmt, info);
    }
    case Absyn::algorithm::index_of<Absyn::ALG_WHILE>: {
      const Absyn::ALG_WHILE& a = alg.as<Absyn::ALG_WHILE>();
      return SCode::ALG_WHILE{a.condition, translateClassdefAlgorithmitems(a.body), cmt, info};
    }
    case Absyn::algorithm::index_of<Absyn::ALG_WHEN_A>: {
      const Absyn::ALG_WHEN_A& a = alg.as<Absyn::ALG_WHEN_A>();
      List<std::pair<Absyn::exp, List<statement>>>::Builder b;
      b.push_back({a.condition, translateClassdefAlgorithmitems(a.body)});
      for (const auto& [c, items] : a.elseWhenBranches) b.push_back({c, translateClassdefAlgorithmitems(items)});
      return SCode::ALG_WHEN_A{b.finish(), cmt, info};
    }
    case Absyn::algorithm::index_of<Absyn::ALG_NORETCALL>: {
      const Absyn::ALG_NORETCALL& a = alg.as<Absyn::ALG_NORETCALL>();
      return SCode::ALG_NORETCALL{Absyn::CALL{a.callee, a.arguments}, cmt, info};
    }
    case Absyn::algorithm::index_of<Absyn::ALG_RETURN>: return SCode::ALG_RETURN{cmt, info};
    default: return SCode::ALG_BREAK{cmt, info};
  }
}

List<std::pair<Absyn::exp, List<statement>>> translateBranches(
    const List<std::pair<Absyn::exp, List<Absyn::algorithmItem>>>& branches) {
  List<std::pair<Absyn::exp, List<statement>>>::Builder b;
  for (const auto& [c, items] : branches) b.push_back({c, translateClassdefAlgorithmitems(items)});
  return b.finish();
}

List<element> translateEitemlist(bool reparse, const List<Absyn::elementItem>& items, SCode::visibility vis) {
  List<element>::Builder b;
  appendEitems(b, reparse, items, vis);
  return b.finish();
}

const Absyn::exp& assertionLevelError() {
  static const Absyn::exp e =
      Absyn::CREF{Absyn::CREF_FULLYQUALIFIED{Absyn::CREF_QUAL{"AssertionLevel", {}, Absyn::CREF_IDENT{"error", {}}}}};
  return e;
}

// ---- modifications and comments -----------------------------------------------------------

SCode::mod_ translateMod(const std::optional<Absyn::modification>& m, SCode::final finalPrefix, SCode::each eachPrefix,
                         const Absyn::info& info) {
  if (!m) {
    if (finalPrefix == SCode::final::FINAL) return SCode::MOD{finalPrefix, eachPrefix, {}, std::nullopt, info};
    return SCode::NOMOD{};
  }
  std::optional<Absyn::exp> binding;
  if (const Absyn::EQMOD* eq = m->eqMod.get<Absyn::EQMOD>()) binding = eq->exp;
  return SCode::MOD{finalPrefix, eachPrefix, translateArgs_tail(m->elementArgLst, {}), binding, info};
}

List<SCode::subMod> translateArgs(const List<Absyn::elementArg>& args) { return translateArgs_tail(args, {}); }

List<SCode::subMod> translateArgs_tail(const List<Absyn::elementArg>& args, const List<SCode::subMod>& acc) {
  List<SCode::subMod>::Builder b;
  for (const SCode::subMod& s : acc.reverse()) b.push_back(s);
  for (const Absyn::elementArg& arg : args) {
    if (const Absyn::MODIFICATION* md = arg.get<Absyn::MODIFICATION>()) {
      SCode::mod_ m = translateMod(md->modification, finalOf(md->final), translateEach(md->each), md->info);
      b.push_back(translateSub(md->path, m, md->info));
      continue;
    }
    const Absyn::REDECLARATION& rd = arg.as<Absyn::REDECLARATION>();
    std::string name = AbsynUtil::elementSpecName(rd.elementSpec);
    List<element> elts = translateElementspec(false, rd.constrainClass, rd.final, Absyn::innerOuter::NOT_INNER_OUTER,
                                              rd.redeclare, SCode::visibility::PUBLIC, rd.elementSpec, rd.info);
    if (elts.size() != 1) failLocated(kModule, "translateArgs_tail", 443, "SCodeUtil.translateArgs_tail");
    b.push_back(SCode::subMod{
        name, SCode::REDECL{SCode::redeclareMod{finalOf(rd.final), translateEach(rd.each), elts.head()}}});
  }
  return b.finish();
}

SCode::subMod translateSub(const Absyn::path& p, const SCode::mod_& m, const Absyn::info& info) {
  // The names of a dotted path, outermost first; the innermost level holds m.
  std::vector<const std::string*> names;
  Absyn::path cur = p;
  for (;;) {
    if (const Absyn::FULLYQUALIFIED* fq = cur.get<Absyn::FULLYQUALIFIED>()) {
      cur = fq->path;
    } else if (const Absyn::QUALIFIED* q = cur.get<Absyn::QUALIFIED>()) {
      names.push_back(&q->name);
      cur = q->path;
    } else {
      names.push_back(&cur.as<Absyn::IDENT>().name);
      break;
    }
  }
  SCode::subMod sub{*names.back(), m};
  for (std::size_t k = names.size() - 1; k-- > 0;)
    sub = SCode::subMod{*names[k], SCode::MOD{SCode::final::NOT_FINAL, SCode::each::NOT_EACH, List<SCode::subMod>{sub},
                                              std::nullopt, info}};
  return sub;
}

SCode::each translateEach(Absyn::each e) { return e == Absyn::each::EACH ? SCode::each::EACH : SCode::each::NOT_EACH; }

SCode::annotation translateAnnotation(const Absyn::annotation& ann) {
  return translateMod(Absyn::modification{ann, Absyn::NOMOD{}}, SCode::final::NOT_FINAL, SCode::each::NOT_EACH,
                      emptyInfo());
}

comment translateComment(const std::optional<Absyn::comment>& c) {
  if (!c) return SCode::emptyComment;
  comment r;
  if (c->annotation) r.annotation = translateAnnotation(*c->annotation);
  if (c->comment_) r.comment_ = StringZo::unescaped(*c->comment_);
  return r;
}

comment translateCommentList(const std::optional<Absyn::annotation>& ann,
                             const std::optional<std::string>& description) {
  comment r;
  if (ann) r.annotation = translateAnnotation(*ann);
  if (description) r.comment_ = StringZo::unescaped(*description);
  return r;
}

std::pair<comment, Absyn::info> translateCommentWithLineInfoChanges(const std::optional<Absyn::comment>& c,
                                                                    const Absyn::info& info) {
  comment cmt = translateComment(c);
  Absyn::info i = getInfoAnnotationOrDefault(cmt, info);
  return {std::move(cmt), std::move(i)};
}

SCode::mod_ mergeSCodeMods(const SCode::mod_& outer, const SCode::mod_& inner) {
  const SCode::MOD* o = outer.get<SCode::MOD>();
  const SCode::MOD* i = inner.get<SCode::MOD>();
  if (o && i) {
    List<SCode::subMod>::Builder b;
    for (const SCode::subMod& s : o->submods) b.push_back(s);
    return SCode::MOD{o->final, o->each, b.finish(i->submods), o->binding ? o->binding : i->binding, o->info};
  }
  if (outer.is<SCode::REDECL>() && inner.is<SCode::NOMOD>()) return outer;
  fail("SCodeUtil.mergeSCodeMods failed on:\nouterMod: " + modText(outer) + "\ninnerMod: " + modText(inner) + "\n");
}

std::optional<SCode::annotation> mergeSCodeOptAnn(const std::optional<SCode::annotation>& outer,
                                                  const std::optional<SCode::annotation>& inner) {
  if (!outer) return inner;
  if (!inner) return outer;
  return mergeSCodeMods(*outer, *inner);
}

// ---- modification rewriting ---------------------------------------------------------------

std::optional<Absyn::exp> constantBindingOrNone(const std::optional<Absyn::exp>& binding) {
  if (!binding) return std::nullopt;
  if (AbsynUtil::getCrefFromExp(true, true, *binding).empty()) return binding;
  return std::nullopt;
}

SCode::mod_ removeNonConstantBindingsKeepRedeclares(const SCode::mod_& m, bool removeAll) {
  const SCode::MOD* md = m.get<SCode::MOD>();
  if (!md) return m;
  return SCode::MOD{md->final, md->each, removeNonConstantBindingsKeepRedeclaresFromSubMod(md->submods, removeAll),
                    removeAll ? std::nullopt : constantBindingOrNone(md->binding), md->info};
}

List<SCode::subMod> removeNonConstantBindingsKeepRedeclaresFromSubMod(const List<SCode::subMod>& subs, bool removeAll) {
  List<SCode::subMod>::Builder b;
  for (const SCode::subMod& s : subs)
    b.push_back(SCode::subMod{s.ident, removeNonConstantBindingsKeepRedeclares(s.mod_, removeAll)});
  return b.finish();
}

std::optional<Absyn::exp> removeReferenceInBinding(const std::optional<Absyn::exp>& binding,
                                                   const Absyn::componentRef& cr) {
  if (!binding) return std::nullopt;
  List<Absyn::componentRef> refs = AbsynUtil::getCrefFromExp(true, true, *binding);
  if (AbsynUtil::removeCrefFromCrefs(refs, cr).size() == refs.size()) return binding;
  return std::nullopt;
}

SCode::mod_ removeSelfReferenceFromMod(const SCode::mod_& m, const Absyn::componentRef& self) {
  const SCode::MOD* md = m.get<SCode::MOD>();
  if (!md) return m;
  return SCode::MOD{md->final, md->each, removeSelfReferenceFromSubMod(md->submods, self),
                    removeReferenceInBinding(md->binding, self), md->info};
}

List<SCode::subMod> removeSelfReferenceFromSubMod(const List<SCode::subMod>& subs, const Absyn::componentRef& self) {
  List<SCode::subMod>::Builder b;
  for (const SCode::subMod& s : subs) b.push_back(SCode::subMod{s.ident, removeSelfReferenceFromMod(s.mod_, self)});
  return b.finish();
}

List<element> getRedeclareAsElements(const List<element>& elements) {
  List<element>::Builder b;
  for (const element& e : elements) {
    if (const SCode::CLASS* c = e.get<SCode::CLASS>()) {
      if (c->prefixes.redeclare == SCode::redeclare::REDECLARE && !c->classDef.is<SCode::CLASS_EXTENDS>())
        b.push_back(e);
    } else if (const SCode::COMPONENT* c = e.get<SCode::COMPONENT>()) {
      if (c->prefixes.redeclare == SCode::redeclare::REDECLARE) b.push_back(e);
    }
  }
  return b.finish();
}

List<SCode::subMod> makeElementsIntoSubMods(SCode::final finalPrefix, SCode::each eachPrefix,
                                            const List<element>& elements) {
  List<SCode::subMod>::Builder b;
  for (const element& e : elements) {
    std::optional<std::string> name;
    if (const SCode::CLASS* c = e.get<SCode::CLASS>()) {
      if (c->classDef.is<SCode::CLASS_EXTENDS>()) {
        std::string line =
            "- SCodeUtil.makeElementsIntoSubMods ignoring class-extends redeclare-as-element: " + elementText(e) + "\n";
        std::fputs(line.c_str(), stdout);
        continue;
      }
      name = c->name;
    } else if (const SCode::COMPONENT* c = e.get<SCode::COMPONENT>()) {
      name = c->name;
    }
    if (!name) {
      std::string line =
          "- SCodeUtil.makeElementsIntoSubMods ignoring redeclare-as-element redeclaration: " + elementText(e) + "\n";
      std::fputs(line.c_str(), stdout);
      continue;
    }
    b.push_back(SCode::subMod{*name, SCode::REDECL{SCode::redeclareMod{finalPrefix, eachPrefix, e}}});
  }
  return b.finish();
}

List<element> addRedeclareAsElementsToExtends(const List<element>& elements, const List<element>& redeclared) {
  if (redeclared.empty()) return elements;
  SCode::mod_ outer = SCode::MOD{SCode::final::NOT_FINAL, SCode::each::NOT_EACH,
                                 makeElementsIntoSubMods(SCode::final::NOT_FINAL, SCode::each::NOT_EACH, redeclared),
                                 std::nullopt, emptyInfo()};
  List<element>::Builder b;
  for (const element& e : elements) {
    const SCode::EXTENDS* x = e.get<SCode::EXTENDS>();
    if (!x) {
      b.push_back(e);
      continue;
    }
    b.push_back(SCode::EXTENDS{x->base_class, x->visibility, mergeSCodeMods(outer, x->modifications), x->ann, x->info,
                               SCode::extends_type::NormalExtends});
  }
  return b.finish();
}

Absyn::info elementInfo(const element& e) { return SCodeFuncs::sCode::elementInfo(e); }

}  // namespace SCodeUtil
