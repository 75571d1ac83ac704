#include "Interactive/IntAbsynCommon.h"

#include <unordered_map>
#include <vector>

#include "Util/System.h"

namespace IntAbsynCommon {

Absyn::class_ updateDirtyInsideClass(const Absyn::class_& c, dirtyMark mark) {
  if (mark == dirtyMark::KEEP) return c;
  Absyn::class_ r = c;
  r.info.dirty = mark == dirtyMark::SET;
  return r;
}

Absyn::class_ updateTimeStampsInsideClass(const Absyn::class_& c) {
  Absyn::class_ r = c;
  r.info.lastEditTime = System::getCurrentTime();
  return r;
}

Absyn::program updateProgram2(const Absyn::program& newProgram, const Absyn::program& oldProgram) {
  std::vector<Absyn::class_> classes = oldProgram.classes.toVector();
  std::vector<Absyn::class_> added;  // in order of insertion; each goes in front of the others
  // name -> (in `added`, position); a side index keeps large libraries fast.
  std::unordered_map<std::string, std::pair<bool, size_t>> index;
  for (size_t i = 0; i < classes.size(); ++i) index.emplace(classes[i].name, std::make_pair(false, i));
  for (const Absyn::class_& c : newProgram.classes) {
    auto it = index.find(c.name);
    if (it == index.end()) {
      index.emplace(c.name, std::make_pair(true, added.size()));
      added.push_back(c);
    } else if (it->second.first) {
      added[it->second.second] = c;
    } else {
      classes[it->second.second] = c;
    }
  }
  List<Absyn::class_> result = List<Absyn::class_>::fromVector(classes);
  for (const Absyn::class_& c : added) result = cons(c, result);
  Absyn::program out = oldProgram;
  out.classes = result;
  return out;
}

}  // namespace IntAbsynCommon
