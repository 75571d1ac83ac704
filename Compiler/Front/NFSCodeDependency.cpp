#include "Front/NFSCodeDependency.h"

#include <vector>

#include "Back/Error.h"
#include "Back/ErrorUtil.h"
#include "Back/MSystem.h"
#include "Front/AbsynTraverse.h"
#include "Front/AbsynUtil.h"
#include "Front/Dump.h"
#include "Front/NFSCodeCheck.h"
#include "Front/NFSCodeFlattenRedeclare.h"
#include "Front/NFSCodeLookup.h"
#include "Front/SCodeFuncs.h"
#include "Util/AbsynCompare.h"
#include "Util/Failure.h"
#include "Util/Flags.h"
#include "Util/MDebug.h"

namespace NFSCodeDependency {

using namespace NFSCodeEnv;
namespace L = NFSCodeLookup;
namespace R = NFSCodeFlattenRedeclare;

namespace {

const SCode::CLASS* asClass(const SCode::element& el) { return el.get<SCode::CLASS>(); }

std::string restrictionText(const SCode::restriction& r) {
  switch (r.index()) {
    case SCode::restriction::index_of<SCode::R_CLASS>: return "class";
    case SCode::restriction::index_of<SCode::R_OPTIMIZATION>: return "optimization";
    case SCode::restriction::index_of<SCode::R_MODEL>: return "model";
    case SCode::restriction::index_of<SCode::R_RECORD>:
      return r.as<SCode::R_RECORD>().operatorRecord ? "operator record" : "record";
    case SCode::restriction::index_of<SCode::R_BLOCK>: return "block";
    case SCode::restriction::index_of<SCode::R_CONNECTOR>:
      return r.as<SCode::R_CONNECTOR>().expandable ? "expandable connector" : "connector";
    case SCode::restriction::index_of<SCode::R_OPERATOR>: return "operator";
    case SCode::restriction::index_of<SCode::R_TYPE>: return "type";
    case SCode::restriction::index_of<SCode::R_PACKAGE>: return "package";
    case SCode::restriction::index_of<SCode::R_FUNCTION>: {
      const SCode::functionRestriction& f = r.as<SCode::R_FUNCTION>().functionKind;
      if (f.is<SCode::FR_OPERATOR_FUNCTION>()) return "operator function";
      if (f.is<SCode::FR_RECORD_CONSTRUCTOR>()) return "record constructor";
      if (const auto* n = f.get<SCode::FR_NORMAL_FUNCTION>()) return n->impure ? "impure function" : "function";
      return f.as<SCode::FR_EXTERNAL_FUNCTION>().impure ? "impure external function" : "external function";
    }
    case SCode::restriction::index_of<SCode::R_ENUMERATION>: return "enumeration";
    default: return "class";
  }
}

bool isOperator(const SCode::restriction& r) {
  if (r.is<SCode::R_OPERATOR>()) return true;
  const auto* f = r.get<SCode::R_FUNCTION>();
  return f && f->functionKind.is<SCode::FR_OPERATOR_FUNCTION>();
}

bool isOperatorRecord(const SCode::restriction& r) {
  const auto* rec = r.get<SCode::R_RECORD>();
  return rec && rec->operatorRecord;
}

bool isPlainFunction(const SCode::restriction& r) {
  const auto* f = r.get<SCode::R_FUNCTION>();
  return f && (f->functionKind.is<SCode::FR_NORMAL_FUNCTION>() || f->functionKind.is<SCode::FR_EXTERNAL_FUNCTION>());
}

void traceFailure(const std::string& what, const item& i, const env& e) {
  MDebug::traceln("- NFSCodeEnv." + what + " failed on " + getItemName(i) + " in " + getEnvName(e));
}

// Marks the item and walks its class body (steps shared by analyseItem and
// analyseItemNoStopOnUsed).
bool analyseClassItem(const item& i, const env& e);

bool analyseModifier(const SCode::mod_& m, const env& modEnv, const env& typeEnv, const Absyn::info& info);
bool analyseElement(const SCode::element& el, const env& e, const SCode::restriction& r, List<extends>& exts);
void analyseAnnotation(const SCode::annotation& ann, const env& e, const Absyn::info& info);
bool analyseConstrainClass(const std::optional<SCode::constrainClass>& cc, const env& e, const Absyn::info& info);

std::optional<SCode::constrainClass> constrainClassOf(const SCode::prefixes& p) {
  if (const auto* r = p.replaceable.get<SCode::REPLACEABLE>()) return r->constrainClass;
  return std::nullopt;
}

}  // namespace

// ---- classes and items ----

bool checkItemIsClass(const item& i) {
  if (i.is<CLASS>()) return true;
  if (const auto* v = i.get<VAR>())
    if (const auto* c = v->var.get<SCode::COMPONENT>()) {
      ErrorUtil::addSourceMessage(Error::MSG_58, {c->name}, c->info);
      return false;
    }
  return false;
}

bool analyseClass(const Absyn::path& className, const env& e, const Absyn::info& info) {
  std::optional<std::pair<item, env>> r = lookupClass(className, e, true, info, Error::MSG_3);
  if (!r) return false;
  if (!checkItemIsClass(r->first)) return false;
  return analyseItem(r->first, r->second);
}

bool analyseItem(const item& i, const env& e) {
  if (isItemUsed(i)) return true;
  if (i.is<VAR>()) {
    markItemAsUsed(i, e);
    return true;
  }
  if (const auto* c = i.get<CLASS>()) {
    const SCode::CLASS* cls = asClass(c->cls);
    if (cls && cls->name == "time") return true;
    if (c->classType == classType::BASIC_TYPE) return true;
    if (cls && c->env.size() == 1) return analyseClassItem(i, e);
  }
  traceFailure("analyseItem", i, e);
  return false;
}

bool analyseItemNoStopOnUsed(const item& i, const env& e) {
  if (i.is<VAR>()) {
    markItemAsUsed(i, e);
    return true;
  }
  if (const auto* c = i.get<CLASS>()) {
    if (c->classType == classType::BASIC_TYPE) return true;
    const SCode::CLASS* cls = asClass(c->cls);
    if (cls && c->env.size() == 1 && analyseClassItem(i, e)) return true;
    if (cls && cls->name == "time") return true;
  }
  if (Flags::isSet(Flags::FAILTRACE)) traceFailure("analyseItemNoStopOnUsed", i, e);
  return false;
}

namespace {

bool analyseRedeclaredClass(const SCode::element& el, const env& e) {
  const SCode::CLASS* c = asClass(el);
  if (!c) return false;
  if (c->prefixes.redeclare != SCode::redeclare::REDECLARE) return true;
  std::optional<std::pair<item, env>> r =
      L::lookupRedeclaredClassByItem(CLASS{el, env(), classType::USERDEFINED}, e, c->info);
  if (!r) return false;
  markItemAsUsed(r->first, r->second);
  return true;
}

bool analyseClassItem(const item& i, const env& e) {
  const auto& c = i.as<CLASS>();
  const SCode::CLASS& cls = c.cls.as<SCode::CLASS>();
  markItemAsUsed(i, e);
  env classEnv = env::cons(c.env.head(), e);
  if (!analyseClassDef(cls.classDef, cls.restriction, classEnv, false, cls.info)) return false;
  if (cls.cmt.annotation) analyseAnnotation(*cls.cmt.annotation, classEnv, cls.info);
  return analyseRedeclaredClass(c.cls, e);
}

}  // namespace

void markItemAsUsed(const item& i, const env& e) {
  if (const auto* v = i.get<VAR>()) {
    if (!v->isUsed) return;
    *v->isUsed = true;
    markEnvAsUsed(e);
    return;
  }
  if (const auto* c = i.get<CLASS>(); c && c->cls.is<SCode::CLASS>() && c->env.size() == 1) {
    if (c->env.head().isUsed) *c->env.head().isUsed = true;
    markEnvAsUsed(e);
    return;
  }
  throw InternalFailure("NFSCodeEnv.markItemAsUsed: invalid input\n");
}

void markEnvAsUsed(const env& e0) {
  env e = e0;
  while (!e.empty()) {
    const frame& f = e.head();
    if (!f.isUsed || *f.isUsed) return;
    bool goOn;
    if (f.frameType.is<IMPLICIT_SCOPE>())
      goOn = true;
    else if (!f.name)
      goOn = false;
    else
      goOn = analyseClass(Absyn::IDENT{*f.name}, e.tail(), Absyn::dummyInfo());
    if (!goOn) return;
    *f.isUsed = true;
    e = e.tail();
  }
}

void markAsUsedOnRestriction(const std::string& name, const SCode::restriction& r, const env& e) {
  if (e.empty()) return;
  if (!r.is<SCode::R_RECORD>() && !r.is<SCode::R_CONNECTOR>()) return;
  std::optional<item> i = avlTreeGet(e.head().clsAndVars, name);
  if (!i) return;
  if (const auto* v = i->get<VAR>(); v && v->isUsed) *v->isUsed = true;
}

bool analyseClassDef(const SCode::classDef& def, const SCode::restriction& r, const env& e, bool inModifierScope,
                     const Absyn::info& info) {
  switch (def.index()) {
    case SCode::classDef::index_of<SCode::PARTS>: {
      const SCode::parts& p = def.as<SCode::PARTS>().parts;
      List<extends> exts = getEnvExtendsFromTable(e);
      bool ok = true;
      for (const SCode::element& el : p.elems)
        if (!analyseElement(el, e, r, exts)) {
          ok = false;
          break;
        }
      if (!ok) {
        if (!isExternalObject(p.elems, e, info)) return false;
        if (!analyseClass(Absyn::IDENT{"constructor"}, e, info)) return false;
        return analyseClass(Absyn::IDENT{"destructor"}, e, info);
      }
      for (const List<SCode::equation>* eqs : {&p.eqns, &p.ieqns})
        for (const SCode::equation& eq : *eqs) analyseEquation(eq, e);
      for (const List<SCode::algorithmSection>* algs : {&p.algs, &p.ialgs})
        for (const SCode::algorithmSection& a : *algs) analyseAlgorithm(a, e);
      if (p.ext) {
        for (const Absyn::exp& arg : p.ext->args) analyseExp(arg, e, info);
        if (p.ext->annotation) analyseAnnotation(*p.ext->annotation, e, info);
      }
      return true;
    }
    case SCode::classDef::index_of<SCode::CLASS_EXTENDS>:
      ErrorUtil::addSourceMessage(Error::MSG_63, {"NFSCodeEnv.analyseClassDef failed on CLASS_EXTENDS"}, info);
      throw InternalFailure("error");
    case SCode::classDef::index_of<SCode::DERIVED>: {
      const auto& d = def.as<SCode::DERIVED>();
      if (e.empty()) return false;
      env lookupEnv = inModifierScope ? e : e.tail();
      std::optional<env> cleaned = removeRedeclaresFromLocalScope(lookupEnv);
      if (!cleaned) return false;
      if (!analyseClass(d.typeSpec.first, *cleaned, info)) return false;
      if (d.typeSpec.second)
        for (const Absyn::subscript& s : *d.typeSpec.second)
          if (const auto* sub = s.get<Absyn::SUBSCRIPT>()) analyseExp(sub->subscript, *cleaned, info);
      std::optional<L::typeSpecResult> t = L::lookupTypeSpec(d.typeSpec, lookupEnv, info);
      if (!t) return false;
      auto [ti, te] = resolveRedeclaredItem(t->i, t->e);
      te = mergeItemEnv(ti, te);
      auto r = R::replaceRedeclaredElementsInEnv(extractRedeclaresFromModifier(d.modification), ti, te, e);
      if (!r) return false;
      auto& [ri, re, replaced] = *r;
      // Elements replaced by the modification: the type is walked again as modified.
      if (!replaced.empty()) {
        if (re.empty()) return false;
        if (!analyseItemNoStopOnUsed(ri, re.tail())) return false;
      }
      return analyseModifier(d.modification, e, re, info);
    }
    case SCode::classDef::index_of<SCode::OVERLOAD>:
      for (const Absyn::path& p : def.as<SCode::OVERLOAD>().functionPaths)
        if (!analyseClass(p, e, info)) return false;
      return true;
    default: return true;
  }
}

item updateItemEnv(const item& i, const SCode::element& cls, const env& e) {
  if (const auto* c = i.get<CLASS>()) return CLASS{cls, e, c->classType};
  throw InternalFailure("NFSCodeEnv.updateItemEnv: invalid input\n");
}

// ---- class lookup ----

namespace {

std::optional<std::pair<item, env>> lookupClass2(const Absyn::path& p, const env& e, bool builtin,
                                                 const Absyn::info& info,
                                                 const std::optional<ErrorTypes::message>& msg);

std::optional<std::pair<item, env>> lookupNameInItemDep(const Absyn::path& p, const item& i, const env& e,
                                                        const std::optional<ErrorTypes::message>& msg) {
  if (e.empty()) return std::make_pair(i, e);
  if (const auto* v = i.get<VAR>()) {
    const auto* c = v->var.get<SCode::COMPONENT>();
    if (!c) return std::nullopt;
    std::optional<std::pair<item, env>> t = lookupClass(c->typeSpec.first, e, true, c->info, msg);
    if (!t || !isClassItem(t->first)) return std::nullopt;
    auto r = R::replaceRedeclaredElementsInEnv(extractRedeclaresFromModifier(c->modifications), t->first, t->second, e);
    if (!r) return std::nullopt;
    return lookupNameInItemDep(p, std::get<0>(*r), std::get<1>(*r), msg);
  }
  if (const auto* c = i.get<CLASS>(); c && c->cls.is<SCode::CLASS>() && c->env.size() == 1)
    return lookupClass(p, env::cons(c->env.head(), e), false, c->cls.as<SCode::CLASS>().info, msg);
  return std::nullopt;
}

std::optional<std::pair<item, env>> lookupClass2(const Absyn::path& p, const env& e, bool builtin,
                                                 const Absyn::info& info,
                                                 const std::optional<ErrorTypes::message>& msg) {
  if (p.is<Absyn::IDENT>()) {
    std::optional<L::lookupResult> r = L::lookupName(p, e, builtin, info, std::nullopt);
    if (!r) return std::nullopt;
    return std::make_pair(r->i, r->e);
  }
  if (const auto* q = p.get<Absyn::QUALIFIED>()) {
    if (q->name == "$ce" && q->path.is<Absyn::IDENT>() && !e.empty())
      return L::lookupInheritedName(q->path.as<Absyn::IDENT>().name, e.tail());
    std::optional<L::lookupResult> r = L::lookupName(Absyn::IDENT{q->name}, e, true, info, std::nullopt);
    if (!r) return std::nullopt;
    auto [i, ie] = resolveRedeclaredItem(r->i, r->e);
    if (!analyseItem(i, ie)) return std::nullopt;
    return lookupNameInItemDep(q->path, i, ie, msg);
  }
  std::optional<env> top = getEnvTopScope(e);
  if (!top) return std::nullopt;
  return lookupClass2(p.as<Absyn::FULLYQUALIFIED>().path, *top, false, info, msg);
}

}  // namespace

std::optional<std::pair<item, env>> lookupClass(const Absyn::path& p, const env& e, bool builtin,
                                                const Absyn::info& info,
                                                const std::optional<ErrorTypes::message>& msg) {
  std::optional<std::pair<item, env>> r = lookupClass2(p, e, builtin, info, msg);
  if (r) return resolveRedeclaredItem(r->first, r->second);
  if (msg) ErrorUtil::addSourceMessage(*msg, {Dump::pathString(p), getEnvName(e)}, info);
  return std::nullopt;
}

// ---- external objects ----

bool isExternalObject(const List<SCode::element>& elements, const env& e, const Absyn::info& info) {
  std::vector<std::string> names;
  bool removed = false;
  for (const SCode::element& el : elements) {
    if (const auto* x = el.get<SCode::EXTENDS>()) {
      const auto* id = x->base_class.get<Absyn::IDENT>();
      if (id && id->name == "ExternalObject") {
        removed = true;
        continue;
      }
      names.push_back("extends " + Dump::pathString(x->base_class));
      continue;
    }
    if (el.is<SCode::IMPORT>()) continue;
    if (std::optional<std::string> n = SCodeFuncs::sCode::getElementName(el)) names.push_back(*n);
  }
  if (!removed) return false;
  if (names.size() == 2 && ((names[0] == "constructor" && names[1] == "destructor") ||
                            (names[0] == "destructor" && names[1] == "constructor")))
    return true;
  bool hasC = false, hasD = false;
  for (const std::string& n : names) {
    hasC = hasC || n == "constructor";
    hasD = hasD || n == "destructor";
  }
  std::string what;
  if (!hasC && !hasD)
    what = "missing both constructor and destructor";
  else if (!hasC)
    what = "missing constructor";
  else if (!hasD)
    what = "missing destructor";
  else {
    std::vector<std::string> rest = names;
    for (const char* drop : {"constructor", "destructor"})
      for (auto it = rest.begin(); it != rest.end(); ++it)
        if (*it == drop) {
          rest.erase(it);
          break;
        }
    what = "contains invalid elements: ";
    for (std::size_t k = 0; k < rest.size(); ++k) what += (k ? ", " : "") + rest[k];
  }
  ErrorUtil::addSourceMessage(Error::MSG_169, {getEnvName(e), what}, info);
  return false;
}

// ---- elements and modifiers ----

namespace {

bool analyseTypeSpec(const Absyn::typeSpec& ts, const env& e, const Absyn::info& info) {
  if (!analyseClass(ts.first, e, info)) return false;
  if (ts.second)
    for (const Absyn::subscript& s : *ts.second)
      if (const auto* sub = s.get<Absyn::SUBSCRIPT>()) analyseExp(sub->subscript, e, info);
  return true;
}

bool analyseExtends(const Absyn::path& p, const env& e, const Absyn::info& info) {
  std::optional<std::pair<item, env>> r = lookupClass(p, e, true, info, std::nullopt);
  return r && analyseItem(r->first, r->second);
}

bool analyseRedeclareModifier(const SCode::element& el, const env& modEnv) {
  if (const SCode::CLASS* c = asClass(el))
    if (analyseClassDef(c->classDef, c->restriction, modEnv, true, c->info) &&
        analyseConstrainClass(constrainClassOf(c->prefixes), modEnv, c->info))
      return true;
  List<extends> none;
  analyseElement(el, modEnv, SCode::R_CLASS{}, none);
  return true;
}

bool analyseModifier(const SCode::mod_& m, const env& modEnv, const env& typeEnv, const Absyn::info& info) {
  if (m.is<SCode::NOMOD>()) return true;
  if (const auto* r = m.get<SCode::REDECL>()) return analyseRedeclareModifier(r->redeclaration.element, modEnv);
  const auto& mod = m.as<SCode::MOD>();
  for (const SCode::subMod& sm : mod.submods) {
    std::optional<L::lookupResult> found = L::lookupName(Absyn::IDENT{sm.ident}, typeEnv, true, info, std::nullopt);
    if (found) {
      auto [i, ie] = resolveRedeclaredItem(found->i, found->e);
      if (!NFSCodeCheck::checkModifierIfRedeclare(i, sm.mod_, info)) return false;
      if (!analyseItem(i, ie)) return false;
      if (!analyseModifier(sm.mod_, modEnv, mergeItemEnv(i, ie), info)) return false;
    } else if (!analyseModifier(sm.mod_, modEnv, typeEnv, info)) {
      return false;
    }
  }
  if (mod.binding) analyseExp(*mod.binding, modEnv, info);
  return true;
}

bool analyseConstrainClass(const std::optional<SCode::constrainClass>& cc, const env& e, const Absyn::info& info) {
  if (!cc) return true;
  if (!analyseClass(cc->path, e, info)) return true;
  std::optional<std::pair<item, env>> r = lookupClass(cc->path, e, true, info, Error::MSG_3);
  if (!r) return false;
  return analyseModifier(cc->modifier, e, r->second, info);
}

void analyseAnnotation(const SCode::annotation& ann, const env& e, const Absyn::info& info) {
  const auto* mod = ann.get<SCode::MOD>();
  if (!mod) return;
  for (const SCode::subMod& sm : mod->submods) {
    if (sm.ident != "derivative")
      if (std::optional<L::lookupResult> r = L::lookupName(Absyn::IDENT{sm.ident}, e, true, info, std::nullopt)) {
        auto [i, ie] = resolveRedeclaredItem(r->i, r->e);
        analyseItem(i, ie);
      }
    analyseModifier(sm.mod_, e, env(), info);
  }
}

bool analyseElement(const SCode::element& el, const env& e, const SCode::restriction& r, List<extends>& exts) {
  switch (el.index()) {
    case SCode::element::index_of<SCode::EXTENDS>: {
      const auto& x = el.as<SCode::EXTENDS>();
      if (const auto* id = x.base_class.get<Absyn::IDENT>(); id && id->name == "ExternalObject") return false;
      if (exts.empty()) return true;
      const extends& head = exts.head();
      std::optional<L::lookupResult> base = L::lookupBaseClassName(head.baseClass, e, x.info);
      if (!base) return false;
      if (!analyseExtends(head.baseClass, e, x.info)) return false;
      if (!analyseModifier(x.modifications, e, mergeItemEnv(base->i, base->e), x.info)) return false;
      exts = exts.tail();
      return true;
    }
    case SCode::element::index_of<SCode::COMPONENT>: {
      const auto& c = el.as<SCode::COMPONENT>();
      markAsUsedOnRestriction(c.name, r, e);
      for (const Absyn::subscript& s : c.attributes.arrayDims)
        if (const auto* sub = s.get<Absyn::SUBSCRIPT>()) analyseExp(sub->subscript, e, c.info);
      if (!analyseTypeSpec(c.typeSpec, e, c.info)) return false;
      std::optional<L::typeSpecResult> t = L::lookupTypeSpec(c.typeSpec, e, c.info);
      if (!t) return false;
      auto [ti, te] = resolveRedeclaredItem(t->i, t->e);
      env typeEnv = mergeItemEnv(ti, te);
      if (!NFSCodeCheck::checkRecursiveComponentDeclaration(c.name, c.info, typeEnv, ti, e)) return false;
      auto r = R::replaceRedeclaredElementsInEnv(extractRedeclaresFromModifier(c.modifications), ti, typeEnv, e);
      if (!r) return false;
      if (!analyseModifier(c.modifications, e, std::get<1>(*r), c.info)) return false;
      if (c.condition) analyseExp(*c.condition, e, c.info);
      return analyseConstrainClass(constrainClassOf(c.prefixes), e, c.info);
    }
    case SCode::element::index_of<SCode::CLASS>: {
      const auto& c = el.as<SCode::CLASS>();
      Absyn::path self = Absyn::IDENT{c.name};
      if (isOperator(c.restriction)) {
        if (isOperatorRecord(r)) return analyseClass(self, e, c.info);
        ErrorUtil::addSourceMessage(Error::MSG_1228, {c.name, restrictionText(r)}, c.info);
        return false;
      }
      if (r.is<SCode::R_OPERATOR>()) {
        if (!isPlainFunction(c.restriction)) {
          ErrorUtil::addSourceMessage(Error::MSG_1229, {c.name, restrictionText(c.restriction)}, c.info);
          return false;
        }
        if (analyseClass(self, e, c.info)) return true;
      }
      if (c.name == "equalityConstraint" || c.classDef.is<SCode::CLASS_EXTENDS>()) {
        if (analyseClass(self, e, c.info)) return true;
      }
      if (c.prefixes.innerOuter == Absyn::innerOuter::INNER || c.prefixes.innerOuter == Absyn::innerOuter::INNER_OUTER)
        analyseClass(self, e, c.info);
      return true;
    }
    default: return true;
  }
}

}  // namespace

// ---- expressions, equations and algorithms ----

namespace {

void analyseCref(const Absyn::componentRef& cr, const env& e, const Absyn::info& info) {
  if (cr.is<Absyn::WILD>()) return;
  Absyn::path p = AbsynUtil::crefToPathIgnoreSubscripts(cr);
  std::optional<std::pair<item, env>> r = lookupClass(p, e, true, info, std::nullopt);
  if (r) analyseItem(r->first, r->second);
}

}  // namespace

void analyseExp(const Absyn::exp& exp, const env& e, const Absyn::info& info) {
  auto enter = [&info](const Absyn::exp& x, env cur) -> std::pair<Absyn::exp, env> {
    if (const auto* c = x.get<Absyn::CREF>()) {
      analyseCref(c->componentRef, cur, info);
    } else if (const auto* call = x.get<Absyn::CALL>()) {
      analyseCref(call->callee, cur, info);
      if (const auto* it = call->arguments.get<Absyn::FOR_ITER_FARG>())
        cur = extendEnvWithIterators(it->iterators, MSystem::tmpTickIndex(implicitScopeCounter), cur);
    } else if (const auto* pe = x.get<Absyn::PARTEVALFUNCTION>()) {
      analyseCref(pe->callee, cur, info);
    }
    return {x, std::move(cur)};
  };
  auto exit = [](const Absyn::exp& x, env cur) -> std::pair<Absyn::exp, env> {
    if (const auto* call = x.get<Absyn::CALL>())
      if (call->arguments.is<Absyn::FOR_ITER_FARG>() && !cur.empty() && cur.head().frameType.is<IMPLICIT_SCOPE>())
        cur = cur.tail();
    return {x, std::move(cur)};
  };
  AbsynTraverse::traverseExpBidir(exp, enter, exit, e);
}

namespace {

void analyseCrefSubscripts(const Absyn::componentRef& cr, const env& e, const Absyn::info& info) {
  SCodeFuncs::sCode::traverseComponentRefExps(
      cr,
      [&](const Absyn::exp& x, int n) {
        analyseExp(x, e, info);
        return std::pair<Absyn::exp, int>(x, n);
      },
      0);
}

env forScope(const std::string& index, const env& e) {
  return extendEnvWithIterators(List<Absyn::forIterator>{Absyn::forIterator{index, std::nullopt, std::nullopt}},
                                MSystem::tmpTickIndex(implicitScopeCounter), e);
}

// Each equation once; a for-loop's iterator scope covers its range and body
// only, never the equations that follow it.
void analyseEquationIn(const SCode::equation& eq, const env& e) {
  switch (eq.index()) {
    case SCode::equation::index_of<SCode::EQ_IF>: {
      const auto& q = eq.as<SCode::EQ_IF>();
      for (const Absyn::exp& c : q.condition) analyseExp(c, e, q.info);
      for (const List<SCode::equation>& b : q.thenBranch)
        for (const SCode::equation& x : b) analyseEquationIn(x, e);
      for (const SCode::equation& x : q.elseBranch) analyseEquationIn(x, e);
      return;
    }
    case SCode::equation::index_of<SCode::EQ_EQUALS>: {
      const auto& q = eq.as<SCode::EQ_EQUALS>();
      analyseExp(q.lhs, e, q.info);
      analyseExp(q.rhs, e, q.info);
      return;
    }
    case SCode::equation::index_of<SCode::EQ_CONNECT>: {
      const auto& q = eq.as<SCode::EQ_CONNECT>();
      analyseCrefSubscripts(q.connector1, e, q.info);
      analyseCrefSubscripts(q.connector2, e, q.info);
      return;
    }
    case SCode::equation::index_of<SCode::EQ_FOR>: {
      const auto& q = eq.as<SCode::EQ_FOR>();
      env inner = forScope(q.index, e);
      if (q.range) analyseExp(*q.range, inner, q.info);
      for (const SCode::equation& x : q.equationLst) analyseEquationIn(x, inner);
      return;
    }
    case SCode::equation::index_of<SCode::EQ_WHEN>: {
      const auto& q = eq.as<SCode::EQ_WHEN>();
      analyseExp(q.condition, e, q.info);
      for (const auto& b : q.elseBranches) analyseExp(b.first, e, q.info);
      for (const SCode::equation& x : q.equationLst) analyseEquationIn(x, e);
      for (const auto& b : q.elseBranches)
        for (const SCode::equation& x : b.second) analyseEquationIn(x, e);
      return;
    }
    case SCode::equation::index_of<SCode::EQ_ASSERT>: {
      const auto& q = eq.as<SCode::EQ_ASSERT>();
      analyseExp(q.condition, e, q.info);
      analyseExp(q.message, e, q.info);
      analyseExp(q.level, e, q.info);
      return;
    }
    case SCode::equation::index_of<SCode::EQ_TERMINATE>: {
      const auto& q = eq.as<SCode::EQ_TERMINATE>();
      analyseExp(q.message, e, q.info);
      return;
    }
    case SCode::equation::index_of<SCode::EQ_REINIT>: {
      const auto& q = eq.as<SCode::EQ_REINIT>();
      analyseCref(q.state, e, q.info);
      analyseCrefSubscripts(q.state, e, q.info);
      analyseExp(q.value, e, q.info);
      return;
    }
    default: {
      const auto& q = eq.as<SCode::EQ_NORETCALL>();
      analyseExp(q.call, e, q.info);
      return;
    }
  }
}

void analyseStatement(const SCode::statement& st, const env& e) {
  Absyn::info info = SCodeFuncs::sCode::getStatementInfo(st);
  switch (st.index()) {
    case SCode::statement::index_of<SCode::ALG_ASSIGN>: {
      const auto& s = st.as<SCode::ALG_ASSIGN>();
      analyseExp(s.target, e, info);
      analyseExp(s.value, e, info);
      return;
    }
    case SCode::statement::index_of<SCode::ALG_IF>: {
      const auto& s = st.as<SCode::ALG_IF>();
      analyseExp(s.boolExpr, e, info);
      for (const auto& b : s.elseIfBranch) analyseExp(b.first, e, info);
      for (const SCode::statement& x : s.trueBranch) analyseStatement(x, e);
      for (const auto& b : s.elseIfBranch)
        for (const SCode::statement& x : b.second) analyseStatement(x, e);
      for (const SCode::statement& x : s.elseBranch) analyseStatement(x, e);
      return;
    }
    case SCode::statement::index_of<SCode::ALG_FOR>: {
      const auto& s = st.as<SCode::ALG_FOR>();
      env inner = forScope(s.index, e);
      if (s.range) analyseExp(*s.range, inner, info);
      for (const SCode::statement& x : s.forBody) analyseStatement(x, inner);
      return;
    }
    case SCode::statement::index_of<SCode::ALG_WHILE>: {
      const auto& s = st.as<SCode::ALG_WHILE>();
      analyseExp(s.condition, e, info);
      for (const SCode::statement& x : s.body) analyseStatement(x, e);
      return;
    }
    case SCode::statement::index_of<SCode::ALG_WHEN_A>: {
      const auto& s = st.as<SCode::ALG_WHEN_A>();
      for (const auto& b : s.branches) analyseExp(b.first, e, info);
      for (const auto& b : s.branches)
        for (const SCode::statement& x : b.second) analyseStatement(x, e);
      return;
    }
    case SCode::statement::index_of<SCode::ALG_NORETCALL>:
      analyseExp(st.as<SCode::ALG_NORETCALL>().call, e, info);
      return;
    default: return;
  }
}

}  // namespace

void analyseEquation(const SCode::equation& eq, const env& e) { analyseEquationIn(eq, e); }

void analyseAlgorithm(const SCode::algorithmSection& alg, const env& e) {
  for (const SCode::statement& st : alg) analyseStatement(st, e);
}

// ---- collecting the used program ----

namespace {

struct Collector {
  Absyn::path className;

