#include "Parser/Pos.h"

#include "Front/AbsynInfo.h"

namespace Pos {

namespace {
const std::string& emptyName() {
  static const std::string e;
  return e;
}
}  // namespace

const std::string* internFile(const std::string& name) { return &Absyn::sharedName::intern(name); }

const std::string& position::pos_file() const { return file ? *file : emptyName(); }

position min(const std::string& file) { return position{internFile(file), 1, 0, 0}; }

static void sameText(const position& a, const position& b) {
  if (a.file != b.file && a.pos_file() != b.pos_file()) throw Undefined{};
}

bool lt(const position& a, const position& b) {
  sameText(a, b);
  return a.cnum < b.cnum;
}

bool leq(const position& a, const position& b) {
  sameText(a, b);
  return a.cnum <= b.cnum;
}

std::int64_t convert(bool offsets, std::int64_t n) { return offsets ? n - 1 : n; }

std::string to_string(const position& p, bool offsets) {
  return "{line=" + std::to_string(p.line) + ";column=" + std::to_string(convert(offsets, p.column())) + "}";
}

std::string seg_to_string(const segment& s, bool offsets) {
  std::string r = "(";
  r += to_string(s.first, offsets);
  r += ", ";
  r += to_string(s.second, offsets);
  r += ')';
  return r;
}

}  // namespace Pos
