#include "Front/NFEnvExtends.h"

#include <vector>

#include "Back/Error.h"
#include "Back/ErrorUtil.h"
#include "Front/AbsynUtil.h"
#include "Front/Dump.h"
#include "Front/NFSCodeLookup.h"
#include "Util/Failure.h"
#include "Util/Flags.h"
#include "Util/MDebug.h"

namespace NFEnvExtends {

using namespace NFSCodeEnv;

namespace {
Absyn::path pathOf(const std::vector<std::string>& ids, std::size_t from, std::size_t to) {
  Absyn::path p = Absyn::IDENT{ids[to - 1]};
  for (std::size_t i = to - 1; i-- > from;) p = Absyn::QUALIFIED{ids[i], p};
  return p;
}
}  // namespace

std::pair<Absyn::path, Absyn::path> splitExtendsErrorPath(const Absyn::path& p) {
  std::vector<std::string> ids;
  const Absyn::path* cur = &p;
  for (;;) {
    if (const auto* q = cur->get<Absyn::QUALIFIED>()) {
      ids.push_back(q->name);
      cur = &q->path;
    } else if (const auto* id = cur->get<Absyn::IDENT>()) {
      ids.push_back(id->name);
      break;
    } else {
      throw InternalFailure("NFEnvExtends.splitExtendsErrorPath: invalid input\n");
    }
  }
  for (std::size_t i = 1; i < ids.size(); ++i)
    if (ids[i] == "$bc") {
      if (i + 1 >= ids.size()) break;
      return {pathOf(ids, i + 1, ids.size()), pathOf(ids, 0, i)};
    }
  throw InternalFailure("NFEnvExtends.splitExtendsErrorPath: invalid input\n");
}

bool printExtendsError(const Absyn::path& errorPath, const env& e, const Absyn::info& info) {
  if (const auto* q = errorPath.get<Absyn::QUALIFIED>(); q && q->name == "$E")
    if (const auto* c = q->path.get<Absyn::QUALIFIED>()) {
      auto [base, part] = splitExtendsErrorPath(c->path);
      if (std::optional<env> e2 = removeExtendFromLocalScope(errorPath, e))
        if (printExtendsError2(c->name, base, part, *e2, info)) return true;
      return false;
    }
  if (Flags::isSet(Flags::FAILTRACE))
    MDebug::traceln("- NFEnvExtends.printExtendsError failed to print error " + Dump::pathString(errorPath));
  return false;
}

bool printExtendsError2(const std::string& code, const Absyn::path& baseClass, const Absyn::path& part,
                        const env& e, const Absyn::info& info) {
  std::string b = Dump::pathString(baseClass);
  if (code == code1) {
    ErrorUtil::addSourceMessage(Error::MSG_39, {b, getEnvName(e)}, info);
    return true;
  }
  if (code == code2) {
    if (const auto* id = part.get<Absyn::IDENT>()) {
      ErrorUtil::addSourceMessage(Error::MSG_59, {b}, info);
      return printInheritedExtendsError(id->name, getEnvExtendsFromTable(e), e);
    }
    return false;
  }
  if (code == code4) {
    std::optional<NFSCodeLookup::lookupResult> r = NFSCodeLookup::lookupFullyQualified(part, e);
    if (!r) return false;
    const auto* v = r->i.get<VAR>();
    const auto* c = v ? v->var.get<SCode::COMPONENT>() : nullptr;
    if (!c) return false;
    ErrorUtil::addSourceMessage(Error::MSG_174, {}, c->info);
    ErrorUtil::addSourceMessage(Error::MSG_60, {c->name, b}, info);
    return true;
  }
  return false;
}

bool printInheritedExtendsError(const std::string& name, const List<extends>& entries, const env& e) {
  for (const extends& x : entries) {
    std::optional<NFSCodeLookup::scopeResult> r =
        NFSCodeLookup::lookupInBaseClasses3(name, x, e, e, NFSCodeLookup::redeclareStrategy::SKIP_REDECLARES, {});
    if (!r || !r->found) continue;
    ErrorUtil::addSourceMessage(Error::MSG_174, {}, getItemInfo(r->found->i));
    ErrorUtil::addSourceMessage(Error::MSG_164,
                                {name, Dump::pathString(AbsynUtil::makeNotFullyQualified(x.baseClass))}, x.info);
  }
  return true;
}

}  // namespace NFEnvExtends
