// FCoreUtil: how a node of the environment graph looks in a GraphML picture.

#include "Front/Dump.h"
#include "Front/FCoreData.h"
#include "Front/FCoreUtil.h"
#include "Front/SCodeFuncs.h"

namespace FCoreUtil {

graphmlNode fGraphDump__graphml(const node& n) {
  namespace S = SCodeFuncs::sCode;
  const std::string k = fNode__dataStr(n.data_);
  const std::string& nm = n.name_;
  const data& d = n.data_;
  if (const auto* cl = d.get<FCore::CL>()) {
    bool rd = S::isElementRedeclare(cl->e), rp = S::isElementReplaceable(cl->e);
    bool ce = fNode__isClassExtends(n);
    if (rd && rp) return {"FFFF00", 4, (ce ? "rdrpCE:" : "rdrpC:") + nm};
    if (rd) return {"FFFF00", 4, (ce ? "rdCE:" : "rdC:") + nm};
    if (rp) return {"FF0000", 0, "rpC:" + nm};
    return {"C0C0C0", 0, k + ":" + nm};
  }
  if (const auto* co = d.get<FCore::CO>()) {
    bool rd = S::isElementRedeclare(co->e), rp = S::isElementReplaceable(co->e);
    if (rd && rp) return {"FFFF00", 2, "rdrpc:" + nm};
    if (rd) return {"FFFF00", 2, "rdc:" + nm};
    if (rp) return {"FF0000", 2, "rpc:" + nm};
    return {"FFFFFF", 2, k + ":" + nm};
  }
  if (d.get<FCore::EX>()) return {"339966", 1, k + ":" + nm};
  if (const auto* e = d.get<FCore::EXP>()) return {"993366", 4, k + ":" + Dump::printExpStr(e->e)};
  if (const auto* c = d.get<FCore::CR>()) return {"993366", 6, k + ":" + Dump::printComponentRefStr(c->r)};
  if (const auto* ds = d.get<FCore::DIMS>()) return {"CF8CB7", 5, k + ":" + Dump::printSubscriptsStr(ds->dims)};
  if (const auto* r = d.get<FCore::REF>()) {
    if (r->target.empty()) return {"FF0000", 3, k + ":UNRESOLVED"};
    return {"339966", 8, k + ":" + fNode__toPathStr(r->target.head().get())};
  }
  if (d.get<FCore::ASSERT>()) return {"FF0000", 3, k + ":" + nm};
  return {"0000FF", 2, k + ":" + nm};
}

}  // namespace FCoreUtil
