#include "Parser/RestoreComments.h"

#include <algorithm>
#include <type_traits>
#include <vector>

namespace RestoreComments {

using namespace Absyn;
using ModelicaLexer::markup_item;

namespace {

struct location {
  std::int64_t line, column;
};
bool locLess(const location& a, const location& b) {
  return a.line < b.line || (a.line == b.line && a.column < b.column);
}
location locMarkdown(const markup_item& m) { return {m.seg.first.line, m.seg.first.cnum - m.seg.first.bol + 1}; }
location thestart(const Absyn::info& i) { return {i.lineNumberStart, i.columnNumberStart}; }
location theend(const Absyn::info& i) { return {i.lineNumberEnd, i.columnNumberEnd}; }

// The comments not placed yet, sorted by location; taken from the front only.
// They point into the comment list that the caller keeps.
class Pending {
public:
  explicit Pending(std::vector<const markup_item*> c) : comments_(std::move(c)) {}
  bool done() const { return next_ >= comments_.size(); }
  bool before(const location& l) const { return !done() && locLess(locMarkdown(*comments_[next_]), l); }
  const std::string& take() { return comments_[next_++]->text; }
  List<markup_item> rest() const {
    List<markup_item>::Builder b;
    for (std::size_t i = next_; i < comments_.size(); ++i) b.push_back(*comments_[i]);
    return b.finish();
  }

private:
  std::vector<const markup_item*> comments_;
  std::size_t next_ = 0;
};

class_ do_class_(Pending& p, const class_& c);
equation do_equation(Pending& p, const equation& e);
algorithm do_algorithm(Pending& p, const algorithm& a);

const Absyn::info* infoOf(const elementItem& i) {
  if (const ELEMENTITEM* e = i.get<ELEMENTITEM>()) {
    if (const ELEMENT* el = e->element.get<ELEMENT>()) return &el->info;
    if (const TEXT* t = e->element.get<TEXT>()) return &t->info;
  }
  return nullptr;
}
const Absyn::info* infoOf(const equationItem& i) {
  const EQUATIONITEM* e = i.get<EQUATIONITEM>();
  return e ? &e->info : nullptr;
}
const Absyn::info* infoOf(const algorithmItem& i) {
  const ALGORITHMITEM* a = i.get<ALGORITHMITEM>();
  return a ? &a->info : nullptr;
}

elementSpec do_elementSpec(Pending& p, const elementSpec& s) {
  if (const CLASSDEF* c = s.get<CLASSDEF>()) return CLASSDEF{c->replaceable, do_class_(p, c->class_)};
  return s;
}

// A node whose end lies before the next pending comment takes none of it.
bool untouched(Pending& p, const Absyn::info& i) { return !p.before(theend(i)); }

elementItem walk(Pending& p, const elementItem& i) {
  const ELEMENTITEM* e = i.get<ELEMENTITEM>();
  const ELEMENT* el = e ? e->element.get<ELEMENT>() : nullptr;
  if (!el || untouched(p, el->info)) return i;
  ELEMENT n = *el;
  n.specification = do_elementSpec(p, el->specification);
  if (el->constrainClass) n.constrainClass->elementSpec = do_elementSpec(p, el->constrainClass->elementSpec);
  return ELEMENTITEM{element(std::move(n))};
}
equationItem walk(Pending& p, const equationItem& i) {
  const EQUATIONITEM* e = i.get<EQUATIONITEM>();
  if (!e || untouched(p, e->info)) return i;
  return EQUATIONITEM{do_equation(p, e->equation), e->comment, e->info};
}
algorithmItem walk(Pending& p, const algorithmItem& i) {
  const ALGORITHMITEM* a = i.get<ALGORITHMITEM>();
  if (!a || untouched(p, a->info)) return i;
  return ALGORITHMITEM{do_algorithm(p, a->statement), a->comment, a->info};
}

elementItem commentItem(const elementItem*, const std::string& t) { return LEXER_COMMENT{t}; }
equationItem commentItem(const equationItem*, const std::string& t) { return EQUATIONITEMCOMMENT{t}; }
algorithmItem commentItem(const algorithmItem*, const std::string& t) { return ALGORITHMITEMCOMMENT{t}; }

// The item-list pass: comments before each located item, the walk of the
// item, then the closing comments of the last item. The list is copied only
// from its first change on (most items take no comment).
template <class T>
List<T> fixItems(Pending& p, const List<T>& items) {
  if (p.done() || items.empty()) return items;
  typename List<T>::Builder b;
  bool changed = false;
  std::size_t index = 0;
  // The items before the current one go to the copy once something changes.
  auto change = [&] {
    if (changed) return;
    changed = true;
    std::size_t i = 0;
    for (auto it = items.begin(); i < index; ++it, ++i) b.push_back(*it);
  };
  const Absyn::info* lastInfo = nullptr;
  for (const T& item : items) {
    const Absyn::info* inf = infoOf(item);
    if (inf)
      while (p.before(thestart(*inf))) {
        change();
        b.push_back(commentItem(static_cast<const T*>(nullptr), p.take()));
      }
    T walked = walk(p, item);
    if (!walked.same(item)) change();
    if (changed) b.push_back(std::move(walked));
    lastInfo = inf;
    ++index;
  }
  if (lastInfo)
    while (p.before(theend(*lastInfo))) {
      change();
      b.push_back(commentItem(static_cast<const T*>(nullptr), p.take()));
    }
  if (!changed) return items;
  return b.finish();
}

// Comments before the end of a section go to the end of its list.
template <class T>
List<T> appendClosing(Pending& p, const Absyn::info& section, List<T> items) {
  if (!p.before(theend(section))) return items;
  typename List<T>::Builder b;
  for (const T& item : items) b.push_back(item);
  while (p.before(theend(section))) b.push_back(commentItem(static_cast<const T*>(nullptr), p.take()));
  return b.finish();
}

template <class T>
List<std::pair<exp, List<T>>> fixBranches(Pending& p, const List<std::pair<exp, List<T>>>& branches) {
  if (p.done()) return branches;
  typename List<std::pair<exp, List<T>>>::Builder b;
  bool changed = false;
  for (const auto& [cond, body] : branches) {
    List<T> fixed = fixItems(p, body);
    changed = changed || !fixed.same(body);
    b.push_back({cond, std::move(fixed)});
  }
  if (!changed) return branches;
  return b.finish();
}

equation do_equation(Pending& p, const equation& e) {
  if (p.done()) return e;
  switch (e.index()) {
    case equation::index_of<EQ_IF>: {
      const EQ_IF& x = e.as<EQ_IF>();
      auto thenPart = fixItems(p, x.thenEquations);
      auto branches = fixBranches(p, x.elseIfBranches);
      return EQ_IF{x.condition, std::move(thenPart), std::move(branches), fixItems(p, x.elseEquations)};
    }
    case equation::index_of<EQ_FOR>: {
      const EQ_FOR& x = e.as<EQ_FOR>();
      return EQ_FOR{x.loopIterators, fixItems(p, x.body)};
    }
    case equation::index_of<EQ_WHEN_E>: {
      const EQ_WHEN_E& x = e.as<EQ_WHEN_E>();
      auto body = fixItems(p, x.body);
      return EQ_WHEN_E{x.condition, std::move(body), fixBranches(p, x.elseWhenBranches)};
    }
    default: return e;
  }
}

algorithm do_algorithm(Pending& p, const algorithm& a) {
  if (p.done()) return a;
  switch (a.index()) {
    case algorithm::index_of<ALG_IF>: {
      const ALG_IF& x = a.as<ALG_IF>();
      auto thenPart = fixItems(p, x.thenStatements);
      auto branches = fixBranches(p, x.elseIfBranches);
      return ALG_IF{x.condition, std::move(thenPart), std::move(branches), fixItems(p, x.elseStatements)};
    }
    case algorithm::index_of<ALG_FOR>: {
      const ALG_FOR& x = a.as<ALG_FOR>();
      return ALG_FOR{x.loopIterators, fixItems(p, x.body)};
    }
    case algorithm::index_of<ALG_WHILE>: {
      const ALG_WHILE& x = a.as<ALG_WHILE>();
      return ALG_WHILE{x.condition, fixItems(p, x.body)};
    }
    case algorithm::index_of<ALG_WHEN_A>: {
      const ALG_WHEN_A& x = a.as<ALG_WHEN_A>();
      auto body = fixItems(p, x.body);
      return ALG_WHEN_A{x.condition, std::move(body), fixBranches(p, x.elseWhenBranches)};
    }
    default: return a;
  }
}

// The six sections (item list and location) share one pass; the rest stay.
classPart do_classPart(Pending& p, const classPart& c) {
  if (p.done()) return c;
  return c.visit([&](const auto& x) -> classPart {
    using S = std::decay_t<decltype(x)>;
    if constexpr (requires {
                    x.contents;
                    x.info;
                  }) {
      if (untouched(p, x.info)) return c;
      return S{appendClosing(p, x.info, fixItems(p, x.contents)), x.info};
    } else {
      return c;
    }
  });
}

List<classPart> do_parts(Pending& p, const List<classPart>& parts) {
  if (p.done()) return parts;
  List<classPart>::Builder b;
  bool changed = false;
  for (const classPart& c : parts) {
    classPart d = do_classPart(p, c);
    changed = changed || !d.same(c);
    b.push_back(std::move(d));
  }
  if (!changed) return parts;
  return b.finish();
}

class_ do_class_(Pending& p, const class_& c) {
  if (p.done() || untouched(p, c.info)) return c;
  class_ r = c;
  if (const PARTS* parts = c.body.get<PARTS>()) {
    PARTS n = *parts;
    n.classParts = do_parts(p, parts->classParts);
    r.body = std::move(n);
  } else if (const CLASS_EXTENDS* ext = c.body.get<CLASS_EXTENDS>()) {
    CLASS_EXTENDS n = *ext;
    n.parts = do_parts(p, ext->parts);
    r.body = std::move(n);
  }
  return r;
}

}  // namespace

std::pair<List<markup_item>, program> do_program(const List<markup_item>& comments, const program& prog) {
  std::vector<const markup_item*> sorted;
  for (const markup_item& m : comments) sorted.push_back(&m);
  auto less = [](const markup_item* a, const markup_item* b) { return locLess(locMarkdown(*a), locMarkdown(*b)); };
  // The store holds the comments newest first: when that is strictly
  // backwards, reversing sorts them.
  bool backwards = true;
  for (std::size_t i = 1; i < sorted.size() && backwards; ++i) backwards = less(sorted[i], sorted[i - 1]);
  if (backwards)
    std::reverse(sorted.begin(), sorted.end());
  else
    std::stable_sort(sorted.begin(), sorted.end(), less);
  Pending p(std::move(sorted));
  if (p.done()) return {List<markup_item>(), prog};
  List<class_>::Builder classes;
  for (const class_& c : prog.classes) classes.push_back(do_class_(p, c));
  return {p.rest(), program{classes.finish(), prog.within_, prog.topLevelChangedTimestamp}};
}

}  // namespace RestoreComments