  bool checkClassUsed(const item& i) const {
    if (const auto* c = i.get<CLASS>())
      if (const SCode::CLASS* cls = asClass(c->cls); cls && cls->name == "GraphicalAnnotationsProgram____") return true;
    return isItemUsed(i);
  }

  // The rebuilt class and the accumulated environment, or none when the class is dropped.
  std::optional<std::pair<SCode::element, env>> collectUsedClass(const SCode::element& el, const env& e,
                                                                 const avlTree& scope, const env& acc,
                                                                 const Absyn::path& classPath) {
    const SCode::CLASS* c = asClass(el);
    if (!c) throw InternalFailure("NFSCodeEnv.collectUsedClass: invalid input");
    std::optional<item> entry = avlTreeGet(scope, c->name);
    if (!entry) return std::nullopt;
    bool replaceable = c->prefixes.replaceable.is<SCode::REPLACEABLE>();
    item resolved = *entry;
    if (replaceable) {
      std::optional<std::pair<item, env>> r = L::resolveAlias(*entry, e);
      if (!r) return std::nullopt;
      resolved = r->first;
    }
    if (!checkClassUsed(resolved)) return std::nullopt;
    const env& ownEnv = getItemEnv(resolved);
    if (ownEnv.size() != 1) return std::nullopt;
    env inner = env::cons(ownEnv.head(), e);
    auto [def, newEnv] = collectUsedClassDef(c->classDef, inner, ownEnv.head(), classPath);
    SCode::CLASS rebuilt = *c;
    rebuilt.classDef = def;
    SCode::element rebuiltEl = rebuilt;
    item updated = updateItemEnv(resolved, rebuiltEl, newEnv);
    env out;
    if (replaceable) {
      out = extendEnvWithItem(updated, acc, c->name + std::string(baseClassSuffix));
      out = extendEnvWithItem(*entry, out, c->name);
    } else {
      out = extendEnvWithItem(updated, acc, c->name);
    }
    return std::make_pair(rebuiltEl, out);
  }

