#include "Front/NFSCodeCheck.h"

#include "Back/Error.h"
#include "Back/ErrorExt.h"
#include "Back/ErrorUtil.h"
#include "Front/AbsynUtil.h"
#include "Front/Dump.h"
#include "Util/AbsynCompare.h"

namespace NFSCodeCheck {

using namespace NFSCodeEnv;

namespace {

std::string restrictionKind(const SCode::restriction& r) {
  switch (r.index()) {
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
    case SCode::restriction::index_of<SCode::R_FUNCTION>: return "function";
    case SCode::restriction::index_of<SCode::R_ENUMERATION>: return "enumeration";
    default: return "class";
  }
}

void fromHere(const Absyn::info& info) { ErrorUtil::addSourceMessage(Error::MSG_174, {}, info); }

void checkRedeclarationFinal(const std::string& name, const std::string& kind, SCode::final f, const Absyn::info& info,
                             const Absyn::info& elInfo) {
  if (f != SCode::final::FINAL) return;
  fromHere(info);
  ErrorUtil::addSourceMessage(Error::MSG_178, {"final", kind, name}, elInfo);
}

void checkRedeclarationVariability(const std::string& name, const std::string& kind, Absyn::variability v,
                                   const Absyn::info& info, const Absyn::info& elInfo) {
  if (v != Absyn::variability::CONST) return;
  fromHere(info);
  ErrorUtil::addSourceMessage(Error::MSG_178, {"constant", kind, name}, elInfo);
}

}  // namespace

bool isSelfReference(const std::string& name, const Absyn::path& scope, const Absyn::path& typePath) {
  if (const auto* fq = typePath.get<Absyn::FULLYQUALIFIED>())
    return AbsynCompare::pathEqualIgnoreFQ(fq->path, AbsynUtil::joinPaths(scope, Absyn::IDENT{name}));
  return AbsynUtil::pathLastIdent(scope) == AbsynUtil::pathFirstIdent(typePath);
}

bool checkRedeclareModifier(const redeclaration& r, const Absyn::path& basePath) {
  const auto* raw = r.get<RAW_MODIFIER>();
  const auto* c = raw ? raw->modifier.get<SCode::CLASS>() : nullptr;
  const auto* d = c ? c->classDef.get<SCode::DERIVED>() : nullptr;
  if (!d) return false;
  if (!isSelfReference(c->name, basePath, d->typeSpec.first)) return false;
  ErrorUtil::addSourceMessage(Error::MSG_153, {c->name, Dump::unparseTypeSpec(d->typeSpec)}, c->info);
  return true;
}

bool checkModifierIfRedeclare(const item& replaced, const SCode::mod_& m, const Absyn::info& info) {
  const auto* r = m.get<SCode::REDECL>();
  if (!r) return true;
  return checkRedeclaredElementPrefix(replaced, r->redeclaration.element, info);
}

bool checkRedeclaredElementPrefix(const item& replaced, const SCode::element& replacement, const Absyn::info& info) {
  const SCode::COMPONENT* oldComp = nullptr;
  const SCode::CLASS* oldCls = nullptr;
  if (const auto* v = replaced.get<VAR>()) oldComp = v->var.get<SCode::COMPONENT>();
  if (const auto* c = replaced.get<CLASS>()) oldCls = c->cls.get<SCode::CLASS>();
  const auto* newComp = replacement.get<SCode::COMPONENT>();
  const auto* newCls = replacement.get<SCode::CLASS>();
  if (oldComp && newComp) {
    std::int64_t before = ErrorExt::getNumErrorMessages();
    const std::string& name = oldComp->name;
    if (oldComp->prefixes.replaceable.is<SCode::NOT_REPLACEABLE>() &&
        !AbsynCompare::pathEqualIgnoreFQ(oldComp->typeSpec.first, newComp->typeSpec.first)) {
      fromHere(info);
      ErrorUtil::addSourceMessage(Error::MSG_41, {"component", name}, oldComp->info);
    }
    checkRedeclarationFinal(name, "component", oldComp->prefixes.final, info, oldComp->info);
    checkRedeclarationVariability(name, "component", oldComp->attributes.variability, info, oldComp->info);
    return ErrorExt::getNumErrorMessages() == before;
  }
  if (oldComp && newCls) {
    fromHere(info);
    ErrorUtil::addSourceMessage(
        Error::MSG_40, {"component", oldComp->name, "a " + restrictionKind(newCls->restriction)}, oldComp->info);
    return false;
  }
  if (oldCls && newCls) {
    std::int64_t before = ErrorExt::getNumErrorMessages();
    std::string kind = restrictionKind(oldCls->restriction);
    if (oldCls->prefixes.replaceable.is<SCode::NOT_REPLACEABLE>()) {
      fromHere(info);
      ErrorUtil::addSourceMessage(Error::MSG_41, {kind, oldCls->name}, oldCls->info);
    }
    checkRedeclarationFinal(oldCls->name, kind, oldCls->prefixes.final, info, oldCls->info);
    return ErrorExt::getNumErrorMessages() == before;
  }
  if (oldCls && newComp) {
    fromHere(info);
    ErrorUtil::addSourceMessage(Error::MSG_40, {restrictionKind(oldCls->restriction), newComp->name, "a component"},
                                oldCls->info);
    return false;
  }
  return true;
}

bool checkRecursiveComponentDeclaration(const std::string& name, const Absyn::info& info, const env& typeEnv,
                                        const item& typeItem, const env& compEnv) {
  if (typeEnv.empty()) return true;
  if (!envPrefixOf(typeEnv, compEnv)) return true;
  auto report = [&] {
    ErrorUtil::addSourceMessage(Error::MSG_92, {name, getItemName(typeItem)}, info);
    return false;
  };
  if (compEnv.empty() || !compEnv.head().name || compEnv.tail().empty()) return report();
  std::optional<item> decl = avlTreeGet(compEnv.tail().head().clsAndVars, *compEnv.head().name);
  if (!decl) return false;
  const auto* c = decl->get<CLASS>();
  if (!c) return false;
  const auto* cls = c->cls.get<SCode::CLASS>();
  if (cls && cls->restriction.is<SCode::R_FUNCTION>()) return true;
  return report();
}

bool checkClassExtendsReplaceability(const item& i) {
  const auto* c = i.get<CLASS>();
  const auto* cls = c ? c->cls.get<SCode::CLASS>() : nullptr;
  return cls && cls->prefixes.replaceable.is<SCode::REPLACEABLE>();
}

}  // namespace NFSCodeCheck
