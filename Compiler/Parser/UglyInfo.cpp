#include "Parser/UglyInfo.h"

#include "Front/AbsynInfo.h"

namespace UglyInfo {

namespace {
struct Cells {
  std::optional<std::string> file;
  std::optional<Absyn::sharedName> sharedFile;  // the same name, shared by the positions of the text
  std::optional<Absyn::lineEnding> lineEnding;
  bool readonly = false;
  double parsedTime = 0.0;
};
Cells& cells() {
  static Cells c;
  return c;
}
}  // namespace

void setLineEnding(std::optional<Absyn::lineEnding> le) { cells().lineEnding = le; }

void setInfo(std::optional<std::string> file, double parsedTime, bool readonly) {
  Cells& c = cells();
  c.file = std::move(file);
  c.sharedFile.reset();
  if (c.file) c.sharedFile = Absyn::sharedName(*c.file);
  c.parsedTime = parsedTime;
  c.readonly = readonly;
}

std::tuple<std::optional<std::string>, double, bool, std::optional<Absyn::lineEnding>> getInfo() {
  const Cells& c = cells();
  return {c.file, c.parsedTime, c.readonly, c.lineEnding};
}

const std::optional<std::string>& file() { return cells().file; }
const std::optional<Absyn::sharedName>& sharedFile() { return cells().sharedFile; }
const std::optional<Absyn::lineEnding>& lineEnding() { return cells().lineEnding; }
bool readonly() { return cells().readonly; }
double parsedTime() { return cells().parsedTime; }

void reset() { cells() = Cells(); }

}  // namespace UglyInfo