  std::pair<SCode::classDef, env> collectUsedClassDef(const SCode::classDef& def, const env& e, const frame& own,
                                                      const Absyn::path& classPath) {
    if (const auto* p = def.get<SCode::PARTS>()) {
      auto [elems, newEnv] = collectUsedElements(p->parts.elems, e, own, classPath);
      SCode::parts parts = p->parts;
      parts.elems = elems;
      return {SCode::PARTS{parts}, newEnv};
    }
    if (const auto* ce = def.get<SCode::CLASS_EXTENDS>()) {
      auto [elems, newEnv] = collectUsedElements(ce->parts.elems, e, own, classPath);
      SCode::CLASS_EXTENDS r = *ce;
      r.parts.elems = elems;
      return {r, newEnv};
    }
    return {def, env{own}};
  }

  std::pair<List<SCode::element>, env> collectUsedElements(const List<SCode::element>& elems, const env& e,
                                                           const frame& own, const Absyn::path& classPath) {
    frame emptied = own;
    emptied.clsAndVars = avlTree();
    env acc{emptied};
    bool keepConstants = AbsynCompare::pathEqualIgnoreFQ(className, classPath);
    std::vector<SCode::element> kept;
    for (const SCode::element& el : elems) {
      switch (el.index()) {
        case SCode::element::index_of<SCode::CLASS>: {
          auto r = collectUsedClass(el, e, own.clsAndVars, acc,
                                    AbsynUtil::joinPaths(classPath, Absyn::IDENT{el.as<SCode::CLASS>().name}));
          if (!r) break;
          kept.push_back(r->first);
          acc = r->second;
          break;
        }
        case SCode::element::index_of<SCode::COMPONENT>: {
          const auto& c = el.as<SCode::COMPONENT>();
          if (c.attributes.variability != Absyn::variability::CONST) {
            kept.push_back(el);
            acc = extendEnvWithItem(newVarItem(el, true), acc, c.name);
            break;
          }
          std::optional<item> entry = avlTreeGet(own.clsAndVars, c.name);
          if (!entry) break;
          if (!keepConstants && !isItemUsed(*entry)) break;
          kept.push_back(el);
          acc = extendEnvWithItem(*entry, acc, c.name);
          break;
        }
        default: kept.push_back(el); break;
      }
    }
    if (std::optional<env> cleaned = removeUnusedRedeclares(acc, e)) acc = *cleaned;
    return {List<SCode::element>::fromVector(std::move(kept)), acc};
  }

