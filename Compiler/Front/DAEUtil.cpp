#include "Front/DAEUtil.h"

#include <unordered_map>
#include <vector>

#include "Back/ErrorZo.h"
#include "Back/ExpressionCompare.h"
#include "Front/DAEUtilCref.h"
#include "Front/DAEDump.h"
#include "Front/Dump.h"
#include "Front/Expression.h"
#include "Util/AbsynCompare.h"
#include "Util/Failure.h"

namespace DAEUtil {

using namespace DAE;

// ---- element sources ----------------------------------------------------------------

DAE::elementSource createElementSource(const Absyn::info& info, const std::optional<Absyn::path>& partOf,
                                       const std::optional<componentRef>& instance,
                                       const std::optional<crefPair>& connectEquation,
                                       const std::optional<Absyn::path>& type) {
  elementSource s = addElementSourceFileInfo(info, emptyElementSource());
  s = addElementSourcePartOfOpt(partOf, s);
  s = addElementSourceInstanceOpt(instance, s);
  s = addElementSourceConnectOpt(connectEquation, s);
  return addElementSourceTypeOpt(s, type);
}

elementSource addElementSourceFileInfo(const Absyn::info& info, const elementSource& source) {
  elementSource s = source;
  s.info = info;
  return s;
}

elementSource addElementSourcePartOf(const elementSource& source, const Absyn::within& w) {
  elementSource s = source;
  s.partOfLst = List<Absyn::within>::cons(w, s.partOfLst);
  return s;
}

elementSource addElementSourcePartOfOpt(const std::optional<Absyn::path>& p, const elementSource& source) {
  if (!p) return source;
  return addElementSourcePartOf(source, Absyn::WITHIN{*p});
}

elementSource addElementSourceInstanceOpt(const std::optional<componentRef>& instance, const elementSource& source) {
  if (!instance) return source;
  elementSource s = source;
  s.instanceOpt = instance;
  return s;
}

elementSource addElementSourceConnectOpt(const std::optional<crefPair>& connectEquation, const elementSource& source) {
  if (!connectEquation) return source;
  elementSource s = source;
  s.connectEquationOptLst = List<std::optional<crefPair>>::cons(connectEquation, s.connectEquationOptLst);
  return s;
}

elementSource addElementSourceType(const elementSource& source, const Absyn::path& p) {
  elementSource s = source;
  s.typeLst = List<Absyn::path>::cons(p, s.typeLst);
  return s;
}

elementSource addElementSourceTypeOpt(const elementSource& source, const std::optional<Absyn::path>& p) {
  if (!p) return source;
  return addElementSourceType(source, *p);
}

elementSource addCommentToSource(const std::optional<SCode::comment>& c, const elementSource& source) {
  if (!c) return source;
  elementSource s = source;
  s.comment = List<SCode::comment>::cons(*c, s.comment);
  return s;
}

elementSource addAdditionalComment(const elementSource& source, const std::string& text) {
  SCode::comment c{std::nullopt, text};
  elementSource s = source;
  for (const SCode::comment& x : s.comment)
    if (SCode::equal_comment(x, c)) return s;
  s.comment = List<SCode::comment>::cons(c, s.comment);
  return s;
}

namespace {

// Entries of b, then of a, each once by eq; hash agrees with eq. Sources of
// merged equations collect long lists, so lookups go through a hash index.
template <class T, class Hash, class Eq>
List<T> unionOnTrue(const List<T>& a, const List<T>& b, Hash&& hash, Eq&& eq) {
  if (a.empty() && b.empty()) return a;
  std::vector<T> out;
  std::unordered_multimap<std::int64_t, std::size_t> index;
  auto add = [&](const T& x) {
    std::int64_t h = hash(x);
    for (auto [i, end] = index.equal_range(h); i != end; ++i)
      if (eq(x, out[i->second])) return;
    index.emplace(h, out.size());
    out.push_back(x);
  };
  for (const T& x : b) add(x);
  for (const T& x : a) add(x);
  return List<T>::fromVector(out);
}

std::int64_t hashWithin(const Absyn::within& w) {
  const auto* p = w.get<Absyn::WITHIN>();
  return p ? AbsynCompare::hashPath(p->path) : 0;
}

std::int64_t hashConnectEquation(const std::optional<crefPair>& c) {
  if (!c) return 0;
  return ExpressionCompare::mix(ExpressionCompare::hashComponentRef(c->first),
                                ExpressionCompare::hashComponentRef(c->second));
}

std::int64_t hashComment(const SCode::comment& c) { return c.comment_ ? AbsynCompare::identHash(*c.comment_) : 1; }

}  // namespace

elementSource mergeSources(const elementSource& s1, const elementSource& s2) {
  elementSource s;
  s.info = s1.info;
  s.instanceOpt = s1.instanceOpt ? s1.instanceOpt : s2.instanceOpt;
  s.partOfLst = unionOnTrue(s1.partOfLst, s2.partOfLst, hashWithin, AbsynCompare::withinEqual);
  s.connectEquationOptLst =
      unionOnTrue(s1.connectEquationOptLst, s2.connectEquationOptLst, hashConnectEquation, connectEquationOptEqual);
  // hashPath ignores a leading dot, as the equality does.
  s.typeLst = unionOnTrue(s1.typeLst, s2.typeLst, AbsynCompare::hashPath, AbsynCompare::pathEqualIgnoreFQ);
  s.comment = unionOnTrue(s1.comment, s2.comment, hashComment, SCode::equal_comment);
  return s;
}

const Absyn::info& getElementSourceFileInfo(const elementSource& source) { return source.info; }
const List<Absyn::path>& getElementSourceTypes(const elementSource& source) { return source.typeLst; }

const elementSource& getElementSource(const element& el) {
  switch (el.index()) {
    case element::index_of<VAR>: return el.as<VAR>().variable_.source;
    case element::index_of<WHEN_EQUATION>: return el.as<WHEN_EQUATION>().when.source;
    case element::index_of<REINIT>: return std::get<2>(el.as<REINIT>().reinit);
    default:
      return el.visit([](const auto& c) -> const elementSource& {
        if constexpr (requires { c.source; }) {
          return c.source;
        } else {
          return emptyElementSource();
        }
      });
  }
}

const elementSource& getStatementSource(const statement& s) {
  switch (s.index()) {
    case statement::index_of<STMT_FOR>: return s.as<STMT_FOR>().for_.source;
    case statement::index_of<STMT_WHEN>: return s.as<STMT_WHEN>().when.source;
    case statement::index_of<STMT_REINIT>: return std::get<2>(s.as<STMT_REINIT>().reinit);
    default:
      return s.visit([](const auto& c) -> const elementSource& {
        if constexpr (requires { c.source; }) {
          return c.source;
        } else {
          return emptyElementSource();
        }
      });
  }
}

List<Absyn::path> getClassList(const element& el) {
  if (const auto* v = el.get<VAR>()) return v->variable_.source.typeLst;
  return {};
}

bool connectEquationOptEqual(const std::optional<crefPair>& a, const std::optional<crefPair>& b) {
  if (!a || !b) return !a && !b;
  return ExpressionCompare::crefEqual(a->first, b->first) && ExpressionCompare::crefEqual(a->second, b->second);
}

element addComponentType2(const element& el, const Absyn::path& p) {
  const auto* v = el.get<VAR>();
  if (!v) return el;
  variable nv = v->variable_;
  nv.source = addElementSourceType(nv.source, p);
  return VAR{nv};
}

dAElist addComponentType(const dAElist& dae, const Absyn::path& p) {
  std::vector<element> out;
  for (const element& e : dae.elementLst) out.push_back(addComponentType2(e, p));
  return dAElist{List<element>::fromVector(out)};
}

dAElist addComponentTypeOpt(const dAElist& dae, const std::optional<Absyn::path>& p) {
  return p ? addComponentType(dae, *p) : dae;
}

binding setBindingSource(const binding& b, bindingSource source) {
  if (const auto* e = b.get<EQBOUND>()) return EQBOUND{e->exp_, e->evaluatedExp, e->constant_, source};
  if (const auto* v = b.get<VALBOUND>()) return VALBOUND{v->valBound, source};
  return b;
}

// ---- functions and the function tree ------------------------------------------------------

Absyn::path functionName(const function_& f) {
  switch (f.index()) {
    case function_::index_of<FUNCTION>: return f.as<FUNCTION>().function.path;
    case function_::index_of<RECORD_CONSTRUCTOR>: return std::get<0>(f.as<RECORD_CONSTRUCTOR>().constructor);
    default: return f.as<PARTIAL_DERIVATIVE>().path;
  }
}

bool isExtFunction(const function_& f) {
  const auto* fn = f.get<FUNCTION>();
  return fn && !fn->function.functions.empty() && fn->function.functions.head().is<FUNCTION_EXT>();
}

DAEUtilAvlTree::tree addDaeFunction(const List<function_>& fs, const DAEUtilAvlTree::tree& t) {
  DAEUtilAvlTree::tree r = t;
  for (const function_& f : fs) r = DAEUtilAvlTree::avlTreeAdd(r, functionName(f), f);
  return r;
}

DAEUtilAvlTree::tree addDaeExtFunction(const List<function_>& fs, const DAEUtilAvlTree::tree& t) {
  DAEUtilAvlTree::tree r = t;
  for (const function_& f : fs)
    if (isExtFunction(f)) r = DAEUtilAvlTree::avlTreeAdd(r, functionName(f), f);
  return r;
}

namespace {
std::string dotted(const Absyn::path& p) {
  std::string buf;
  return Dump::pathString2(buf, '.', Dump::makeNotFullyQualified(p));
}
}  // namespace

function_ getActualFunction(const DAEUtilAvlTree::entry& e) {
  if (!e.second)
    throw Error::ErrorMessage(
        ErrorZo::MSG_15104, List<std::string>{"DAEUtil.getFunctionList", "The function " + dotted(e.first) +
                                                                             " was expected but could not be found."});
  return *e.second;
}

functionMap addDaeFunctionNew(const List<function_>& fs, const functionMap& m) {
  functionMap r = m;
  for (const function_& f : fs) r = r.add(functionName(f), f);
  return r;
}

function_ getNamedFunction(const functionMap& m, const Absyn::path& p) {
  if (auto f = m.find_opt(p)) return *f;
  throw Error::ErrorMessage(ErrorZo::MSG_15104,
                            List<std::string>{"DAEUtil.getNamedFunction", "Not found: " + dotted(p)});
}

List<function_> getFunctionList(const DAEUtilAvlTree::tree& t) {
  std::vector<function_> out;
  for (const DAEUtilAvlTree::entry& e : DAEUtilAvlTree::avlTreeToList2(t)) out.push_back(getActualFunction(e));
  return List<function_>::fromVector(out);
}

void checkFunctions(const DAEUtilAvlTree::tree& t) {
  for (const DAEUtilAvlTree::entry& e : DAEUtilAvlTree::avlTreeToList2(t))
    if (!e.second) throw KernelFailure("The function " + dotted(e.first) + " was expected but could not be found.");
}

bool isValidFunctionEntry(const DAEUtilAvlTree::entry& e) { return e.second.has_value(); }
bool isInvalidFunctionEntry(const DAEUtilAvlTree::entry& e) { return !e.second.has_value(); }

List<Absyn::path> getDerivativePaths(const List<functionDefinition>& bodies) {
  std::vector<Absyn::path> out;
  auto add = [&out](const Absyn::path& p) {
    for (const Absyn::path& q : out)
      if (AbsynCompare::pathEqualIgnoreFQ(p, q)) return;
    out.push_back(p);
  };
  for (const functionDefinition& d : bodies) {
    const auto* m = d.get<FUNCTION_DER_MAPPER>();
    if (!m) continue;
    if (m->mapper.defaultDerivative) add(*m->mapper.defaultDerivative);
    add(m->mapper.derivativeFunction);
    for (const Absyn::path& p : m->mapper.lowerOrderDerivatives) add(p);
  }
  return List<Absyn::path>::fromVector(out);
}

bool convertInlineTypeToBool(inlineType it) { return it != inlineType::NO_INLINE; }

List<element> setElementOrder(const List<element>& elements) {
  CrefMap<std::int64_t> inputs, outputs;
  std::int64_t ni = 0, no = 0;
  for (const element& e : elements) {
    const auto* v = e.get<VAR>();
    if (!v) continue;
    if (v->variable_.direction.is<INPUT>()) inputs[v->variable_.componentRef] = ni++;
    if (v->variable_.direction.is<OUTPUT>()) outputs[v->variable_.componentRef] = no++;
  }
  std::vector<element> out;
  for (const element& e : elements) {
    const auto* v = e.get<VAR>();
    if (!v || v->variable_.direction.is<NEITHER>()) {
      out.push_back(e);
      continue;
    }
    variable nv = v->variable_;
    const componentRef& key = nv.componentRef;
    if (nv.direction.is<INPUT>())
      nv.direction = INPUT{inputs[key]};
    else
      nv.direction = OUTPUT{outputs[key]};
    out.push_back(VAR{nv});
  }
  return List<element>::fromVector(out);
}

functionDefinition setElementOrderInFunctionDef(const functionDefinition& d) {
  if (const auto* f = d.get<FUNCTION_DEF>()) return FUNCTION_DEF{setElementOrder(f->body)};
  if (const auto* f = d.get<FUNCTION_EXT>()) return FUNCTION_EXT{setElementOrder(f->body), f->externalDecl};
  return d;
}

function_ setElementOrderInFunctions(const function_& f) {
  const auto* fn = f.get<FUNCTION>();
  if (!fn) return f;
  modelicaFunction m = fn->function;
  std::vector<functionDefinition> defs;
  for (const functionDefinition& d : m.functions) defs.push_back(setElementOrderInFunctionDef(d));
  m.functions = List<functionDefinition>::fromVector(defs);
  return FUNCTION{m};
}

std::optional<std::pair<std::int64_t, variable>> getInputVarWithPosition(const element& el) {
  const auto* v = el.get<VAR>();
  if (!v) return std::nullopt;
  const auto* in = v->variable_.direction.get<INPUT>();
  if (!in || !in->index) return std::nullopt;
  return std::pair<std::int64_t, variable>(*in->index, v->variable_);
}

std::optional<std::pair<std::int64_t, variable>> getOutputVarWithPosition(const element& el) {
  const auto* v = el.get<VAR>();
  if (!v) return std::nullopt;
  const auto* out = v->variable_.direction.get<OUTPUT>();
  if (!out || !out->index) return std::nullopt;
  return std::pair<std::int64_t, variable>(*out->index, v->variable_);
}

bool subscriptIsConst(const DAE::subscript& s) {
  switch (s.index()) {
    case DAE::subscript::index_of<DAE::WHOLEDIM>: return true;
    case DAE::subscript::index_of<DAE::SLICE>: return Expression::isConst(s.as<DAE::SLICE>().exp_);
    case DAE::subscript::index_of<DAE::INDEX>: return Expression::isConst(s.as<DAE::INDEX>().exp_);
    default: return Expression::isConst(s.as<DAE::WHOLE_NONEXP>().exp_);
  }
}

}  // namespace DAEUtil
