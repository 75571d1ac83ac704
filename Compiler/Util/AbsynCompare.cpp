#include "Util/AbsynCompare.h"

#include "Front/Dump.h"
#include "Util/Derived.h"
#include "Util/Failure.h"
#include "Util/Numbers.h"
#include "Util/OBuiltin.h"

namespace AbsynCompare {

using namespace Absyn;

namespace {
const path& withoutLeadingDot(const path& p) {
  if (auto* f = p.get<FULLYQUALIFIED>()) return f->path;
  return p;
}

double realOfText(const std::string& text) {
  if (auto d = Numbers::parseReal(text)) return *d;
  fail("stringReal: Failed to convert '" + text + "' to float.");
}
}  // namespace

// Path hashes use the built-in string hash and mix.
std::int64_t hashMix(std::int64_t a, std::int64_t b) { return OBuiltin::simpleMixHash(a, b); }

bool pathEqualIgnoreFQ(const path& a, const path& b) { return equal_path(withoutLeadingDot(a), withoutLeadingDot(b)); }

int pathCompareIgnoreFQ(const path& a, const path& b) {
  return compare_path(withoutLeadingDot(a), withoutLeadingDot(b));
}

int lexicalPathCompare(const path& a, const path& b) {
  return Derived::compare(Dump::pathToStringList(a), Dump::pathToStringList(b));
}

bool expEqual(const exp& a, const exp& b) {
  if (auto* ia = a.get<INTEGER>()) {
    if (auto* rb = b.get<REAL>()) return realOfText(rb->value) == static_cast<double>(ia->value);
  } else if (auto* ra = a.get<REAL>()) {
    if (auto* ib = b.get<INTEGER>()) return realOfText(ra->value) == static_cast<double>(ib->value);
  }
  return equal_exp(a, b);
}

bool subscriptEqual(const subscript& a, const subscript& b) {
  auto* sa = a.get<SUBSCRIPT>();
  auto* sb = b.get<SUBSCRIPT>();
  if (!sa || !sb) return !sa && !sb;
  return expEqual(sa->subscript, sb->subscript);
}

bool subscriptsEqual(const List<subscript>& a, const List<subscript>& b) {
  auto i = a.begin(), j = b.begin();
  for (; i != a.end() && j != b.end(); ++i, ++j)
    if (!subscriptEqual(*i, *j)) return false;
  return i == a.end() && j == b.end();
}

bool withinEqual(const within& a, const within& b) { return equal_within(a, b); }

std::int64_t identHash(const std::string& s) { return OBuiltin::stringHashDjb2(s); }

std::int64_t hashPath(const path& p) {
  switch (p.index()) {
    case path::index_of<IDENT>: return identHash(p.as<IDENT>().name);
    case path::index_of<QUALIFIED>: {
      const QUALIFIED& q = p.as<QUALIFIED>();
      return hashMix(identHash(q.name), hashPath(q.path));
    }
    default: return hashPath(p.as<FULLYQUALIFIED>().path);
  }
}

std::int64_t pathHashMod(const path& p, std::int64_t m) {
  if (m == 0) throw DivisionByZero("Division by zero");
  std::int64_t h = hashPath(p);  // below 2^30, so neither % nor negation can overflow
  std::int64_t r = h % m;
  return r < 0 ? -r : r;
}

bool directionEqual(direction a, direction b) { return equal_direction(a, b); }

bool crefEqual(const componentRef& a, const componentRef& b) {
  const componentRef* x = &a;
  const componentRef* y = &b;
  while (true) {
    switch (x->index()) {
      case componentRef::index_of<CREF_FULLYQUALIFIED>: {
        auto* fy = y->get<CREF_FULLYQUALIFIED>();
        if (!fy) return false;
        x = &x->as<CREF_FULLYQUALIFIED>().componentRef;
        y = &fy->componentRef;
        break;
      }
      case componentRef::index_of<CREF_QUAL>: {
        const CREF_QUAL& qx = x->as<CREF_QUAL>();
        auto* qy = y->get<CREF_QUAL>();
        if (!qy || qx.name != qy->name || !subscriptsEqual(qx.subscripts, qy->subscripts)) return false;
        x = &qx.componentRef;
        y = &qy->componentRef;
        break;
      }
      case componentRef::index_of<CREF_IDENT>: {
        const CREF_IDENT& ix = x->as<CREF_IDENT>();
        auto* iy = y->get<CREF_IDENT>();
        return iy && ix.name == iy->name && subscriptsEqual(ix.subscripts, iy->subscripts);
      }
      default: return false;  // a wildcard equals nothing, not even itself
    }
  }
}

int crefCompare(const componentRef& a, const componentRef& b) {
  int r = Dump::printComponentRefStr(a).compare(Dump::printComponentRefStr(b));
  return (r > 0) - (r < 0);
}

bool optArrayDimEqual(const std::optional<arrayDim>& a, const std::optional<arrayDim>& b) {
  if (!a || !b) return !a && !b;
  return subscriptsEqual(*a, *b);
}

bool typeSpecsEqual(const List<typeSpec>& a, const List<typeSpec>& b) {
  auto i = a.begin(), j = b.begin();
  for (; i != a.end() && j != b.end(); ++i, ++j)
    if (!typeSpecEqual(*i, *j)) return false;
  return i == a.end() && j == b.end();
}

bool typeSpecEqual(const typeSpec& a, const typeSpec& b) {
  return equal_path(a.first, b.first) && optArrayDimEqual(a.second, b.second);
}

// Group imports compare by their prefix and entries, like the other forms.
bool importEqual(const import& a, const import& b) { return equal_import(a, b); }

bool innerOuterEqual(innerOuter a, innerOuter b) { return equal_innerOuter(a, b); }

}  // namespace AbsynCompare
