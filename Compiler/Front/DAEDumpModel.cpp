// DAEDump: declarations, functions and whole flat models as flat Modelica text.

#include <algorithm>
#include <charconv>
#include <vector>

#include "Back/ErrorZo.h"
#include "Front/ClassInfUtil.h"
#include "Front/DAEDump.h"
#include "Front/DAEUtil.h"
#include "Util/Numbers.h"
#include "Front/DAEDumpTplSupport.h"
#include "Front/Dump.h"
#include "Front/SCodeDump.h"
#include "Template/AbsynDumpTpl.h"
#include "Util/Flags.h"

namespace DAEDump {

using namespace DAE;
using namespace tplSupport;
#define LIT QOR_DAEDUMP_LIT

namespace {}  // namespace

std::optional<SCode::annotation> getAnnotationOpt(const std::optional<SCode::comment>& c) {
  if (!Flags::getConfigBool(Flags::SHOW_ANNOTATIONS) || !c) return std::nullopt;
  return c->annotation;
}

std::string dumpDistributionStr(const distribution& d) {
  return "Distribution(name = " + printExpStr(d.name) + ", params = " + printExpStr(d.params) +
         ", paramNames= " + printExpStr(d.paramNames) + ")";
}

exp expOfExtArgConst(const extArgConst& k) {
  switch (k.index()) {
    case extArgConst::index_of<EXTARG_BCONST>: return BCONST{k.as<EXTARG_BCONST>().value};
    case extArgConst::index_of<EXTARG_TCONST>: return TCONST{k.as<EXTARG_TCONST>().value};
    case extArgConst::index_of<EXTARG_ICONST>: return ICONST{k.as<EXTARG_ICONST>().value};
    case extArgConst::index_of<EXTARG_ENUM_LITERAL>: {
      const auto& l = k.as<EXTARG_ENUM_LITERAL>();
      return ENUM_LITERAL{l.name, l.index};
    }
    case extArgConst::index_of<EXTARG_RCONST>: return RCONST{k.as<EXTARG_RCONST>().value};
    default: return SCONST{k.as<EXTARG_SCONST>().value};
  }
}

namespace dAEDumpTpl {

// ---- prefixes and attributes ---------------------------------------------------------

text dumpVarVisibility(const text& txt, SCode::visibility v) {
  return v == SCode::visibility::PROTECTED ? LIT(txt, " protected") : txt;
}

text dumpVarKind(const text& txt, Absyn::variability v) {
  switch (v) {
    case Absyn::variability::DISCRETE: return LIT(txt, " discrete");
    case Absyn::variability::PARAM: return LIT(txt, " parameter");
    case Absyn::variability::CONST: return LIT(txt, " constant");
    default: return txt;
  }
}

text dumpVarDirection(const text& txt, const direction& d) {
  if (const auto* i = d.get<INPUT>())
    return i->index ? tokStr(LIT(txt, " input "), Numbers::intString(*i->index)) : LIT(txt, " input");
  if (const auto* o = d.get<OUTPUT>())
    return o->index ? tokStr(LIT(txt, " output "), Numbers::intString(*o->index)) : LIT(txt, " output");
  return txt;
}

text dumpFinalPrefixOpt(const text& txt, const std::optional<variableAttributes>& a) {
  if (a && a->final && *a->final) return LIT(txt, " final");
  return txt;
}

text dumpDimension(const text& txt, const dimension& d) { return expressionDumpTpl::dumpDimension(txt, d); }

text dumpDimensions(const text& txt, const dimensions& ds) {
  return iterSep(txt, sepComma(), ds, [](const text& t, const dimension& d) { return dumpDimension(t, d); });
}

text dumpTypeDimensions(const text& txt, const dimensions& dims) {
  if (dims.empty()) return txt;
  return LIT(dumpDimensions(LIT(txt, "["), dims), "]");
}

text dumpExpAttrOpt(const text& txt, const std::string& name, const std::optional<exp>& e) {
  if (!e) return txt;
  return dumpExp(LIT(Tpl::writeStr(name, txt), " = "), *e);
}

text dumpDistribution(const text& txt, const distribution& d) {
  text t = dumpExp(LIT(txt, "Distribution(name = "), d.name);
  t = dumpExp(LIT(t, ", params = "), d.params);
  t = dumpExp(LIT(t, ", paramNames = "), d.paramNames);
  return LIT(t, ")");
}

namespace {
const char* stateSelectStr(stateSelect s) {
  switch (s) {
    case stateSelect::NEVER: return "StateSelect.never";
    case stateSelect::AVOID: return "StateSelect.avoid";
    case stateSelect::DEFAULT: return "StateSelect.default";
    case stateSelect::PREFER: return "StateSelect.prefer";
    case stateSelect::ALWAYS: return "StateSelect.always";
  }
  return "";
}
const char* uncertaintyStr(uncertainty u) {
  switch (u) {
    case uncertainty::GIVEN: return "Uncertainty.given";
    case uncertainty::SOUGHT: return "Uncertainty.sought";
    case uncertainty::REFINE: return "Uncertainty.refine";
  }
  return "";
}
}  // namespace

namespace {
// The attribute list as one string when every piece takes the direct path.
bool directAttributes(std::string& out, const variableAttributes& a) {
  if (a.distributionOption || (a.startOrigin && Flags::isSet(Flags::SHOW_START_ORIGIN))) return false;
  bool first = true;
  auto attr = [&](const char* name, const std::optional<exp>& e) {
    if (!e) return true;
    out += first ? "(" : ", ";
    first = false;
    out += name;
    out += " = ";
    return directExp(out, *e);
  };
  if (!attr("quantity", a.quantity) || !attr("unit", a.unit_) || !attr("displayUnit", a.displayUnit) ||
      !attr("min", a.min) || !attr("max", a.max) || !attr("start", a.start) || !attr("fixed", a.fixed) ||
      !attr("nominal", a.nominal))
    return false;
  if (a.stateSelectOption) {
    out += first ? "(" : ", ";
    first = false;
    out += "stateSelect = ";
    out += stateSelectStr(*a.stateSelectOption);
  }
  if (a.uncertainOption) {
    out += first ? "(" : ", ";
    first = false;
    out += "uncertainty = ";
    out += uncertaintyStr(*a.uncertainOption);
  }
  if (!first) out += ')';
  return true;
}
}  // namespace

text dumpVariableAttributes(const text& txt, const variableAttributes& a) {
  if (std::string s; directAttributes(s, a)) return tokStr(txt, std::move(s));
  text t = Tpl::pushIter(sepComma(), Tpl::emptyText);
  auto item = [&t](const text& piece) { t = Tpl::nextIter(Tpl::writeText(piece, t)); };
  const text& e = Tpl::emptyText;
  item(dumpExpAttrOpt(e, "quantity", a.quantity));
  item(dumpExpAttrOpt(e, "unit", a.unit_));
  item(dumpExpAttrOpt(e, "displayUnit", a.displayUnit));
  item(dumpExpAttrOpt(e, "min", a.min));
  item(dumpExpAttrOpt(e, "max", a.max));
  item(dumpExpAttrOpt(e, "start", a.start));
  item(dumpExpAttrOpt(e, "fixed", a.fixed));
  item(dumpExpAttrOpt(e, "nominal", a.nominal));
  if (a.stateSelectOption) item(tokStr(LIT(e, "stateSelect = "), stateSelectStr(*a.stateSelectOption)));
  if (a.uncertainOption) item(tokStr(LIT(e, "uncertainty = "), uncertaintyStr(*a.uncertainOption)));
  if (a.distributionOption) item(dumpDistribution(LIT(e, "distribution = "), *a.distributionOption));
  if (Flags::isSet(Flags::SHOW_START_ORIGIN)) item(dumpExpAttrOpt(e, "startOrigin", a.startOrigin));
  t = Tpl::popIter(t);
  if (t.tokens.empty()) return txt;
  return LIT(Tpl::writeText(t, LIT(txt, "(")), ")");
}

text dumpVariableAttributesOpt(const text& txt, const std::optional<variableAttributes>& a) {
  return a ? dumpVariableAttributes(txt, *a) : txt;
}

text dumpCommentOpt(const text& txt, const std::optional<SCode::comment>& c) {
  return c ? dumpCommentStr(txt, c->comment_) : txt;
}

text dumpCompAnnotation(const text& txt, const std::optional<SCode::comment>& c) {
  auto ann = getAnnotationOpt(c);
  if (!ann) return txt;
  return SCodeDump::sCodeDumpTpl::dumpModifier(SCodeDump::defaultPrintOptions, *ann, LIT(txt, " annotation"));
}

text dumpClassAnnotation(const text& txt, const std::optional<SCode::comment>& c) {
  auto ann = getAnnotationOpt(c);
  if (!ann) return txt;
  return LIT(SCodeDump::sCodeDumpTpl::dumpModifier(SCodeDump::defaultPrintOptions, *ann, LIT(txt, "  annotation")),
             ";");
}

// ---- declaration types ------------------------------------------------------------------

namespace {

text dumpVarAttributes(const text& txt, const List<var>& vars) {
  if (vars.empty()) return txt;
  text t = LIT(txt, "(");
  t = iterSep(t, sepComma(), vars, [](const text& x, const var& v) {
    if (const auto* b = v.binding.get<EQBOUND>()) return dumpExp(LIT(Tpl::writeStr(v.name, x), " = "), b->exp_);
    return x;
  });
  return LIT(t, ")");
}

std::string renderedDimension(const dimension& d) {
  return Tpl::tplString([&](const text& t) { return dumpDimensions(t, dimensions{d}); });
}

text dumpFuncArg(const text& txt, const funcArg& a) {
  text t = LIT(dumpType(Tpl::emptyText, Tpl::emptyText, a.ty).first, " ");
  t = Tpl::writeText(t, txt);
  if (a.const_ == const_::C_CONST) t = LIT(t, "constant ");
  if (a.const_ == const_::C_PARAM) t = LIT(t, "parameter ");
  t = Tpl::writeStr(a.name, t);
  if (a.defaultBinding) t = Tpl::popBlock(dumpExp(LIT(indentBlock(t, 1), ":= "), *a.defaultBinding));
  return t;
}

text dumpFunctionType(const text& txt, const type_& ty) {
  const auto* f = ty.get<T_FUNCTION>();
  if (!f) return txt;
  const function_type& ft = f->funcType;
  text res = dumpType(Tpl::emptyText, Tpl::emptyText, ft.resultType).first;
  text t = iterSep(txt, sepComma(), ft.source,
                   [](const text& x, const Absyn::path& p) { return AbsynDumpTpl::dumpPath(x, p); });
  t = LIT(t, "<function>(");
  t = iterSep(t, sepComma(), ft.arguments, [](const text& x, const funcArg& a) { return dumpFuncArg(x, a); });
  return Tpl::writeText(res, LIT(t, ") => "));
}

}  // namespace

std::pair<text, text> dumpType(const text& txt, const text& attrs, const type_& ty) {
  switch (ty.index()) {
    case type_::index_of<T_INTEGER>: return {LIT(txt, "Integer"), dumpVarAttributes(attrs, ty.as<T_INTEGER>().varLst)};
    case type_::index_of<T_REAL>: return {LIT(txt, "Real"), dumpVarAttributes(attrs, ty.as<T_REAL>().varLst)};
    case type_::index_of<T_STRING>: return {LIT(txt, "String"), dumpVarAttributes(attrs, ty.as<T_STRING>().varLst)};
    case type_::index_of<T_BOOL>: return {LIT(txt, "Boolean"), dumpVarAttributes(attrs, ty.as<T_BOOL>().varLst)};
    case type_::index_of<T_TERNARY>:
      return {LIT(txt, "__Vantrel_Ternary"), dumpVarAttributes(attrs, ty.as<T_TERNARY>().varLst)};
    case type_::index_of<T_CLOCK>: return {LIT(txt, "Clock"), dumpVarAttributes(attrs, ty.as<T_CLOCK>().varLst)};
    case type_::index_of<T_ENUMERATION>: {
      text t = LIT(txt, "enumeration(");
      t = iterSep(t, sepComma(), ty.as<T_ENUMERATION>().names,
                  [](const text& x, const std::string& n) { return Tpl::writeStr(n, x); });
      return {LIT(t, ")"), attrs};
    }
    case type_::index_of<T_ARRAY>: {
      // One bracket for the nested arrays, the outermost dimension first.
      std::string dims;
      const type_* t = &ty;
      bool first = true;
      while (const auto* a = t->get<T_ARRAY>()) {
        std::string d = renderedDimension(a->dim);
        if (first) {
          dims = d;
          first = false;
        } else if (dims.empty()) {
          dims = d;
        } else {
          dims += ", " + d;
        }
        t = &a->ty;
      }
      auto [el, at] = dumpType(Tpl::emptyText, attrs, *t);
      text out = Tpl::writeText(el, txt);
      if (!dims.empty()) out = LIT(Tpl::writeStr(dims, LIT(out, "[")), "]");
      return {out, at};
    }
    case type_::index_of<T_NORETCALL>: return {LIT(txt, "<empty>"), attrs};
    case type_::index_of<T_UNKNOWN>: return {LIT(txt, "<unknown>"), attrs};
    case type_::index_of<T_COMPLEX>: {
      const ClassInf::state& st = ty.as<T_COMPLEX>().complexClassType;
      Absyn::path p = ClassInfUtil::getStateName(st);
      if (st.is<ClassInf::RECORD>()) return {AbsynDumpTpl::dumpPathNoQual(txt, p), attrs};
      return {AbsynDumpTpl::dumpPath(txt, p), attrs};
    }
    case type_::index_of<T_SUBTYPE_BASIC>: return dumpType(txt, attrs, ty.as<T_SUBTYPE_BASIC>().complexType);
    case type_::index_of<T_FUNCTION>: return {dumpFunctionType(txt, ty), attrs};
    case type_::index_of<T_TUPLE>: {
      text t = LIT(txt, "(");
      t = iterSep(t, sepComma(), ty.as<T_TUPLE>().types,
                  [](const text& x, const type_& m) { return dumpType(x, Tpl::emptyText, m).first; });
      return {LIT(t, ")"), attrs};
    }
    case type_::index_of<T_ANYTYPE>: return {LIT(txt, "<any>"), attrs};
    case type_::index_of<T_METABOXED>: return dumpType(LIT(txt, "#"), attrs, ty.as<T_METABOXED>().ty);
    case type_::index_of<T_METATYPE>: return dumpType(txt, attrs, ty.as<T_METATYPE>().ty);
    default: return {LIT(txt, "DAEDumpTpl.dumpType: Not yet implemented"), attrs};
  }
}

text dumpRecordVar(const text& txt, const var& v) {
  auto [ty, attrs] = dumpType(Tpl::emptyText, Tpl::emptyText, v.ty);
  text t = txt;
  if (v.attributes.visibility == SCode::visibility::PROTECTED)
    t = LIT(t, "protected ");
  else if (v.attributes.variability == Absyn::variability::CONST)
    t = LIT(t, "constant ");
  else
    t = LIT(t, "input ");
  t = Tpl::writeText(attrs, Tpl::writeStr(v.name, LIT(Tpl::writeText(ty, t), " ")));
  if (const auto* b = v.binding.get<EQBOUND>()) t = Tpl::popBlock(dumpExp(LIT(indentBlock(t, 1), "= "), b->exp_));
  return LIT(t, ";");
}

// ---- variable lines ---------------------------------------------------------------------

text dumpVar(const text& txt, bool showDimensions, const element& el) {
  const auto* vp = el.get<VAR>();
  if (!vp) return txt;
  const variable& v = vp->variable_;
  auto [ty, attrs] = dumpType(Tpl::emptyText, Tpl::emptyText, v.ty);
  text t = LIT(txt, " ");
  t = dumpVarVisibility(t, v.visibility);
  t = dumpFinalPrefixOpt(t, v.variableAttributesOption);
  t = dumpVarKind(t, v.variability);
  t = dumpVarDirection(t, v.direction);
  t = Tpl::writeText(ty, LIT(t, " "));
  if (showDimensions) t = dumpTypeDimensions(t, v.dims);
  t = dumpCref(LIT(t, " "), v.componentRef);
  t = Tpl::writeText(attrs, t);
  t = dumpVariableAttributesOpt(t, v.variableAttributesOption);
  if (v.binding) t = dumpExp(LIT(t, " = "), *v.binding);
  t = dumpCommentOpt(t, v.comment);
  t = dumpCompAnnotation(t, v.comment);
  return LIT(t, ";");
}

// ---- functions ------------------------------------------------------------------------------

namespace {

text dumpExtArg(const text& txt, const extArg& a) {
  switch (a.index()) {
    case extArg::index_of<EXTARG_NULLPTR>: return LIT(txt, "<epic null pointer hack>");
    case extArg::index_of<EXTARG_CREF>: return dumpCref(txt, std::get<0>(a.as<EXTARG_CREF>().cref));
    case extArg::index_of<EXTARG_CONST>: return dumpExp(txt, expOfExtArgConst(a.as<EXTARG_CONST>().value));
    default: {
      const auto& s = a.as<EXTARG_SIZE>();
      text t = dumpCref(LIT(txt, "size("), s.componentRef_);
      return LIT(tokStr(LIT(t, ", "), Numbers::intString(s.dim)), ")");
    }
  }
}

text dumpExternalDecl(const text& txt, const externalDecl& d) {
  text t = indentBlock(txt, 2);
  t = LIT(Tpl::writeStr(d.language, LIT(t, "external \"")), "\"");
  if (d.returnArg) t = LIT(dumpCref(LIT(t, " "), std::get<0>(*d.returnArg)), " =");
  if (!d.name.empty()) {
    t = LIT(Tpl::writeStr(d.name, LIT(t, " ")), "(");
    t = LIT(iterSep(t, sepComma(), d.args, [](const text& x, const extArg& a) { return dumpExtArg(x, a); }), ")");
  }
  return Tpl::popBlock(LIT(t, ";"));
}

text dumpFunctionElement(const text& txt, const element& el) {
  switch (el.index()) {
    case element::index_of<VAR>: return dumpVar(txt, true, el);
    case element::index_of<ALGORITHM>: return dumpFunctionAlgorithm(txt, "algorithm", el.as<ALGORITHM>().algorithm_);
    case element::index_of<INITIALALGORITHM>:
      return dumpFunctionAlgorithm(txt, "initial algorithm", el.as<INITIALALGORITHM>().algorithm_);
    default: return LIT(txt, "Element not found");
  }
}

text dumpFunctionBody(const text& txt, const List<element>& els) {
  return iterSep(txt, sepNewLine(), els, [](const text& x, const element& e) { return dumpFunctionElement(x, e); });
}

text dumpFunctionDefinition(const text& txt, const functionDefinition& d) {
  if (const auto* f = d.get<FUNCTION_DEF>()) return dumpFunctionBody(txt, f->body);
  if (const auto* f = d.get<FUNCTION_EXT>()) {
    text t = Tpl::newLine(Tpl::newLine(dumpFunctionBody(txt, f->body)));
    return dumpExternalDecl(t, f->externalDecl);
  }
  return txt;
}

Absyn::path lastIdent(const Absyn::path& p0) {
  const Absyn::path* p = &p0;
  for (;;) {
    if (const auto* q = p->get<Absyn::QUALIFIED>())
      p = &q->path;
    else if (const auto* f = p->get<Absyn::FULLYQUALIFIED>())
      p = &f->path;
    else
      return *p;
  }
}

text dumpRecordConstructor(const text& txt, const recordConstructor& rc) {
  const auto& [path, ty, source, variability] = rc;
  (void)source;
  (void)variability;
  text t = AbsynDumpTpl::dumpPathNoQual(LIT(txt, "function "), path);
  t = LIT(AbsynDumpTpl::dumpPathNoQual(LIT(t, " \"Automatically generated record constructor for "), path), "\"");
  t = Tpl::newLine(t);
  t = indentBlock(t, 2);
  const type_* fields = &ty;
  if (const auto* f = ty.get<T_FUNCTION>()) fields = &f->funcType.resultType;
  if (const auto* c = fields->get<T_COMPLEX>())
    t = iterSep(t, sepNewLine(), c->varLst, [](const text& x, const var& v) { return dumpRecordVar(x, v); });
  t = Tpl::softNewLine(t);
  t = Tpl::newLine(LIT(AbsynDumpTpl::dumpPath(LIT(t, "output "), lastIdent(path)), " res;"));
  t = Tpl::popBlock(t);
  return LIT(AbsynDumpTpl::dumpPathNoQual(LIT(t, "end "), path), ";");
}

}  // namespace

text dumpFunction(const text& txt, const function_& f) {
  switch (f.index()) {
    case function_::index_of<FUNCTION>: {
      const modelicaFunction& m = f.as<FUNCTION>().function;
      text t = m.isImpure ? LIT(txt, "impure ") : txt;
      t = AbsynDumpTpl::dumpPathNoQual(LIT(t, "function "), m.path);
      if (m.inlineType == inlineType::NORM_INLINE) t = LIT(t, " \"Inline before index reduction\"");
      if (m.inlineType == inlineType::AFTER_INDEX_RED_INLINE) t = LIT(t, " \"Inline after index reduction\"");
      t = Tpl::softNewLine(dumpCommentOpt(t, m.comment));
      t = iterSep(t, sepNewLine(), m.functions,
                  [](const text& x, const functionDefinition& d) { return dumpFunctionDefinition(x, d); });
      t = Tpl::softNewLine(t);
      t = Tpl::softNewLine(dumpClassAnnotation(t, m.comment));
      return LIT(AbsynDumpTpl::dumpPathNoQual(LIT(t, "end "), m.path), ";");
    }
    case function_::index_of<RECORD_CONSTRUCTOR>:
      return dumpRecordConstructor(txt, f.as<RECORD_CONSTRUCTOR>().constructor);
    default: {
      const auto& p = f.as<PARTIAL_DERIVATIVE>();
      text t = Tpl::newLine(AbsynDumpTpl::dumpPathNoQual(LIT(txt, "partial derivative "), p.path));
      t = LIT(AbsynDumpTpl::dumpPathNoQual(LIT(t, "  der("), p.derivedFunction), "(");
      t = iterSep(t, sepComma(), p.wrtVars, [](const text& x, const std::string& s) { return Tpl::writeStr(s, x); });
      return LIT(t, "));");
    }
  }
}

namespace {

text equationSection(const text& txt, const char* keyword, const List<element>& els) {
  if (els.empty()) return txt;
  text t = Tpl::newLine(tokStr(txt, keyword));
  t = indentBlock(t, 2);
  t = iterSep(t, sepNewLine(), els, [](const text& x, const element& e) { return dumpEquationElement(x, e); });
  return Tpl::softNewLine(Tpl::popBlock(t));
}

text algorithmSections(const text& txt, const char* keyword, const List<element>& els) {
  if (els.empty()) return txt;
  // One iteration: an empty section leaves an empty line before the next one.
  text t = iterSep(Tpl::softNewLine(txt), sepNewLine(), els, [keyword](const text& x, const element& e) {
    if (const auto* a = e.get<ALGORITHM>()) return dumpFunctionAlgorithm(x, keyword, a->algorithm_);
    if (const auto* a = e.get<INITIALALGORITHM>()) return dumpFunctionAlgorithm(x, keyword, a->algorithm_);
    return x;
  });
  return Tpl::softNewLine(t);
}

text dumpComp(const text& txt, const sectionedClass& c) {
  text t = Tpl::writeStr(c.name, LIT(txt, "class "));
  t = Tpl::softNewLine(dumpCommentOpt(t, c.comment));
  t = iterSep(t, sepNewLine(), c.sections.vars, [](const text& x, const element& e) { return dumpVar(x, false, e); });
  t = Tpl::softNewLine(t);
  t = equationSection(t, "initial equation", c.sections.initialEquations);
  t = algorithmSections(t, "initial algorithm", c.sections.initialAlgorithms);
  t = equationSection(t, "equation", c.sections.equations);
  t = algorithmSections(t, "algorithm", c.sections.algorithms);
  t = Tpl::softNewLine(t);
  t = Tpl::softNewLine(dumpClassAnnotation(t, c.comment));
  return Tpl::newLine(LIT(Tpl::writeStr(c.name, LIT(t, "end ")), ";"));
}

}  // namespace

}  // namespace dAEDumpTpl

elementSections splitElements(const List<element>& elements) {
  std::vector<element> vars, ieqs, ialgs, eqs, algs, exts;
  for (const element& e : elements) {
    switch (e.index()) {
      case element::index_of<VAR>: vars.push_back(e); break;
      case element::index_of<INITIALDEFINE>:
      case element::index_of<INITIAL_ARRAY_EQUATION>:
      case element::index_of<INITIAL_COMPLEX_EQUATION>:
      case element::index_of<INITIAL_IF_EQUATION>:
      case element::index_of<INITIALEQUATION>:
      case element::index_of<INITIAL_NORETCALL>: ieqs.push_back(e); break;
      case element::index_of<ALGORITHM>: algs.push_back(e); break;
      case element::index_of<INITIALALGORITHM>: ialgs.push_back(e); break;
      case element::index_of<EXTOBJECTCLASS>: exts.push_back(e); break;
      case element::index_of<COMP>: {
        // The nested component's elements, last first, at its place.
        std::vector<element> inner;
        for (const element& x : e.as<COMP>().dAElist) inner.push_back(x);
        vars.insert(vars.end(), inner.rbegin(), inner.rend());
        break;
      }
      default: eqs.push_back(e); break;
    }
  }
  return elementSections{List<element>::fromVector(vars),  List<element>::fromVector(ieqs),
                         List<element>::fromVector(ialgs), List<element>::fromVector(eqs),
                         List<element>::fromVector(algs),  List<element>::fromVector(exts)};
}

sectionedClass dumpDAEList(const element& el) {
  const auto* c = el.get<COMP>();
  if (!c) throw Error::ErrorMessage(ErrorZo::MSG_15104, List<std::string>{"DAEDump.dumpDAEList", "Expected DAE.COMP."});
  return sectionedClass{c->ident_, splitElements(c->dAElist), c->comment};
}

std::string functionNameStr(const function_& f) {
  switch (f.index()) {
    case function_::index_of<FUNCTION>: return Dump::pathStringNoQual(f.as<FUNCTION>().function.path);
    case function_::index_of<RECORD_CONSTRUCTOR>:
      return Dump::pathStringNoQual(std::get<0>(f.as<RECORD_CONSTRUCTOR>().constructor));
    default: return Dump::pathStringNoQual(f.as<PARTIAL_DERIVATIVE>().path);
  }
}

int funcGreaterThan(const function_& a, const function_& b) {
  int c = functionNameStr(a).compare(functionNameStr(b));
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

bool isVisibleFunction(bool disableRecordConstructorOutput, bool inlineFunctions, const function_& f) {
  if (const auto* fn = f.get<FUNCTION>()) {
    const modelicaFunction& m = fn->function;
    if (!m.functions.empty()) {
      if (const auto* ext = m.functions.head().get<FUNCTION_EXT>(); ext && ext->externalDecl.language == "builtin")
        return false;
    }
    if (m.inlineType == inlineType::BUILTIN_INLINE) return !inlineFunctions;
    return true;
  }
  if (f.is<RECORD_CONSTRUCTOR>()) return !disableRecordConstructorOutput;
  return true;
}

namespace {
// The visible functions of fs, stably sorted by name.
visibleFunctions selectVisible(const std::vector<function_>& fs) {
  bool disable = Flags::isSet(Flags::DISABLE_RECORD_CONSTRUCTOR_OUTPUT);
  bool inl = Flags::isSet(Flags::INLINE_FUNCTIONS);
  std::vector<std::pair<std::string, function_>> named;
  for (const function_& f : fs)
    if (isVisibleFunction(disable, inl, f)) named.emplace_back(functionNameStr(f), f);
  std::stable_sort(named.begin(), named.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<function_> out;
  out.reserve(named.size());
  for (auto& p : named) out.push_back(std::move(p.second));
  return visibleFunctions{List<function_>::fromVector(out)};
}
}  // namespace

visibleFunctions dumpFunctionListAlt(const List<function_>& functionsByKey) {
  List<function_> descending = functionsByKey.reverse();
  return selectVisible(std::vector<function_>(descending.begin(), descending.end()));
}

visibleFunctions dumpFunctionList(const DAEUtilAvlTree::tree& t) {
  List<function_> fs = DAEUtil::getFunctionList(t);
  return selectVisible(std::vector<function_>(fs.begin(), fs.end()));
}

std::string dumpDAEStr(const dAElist& dae, const List<function_>& functionsByKey) {
  visibleFunctions fs = dumpFunctionListAlt(functionsByKey);
  std::vector<sectionedClass> classes;
  for (const element& e : dae.elementLst) classes.push_back(dumpDAEList(e));
  return Tpl::tplString([&](const text& txt) {
    text t = txt;
    bool first = true;
    for (const function_& f : fs.functions) {
      if (!first) t = Tpl::newLine(Tpl::newLine(t));
      first = false;
      t = dAEDumpTpl::dumpFunction(t, f);
    }
    if (!fs.functions.empty()) t = Tpl::newLine(Tpl::newLine(t));
    first = true;
    for (const sectionedClass& c : classes) {
      if (!first) t = Tpl::newLine(t);
      first = false;
      t = dAEDumpTpl::dumpComp(t, c);
    }
    return t;
  });
}

}  // namespace DAEDump
