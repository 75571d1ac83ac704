#include "Front/Prefix.h"

#include <vector>

#include "Util/Failure.h"

namespace Prefix {

prefix prefixAdd(const std::string& ident, const List<DAE::dimension>& dimensions,
                 const List<DAE::subscript>& subscripts, const prefix& pre, Absyn::variability variability,
                 const ClassInf::state& ciState) {
  componentPrefix next = NOCOMPPRE{};
  if (const auto* p = pre.get<PREFIX>()) next = p->compPre;
  return PREFIX{PRE{ident, dimensions, subscripts, next, ciState}, classPrefix{variability}};
}

Absyn::path prefixToPath(const prefix& pre) {
  const auto* p = pre.get<PREFIX>();
  if (!p) throw InternalFailure(locatedFailureText("Compiler/Front/Prefix", "prefixToPath", 45, "prefixToPath") + "\n");
  std::vector<std::string> ids;
  for (const componentPrefix* c = &p->compPre; const auto* e = c->get<PRE>(); c = &e->next) ids.push_back(e->prefix);
  if (ids.empty())
    throw InternalFailure(
        locatedFailureText("Compiler/Front/Prefix", "prefixToPath", 53, "Prefix.prefixToPath: invalid input") + "\n");
  Absyn::path path = Absyn::IDENT{ids.back()};
  for (auto it = ids.rbegin() + 1; it != ids.rend(); ++it) path = Absyn::QUALIFIED{*it, path};
  return path;
}

std::string prefixInstanceString(const prefix& pre) {
  const auto* p = pre.get<PREFIX>();
  if (!p) return "";
  std::vector<std::string> ids;
  for (const componentPrefix* c = &p->compPre; const auto* e = c->get<PRE>(); c = &e->next) ids.push_back(e->prefix);
  std::string s;
  for (auto it = ids.rbegin(); it != ids.rend(); ++it) s += (s.empty() ? "" : "$") + *it;
  return s;
}

std::pair<std::string, prefix> versionName(const std::string& className, const std::string& component,
                                           const prefix& pre) {
  prefix extended = prefixAdd(component, {}, {}, pre, Absyn::variability::CONST, ClassInf::UNKNOWN{Absyn::IDENT{""}});
  return {className + "$" + prefixInstanceString(extended), extended};
}

}  // namespace Prefix
