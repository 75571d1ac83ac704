#include "Back/DAEUtilZo.h"

#include "Front/DAEDump.h"
#include "Front/Dump.h"

namespace DAEUtilZo {

std::string getElementSourceInstanceString(const DAE::elementSource& source) {
  if (source.instanceOpt) return "component: " + DAEDump::printComponentRefStr(*source.instanceOpt);
  if (!source.partOfLst.empty()) {
    if (const auto* w = source.partOfLst.head().get<Absyn::WITHIN>()) {
      std::string buf;
      return Dump::pathString2(buf, '.', w->path);
    }
  }
  return "unspecified";
}

}  // namespace DAEUtilZo