  std::optional<env> removeUnusedRedeclares(const env& newEnv, const env& enclosing) {
    if (newEnv.size() != 1) return std::nullopt;
    std::optional<env> lookupEnv = removeRedeclaresFromLocalScope(enclosing);
    if (!lookupEnv) return std::nullopt;
    frame f = newEnv.head();
    std::vector<extends> xs;
    for (const extends& x : f.extendsTable.baseClasses) {
      std::vector<redeclaration> keep;
      for (const redeclaration& r : x.redeclareModifiers) {
        std::optional<L::lookupResult> found = L::lookupSimpleName(getRedeclarationNameInfo(r).first, *lookupEnv);
        if (found && isItemUsed(found->i)) keep.push_back(r);
      }
      xs.push_back(extends{x.baseClass, List<redeclaration>::fromVector(std::move(keep)), x.index, x.info});
    }
    f.extendsTable.baseClasses = List<extends>::fromVector(std::move(xs));
    return env{f};
  }
};

}  // namespace

std::optional<std::pair<SCode::program, env>> collectUsedProgram(const env& marked, const SCode::program& program,
                                                                 const Absyn::path& className) {
  if (marked.empty()) return std::nullopt;
  Collector col{className};
  env acc = buildInitialEnv();
  const avlTree& scope = marked.head().clsAndVars;
  std::vector<SCode::element> kept;
  for (const SCode::element& el : program) {
    const SCode::CLASS* c = asClass(el);
    if (!c) continue;
    auto r = col.collectUsedClass(el, marked, scope, acc, Absyn::IDENT{c->name});
    if (!r) continue;
    kept.push_back(r->first);
    acc = r->second;
  }
  return std::make_pair(SCode::program::fromVector(std::move(kept)), acc);
}

// ---- class-extends and redeclaring classes of used bases ----

namespace {

void analyseClassExtendsDef(const SCode::element& el, classType ct, const env& classEnv) {
  const SCode::CLASS* c = asClass(el);
  if (!c || classEnv.empty()) return;
  Absyn::path self = Absyn::IDENT{c->name};
  if (ct == classType::CLASS_EXTENDS) {
    const auto* p = c->classDef.get<SCode::PARTS>();
    if (p && !p->parts.elems.empty())
      if (const auto* x = p->parts.elems.head().get<SCode::EXTENDS>()) {
        std::optional<L::lookupResult> base = L::lookupBaseClassName(x->base_class, classEnv, c->info);
        if (base && isItemUsed(base->i) && analyseClass(self, classEnv.tail(), c->info)) return;
      }
  }
  if (ct == classType::USERDEFINED && c->prefixes.redeclare == SCode::redeclare::REDECLARE) {
    std::optional<std::pair<item, env>> r =
        L::lookupRedeclaredClassByItem(CLASS{el, env(), ct}, classEnv.tail(), c->info);
    if (r && isItemUsed(r->first)) analyseClass(self, classEnv.tail(), c->info);
  }
}

// Left subtree, right subtree, node, in one walk; scopes of unused classes
// are skipped.
void analyseClassExtendsIn(const env& e) {
  if (e.empty()) throw InternalFailure("empty environment");
  const frame& f = e.head();
  if (f.name && f.isUsed && !*f.isUsed) return;
  for (const treeEntry& en : avlTreePostOrder(f.clsAndVars)) {
    if (f.name && f.isUsed && !*f.isUsed) return;
    const auto* c = en.value.get<CLASS>();
    if (!c || c->env.size() != 1) continue;
    env classEnv = env::cons(c->env.head(), e);
    analyseClassExtendsDef(c->cls, c->classType, classEnv);
    analyseClassExtendsIn(classEnv);
  }
}

}  // namespace

void analyseClassExtends(const env& e) { analyseClassExtendsIn(e); }

std::optional<std::pair<SCode::program, env>> analyse(const Absyn::path& className, const env& e,
                                                      const SCode::program& program) {
  if (!analyseClass(className, e, Absyn::dummyInfo())) return std::nullopt;
  analyseClassExtends(e);
  return collectUsedProgram(e, program, className);
}

}  // namespace NFSCodeDependency
