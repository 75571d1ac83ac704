#include "Front/NFSCodeFlattenRedeclare.h"

#include <vector>

#include "Back/Error.h"
#include "Back/ErrorUtil.h"
#include "Front/Dump.h"
#include "Front/NFSCodeLookup.h"
#include "Util/AbsynCompare.h"
#include "Util/Failure.h"
#include "Util/Flags.h"
#include "Util/MDebug.h"

namespace NFSCodeFlattenRedeclare {

using namespace NFSCodeEnv;

namespace {

using State = std::pair<env, List<replacement>>;

[[noreturn]] void propagateFailure() {
  ErrorUtil::addMessage(Error::MSG_63, {"NFSCodeFlattenRedeclare.propagateAttributes failed on unknown item."});
  throw InternalFailure("error");
}

Absyn::innerOuter propagateInnerOuter(Absyn::innerOuter old, Absyn::innerOuter n) {
  return n == Absyn::innerOuter::NOT_INNER_OUTER ? old : n;
}

SCode::prefixes propagatePrefixes(const SCode::prefixes& old, const SCode::prefixes& n) {
  SCode::prefixes r = n;
  r.innerOuter = propagateInnerOuter(old.innerOuter, n.innerOuter);
  return r;
}

SCode::attributes propagateAttributes(const SCode::attributes& old, const SCode::attributes& n) {
  SCode::attributes r = n;
  if (n.arrayDims.empty()) r.arrayDims = old.arrayDims;
  if (n.connectorType == SCode::connectorType::POTENTIAL) r.connectorType = old.connectorType;
  if (n.variability == Absyn::variability::VAR) r.variability = old.variability;
  if (n.direction == Absyn::direction::BIDIR) r.direction = old.direction;
  return r;
}

std::optional<SCode::element> propagateAttributesVar(const SCode::element& old, const SCode::element& n) {
  const auto* o = old.get<SCode::COMPONENT>();
  const auto* c = n.get<SCode::COMPONENT>();
  if (!o || !c) return std::nullopt;
  SCode::COMPONENT r = *c;
  r.prefixes = propagatePrefixes(o->prefixes, c->prefixes);
  r.attributes = propagateAttributes(o->attributes, c->attributes);
  return SCode::element(r);
}

std::optional<SCode::element> propagateAttributesClass(const SCode::element& old, const SCode::element& n) {
  const auto* o = old.get<SCode::CLASS>();
  const auto* c = n.get<SCode::CLASS>();
  if (!o || !c) return std::nullopt;
  SCode::CLASS r = *c;
  r.prefixes = propagatePrefixes(o->prefixes, c->prefixes);
  return SCode::element(r);
}

std::optional<State> pushRedeclareIntoExtends(const std::string& name, const item& i, const List<Absyn::path>& paths,
                                              const State& st) {
  const env& e = st.first;
  if (e.empty()) return std::nullopt;
  const extendsTable& old = e.head().extendsTable;
  std::vector<extends> out;
  List<Absyn::path> rest = paths;
  for (const extends& x : old.baseClasses) {
    if (!rest.empty() && AbsynCompare::pathEqualIgnoreFQ(x.baseClass, rest.head())) {
      // In place of a processed redeclaration of the same name, else at the end.
      std::vector<redeclaration> mods;
      bool placed = false;
      for (const redeclaration& r : x.redeclareModifiers) {
        const auto* p = r.get<PROCESSED_MODIFIER>();
        if (!placed && p && getItemName(p->modifier) == name) {
          mods.push_back(PROCESSED_MODIFIER{i});
          placed = true;
        } else {
          mods.push_back(r);
        }
      }
      if (!placed) mods.push_back(PROCESSED_MODIFIER{i});
      out.push_back(extends{x.baseClass, List<redeclaration>::fromVector(std::move(mods)), x.index, x.info});
      rest = rest.tail();
    } else {
      out.push_back(x);
    }
  }
  if (!rest.empty()) {
    std::string text = "NFSCodeFlattenRedeclare.pushRedeclareIntoExtends2 couldn't find the base classes {";
    bool first = true;
    for (const Absyn::path& p : rest) {
      text += (first ? "" : ", ") + Dump::pathString(p);
      first = false;
    }
    ErrorUtil::addMessage(Error::MSG_63, {text + "} for " + name});
    throw InternalFailure("error");
  }
  extendsTable t = old;
  t.baseClasses = List<extends>::fromVector(std::move(out));
  env ne = setEnvExtendsTable(t, e);
  return State{ne, List<replacement>::cons(PUSHED_INTO_EXTENDS{name, i, paths, old, t, ne}, st.second)};
}

State pushRedeclareIntoExtendsNoFail(const std::string& name, const item& i, const State& st) {
  std::optional<List<Absyn::path>> paths = NFSCodeLookup::lookupBaseClasses(name, st.first);
  if (!paths) return st;
  if (std::optional<State> r = pushRedeclareIntoExtends(name, i, *paths, st)) return *r;
  return st;
}

std::optional<State> replaceElementInScope(const std::string& name, const item& i, const State& st) {
  const env& e = st.first;
  if (e.empty()) return std::nullopt;
  std::optional<item> old = avlTreeGet(e.head().clsAndVars, name);
  if (!old) return std::nullopt;
  std::optional<item> prop = propagateItemPrefixes(*old, i);
  if (!prop) return std::nullopt;
  item ni = linkItemUsage(*old, *prop);
  env ne = setEnvClsAndVars(avlTreeReplace(e.head().clsAndVars, name, ni), e);
  return State{ne, List<replacement>::cons(REPLACED_LOCALLY{name, *old, ni, ne}, st.second)};
}

State replaceRedeclaredElementInEnv(const redeclaration& r, const State& st) {
  item i = r.as<PROCESSED_MODIFIER>().modifier;
  std::string name = getItemName(i);
  if (std::optional<State> s = replaceElementInScope(name, i, pushRedeclareIntoExtendsNoFail(name, i, st))) return *s;
  if (std::optional<List<Absyn::path>> paths = NFSCodeLookup::lookupBaseClasses(name, st.first))
    if (std::optional<State> s = pushRedeclareIntoExtends(name, i, *paths, st)) return *s;
  ErrorUtil::addSourceMessage(Error::MSG_214, {name, getScopeName(st.first)}, getItemInfo(i));
  throw InternalFailure("NFSCodeFlattenRedeclare.replaceRedeclaredElementInEnv\n");
}

}  // namespace

std::optional<item> propagateItemPrefixes(const item& old, const item& n) {
  if (old.is<ALIAS>() || n.is<ALIAS>()) return n;
  if (const auto* ro = old.get<REDECLARED_ITEM>()) return propagateItemPrefixes(ro->item, n);
  if (const auto* rn = n.get<REDECLARED_ITEM>()) {
    std::optional<item> r = propagateItemPrefixes(old, rn->item);
    if (!r) return std::nullopt;
    return item(REDECLARED_ITEM{*r, rn->declaredEnv});
  }
  if (const auto* ov = old.get<VAR>()) {
    const auto* nv = n.get<VAR>();
    if (!nv) propagateFailure();
    std::optional<SCode::element> el = propagateAttributesVar(ov->var, nv->var);
    if (!el) return std::nullopt;
    return item(VAR{*el, nv->isUsed});
  }
  const auto& oc = old.as<CLASS>();
  const auto* nc = n.get<CLASS>();
  if (!nc) propagateFailure();
  std::optional<SCode::element> el = propagateAttributesClass(oc.cls, nc->cls);
  if (!el) return std::nullopt;
  return item(CLASS{*el, nc->env, nc->classType});
}

redeclaration processRedeclare(const redeclaration& r, const env& e) {
  if (r.is<PROCESSED_MODIFIER>()) return r;
  const SCode::element& el = r.as<RAW_MODIFIER>().modifier;
  if (el.is<SCode::CLASS>())
    return PROCESSED_MODIFIER{REDECLARED_ITEM{CLASS{el, makeClassEnvironment(el, true), classType::USERDEFINED}, e}};
  if (el.is<SCode::COMPONENT>()) return PROCESSED_MODIFIER{REDECLARED_ITEM{newVarItem(el, true), e}};
  if (std::optional<Absyn::path> p = getEnvPath(e))
    MDebug::traceln("- NFSCodeFlattenRedeclare.processRedeclare failed on " + printRedeclarationStr(r) + " in " +
                    Dump::pathString(*p));
  throw InternalFailure("Expected not to fail but it did :)");
}

std::optional<std::tuple<item, env, List<replacement>>> replaceRedeclaredElementsInEnv(
    const List<redeclaration>& redeclares, const item& i, const env& typeEnv, const env& elementEnv) {
  if (redeclares.empty()) return std::make_tuple(i, typeEnv, List<replacement>());
  const auto* c = i.get<CLASS>();
  if (c && c->env.size() == 1) {
    std::vector<redeclaration> processed;
    for (const redeclaration& r : redeclares) processed.push_back(processRedeclare(r, elementEnv));
    State st{env::cons(c->env.head(), typeEnv), {}};
    for (const redeclaration& r : processed) st = replaceRedeclaredElementInEnv(r, st);
    return std::make_tuple(item(CLASS{c->cls, env{st.first.head()}, c->classType}), st.first.tail(), st.second);
  }
  if (Flags::isSet(Flags::FAILTRACE)) {
    std::string text = "- NFSCodeFlattenRedeclare.replaceRedeclaredElementsInEnv failed for:\n\tredeclares: ";
    bool first = true;
    for (const redeclaration& r : redeclares) {
      text += (first ? "" : "\n") + printRedeclarationStr(r);
      first = false;
    }
    text += "---------\n\n\titem: " + itemStr(i) + "\n\tin scope:" + getEnvName(elementEnv);
    MDebug::traceln(text);
  }
  return std::nullopt;
}

std::pair<std::optional<item>, std::optional<env>> replaceRedeclares(const List<redeclaration>& redeclares,
                                                                     const item& classItem, const env& classEnv,
                                                                     const env& elementEnv, redeclareStrategy s) {
  if (s == redeclareStrategy::SKIP_REDECLARES) return {classItem, classEnv};
  auto r = replaceRedeclaredElementsInEnv(redeclares, classItem, classEnv, elementEnv);
  if (!r) return {std::nullopt, std::nullopt};
  return {std::get<0>(*r), std::get<1>(*r)};
}

}  // namespace NFSCodeFlattenRedeclare
