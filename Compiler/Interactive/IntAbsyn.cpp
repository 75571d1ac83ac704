#include "Interactive/IntAbsyn.h"

#include <vector>

#include "Front/AbsynUtil.h"
#include "Front/Dump.h"
#include "Interactive/AbsynTool.h"
#include "Interactive/IntAbsynCommon.h"

namespace IntAbsyn {

namespace {

using Parts = AbsynTool::Parts;

// Puts the class into the sections: in place of a class of the same name, else
// at the end of the first public section (a new one when there is none).
Parts insertClass(const Absyn::class_& c, const Parts& parts) {
  const Absyn::elementItem item = AbsynUtil::buildClassElement(c);
  if (AbsynTool::getElementWithClassFromParts(c.name, parts))
    return AbsynTool::replaceClassElementInParts(c.name, item.as<Absyn::ELEMENTITEM>().element, parts);
  std::vector<Absyn::classPart> v = parts.toVector();
  for (Absyn::classPart& p : v) {
    if (const auto* pub = p.get<Absyn::PUBLIC>()) {
      std::vector<Absyn::elementItem> contents = pub->contents.toVector();
      contents.push_back(item);
      p = Absyn::PUBLIC{List<Absyn::elementItem>::fromVector(contents), pub->info};
      return Parts::fromVector(v);
    }
  }
  v.insert(v.begin(), Absyn::PUBLIC{List<Absyn::elementItem>{item}, Absyn::info{}});
  return Parts::fromVector(v);
}

// The program with the class at `names` (a path as its identifiers) replaced
// by `c`, rebuilding each enclosing class; nothing when a class on the way is
// missing or has no sections.
std::optional<Absyn::program> putClass(const Absyn::program& program, const std::vector<std::string>& names,
                                       const Absyn::class_& c) {
  if (names.size() == 1)
    return IntAbsynCommon::updateProgram2(Absyn::program{List<Absyn::class_>{c}, Absyn::TOP{}, 0.0}, program);
  const std::vector<std::string> parentNames(names.begin(), names.end() - 1);
  const Absyn::path parentPath = AbsynUtil::buildPathFromStringList(List<std::string>::fromVector(parentNames));
  std::optional<Absyn::class_> parent = AbsynTool::getPathedClassInProgram(program, parentPath);
  if (!parent) return std::nullopt;
  const Parts parts = AbsynTool::getClassPartsInClass(*parent);
  std::optional<Absyn::class_> updated = AbsynTool::setClassPartsInClass(*parent, insertClass(c, parts));
  if (!updated) return std::nullopt;
  return putClass(program, parentNames, *updated);
}

}  // namespace

std::pair<std::string, InteractiveZoEval::SymbolTable> commitProgram(const InteractiveZoEval::SymbolTable& symbolTable,
                                                                     const Absyn::program& program) {
  InteractiveZoEval::SymbolTable next = symbolTable;
  std::string reply = "{";
  bool first = true;
  if (const auto* w = program.within_.get<Absyn::WITHIN>()) {
    // Into a loaded class: each class goes into its sections.
    const Absyn::path within = AbsynUtil::makeNotFullyQualified(w->path);
    std::optional<Absyn::class_> enclosing = AbsynTool::getPathedClassInProgram(symbolTable.program, within);
    if (!enclosing) return {"error", symbolTable};
    Parts parts = AbsynTool::getClassPartsInClass(*enclosing);
    for (const Absyn::class_& c : program.classes) {
      parts = insertClass(c, parts);
      reply += (first ? "" : ",") + Dump::pathString(within) + "." + c.name;
      first = false;
    }
    std::optional<Absyn::class_> updated = AbsynTool::setClassPartsInClass(*enclosing, parts);
    if (!updated) return {"error", symbolTable};
    std::optional<Absyn::program> merged =
        putClass(symbolTable.program, Dump::pathToStringList(within).toVector(), *updated);
    if (!merged) return {"error", symbolTable};
    next.program = *merged;
  } else {
    for (const Absyn::class_& c : program.classes) {
      reply += (first ? "" : ",") + c.name;
      first = false;
    }
    next.program = IntAbsynCommon::updateProgram2(program, symbolTable.program);
  }
  next.simplifiedProgram.reset();  // derived from the program
  return {reply + "}", next};
}

}  // namespace IntAbsyn
