#include "Front/CrefMapSet.h"

#include <vector>

namespace CrefMapSet {

namespace {

struct Part {
  const std::string* ident;
  const DAE::subscripts* subs;
};

std::vector<Part> parts(const DAE::componentRef& cr) {
  static const std::string wild = "_";
  static const DAE::subscripts none;
  std::vector<Part> v;
  const DAE::componentRef* c = &cr;
  while (true) {
    if (const DAE::CREF_QUAL* q = c->get<DAE::CREF_QUAL>()) {
      v.push_back({&q->ident_, &q->subscriptLst});
      c = &q->componentRef;
      continue;
    }
    if (const DAE::CREF_IDENT* i = c->get<DAE::CREF_IDENT>())
      v.push_back({&i->ident_, &i->subscriptLst});
    else if (const DAE::CREF_ITER* t = c->get<DAE::CREF_ITER>())
      v.push_back({&t->ident_, &t->subscriptLst});
    else
      v.push_back({&wild, &none});
    return v;
  }
}

}  // namespace

int compareComponentRef(const DAE::componentRef& a, const DAE::componentRef& b) {
  if (a.same(b)) return 0;
  std::vector<Part> x = parts(a), y = parts(b);
  std::size_t n = std::min(x.size(), y.size());
  for (std::size_t i = 0; i < n; ++i) {
    int c = x[i].ident->compare(*y[i].ident);
    if (c != 0) return c < 0 ? -1 : 1;
  }
  if (x.size() != y.size()) return x.size() < y.size() ? -1 : 1;
  for (std::size_t i = 0; i < n; ++i) {
    int c = DAE::compare_subscripts(*x[i].subs, *y[i].subs);
    if (c != 0) return c;
  }
  return 0;
}

CrefSet CrefSet::addList(const List<DAE::componentRef>& l, const CrefSet& s) {
  CrefSet r = s;
  for (const DAE::componentRef& c : l) r = r.add(c);
  return r;
}

CrefSet CrefSet::add_maybe(const std::optional<DAE::componentRef>& x, const CrefSet& s) {
  return x ? CrefSet(s.add(*x)) : s;
}

}  // namespace CrefMapSet
