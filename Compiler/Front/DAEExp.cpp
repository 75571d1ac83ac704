// Derived operations of flat DAE expressions.
//
// Expressions nest without limit (a flattened sum of 10^5 terms is a chain of
// 10^5 BINARY nodes), so their printer, equality and order walk the
// expression tree with an explicit stack: sub-expressions in any position, and
// the elements of expression lists, are tasks on that stack, never recursive
// calls. Fields of other types use their own operations.

#include <vector>

#include "Front/DAE.h"
#include "Front/DAEInternal.h"
#include "Util/Derived.h"
#include "Util/DerivedPp.h"
#include "Util/PrettyFormat.h"

namespace DAE {

using PrettyFormat::Formatter;

namespace {
constexpr std::string_view prefix = "DAE.";

// ---- equality and order -------------------------------------------------------

enum class Mode { Equal, Compare };

struct WalkTask {
  enum Kind : unsigned char { Exp, ExpList, OptExp, Field } kind;
  const void* a;
  const void* b;
  int (*field)(const void*, const void*) = nullptr;
};

template <class T>
int fieldCompare(const void* a, const void* b) {
  int r = Derived::compare(*static_cast<const T*>(a), *static_cast<const T*>(b));
  return (r > 0) - (r < 0);
}
template <class T>
int fieldEqual(const void* a, const void* b) {
  return Derived::equal(*static_cast<const T*>(a), *static_cast<const T*>(b)) ? 0 : 1;
}

// The pending tasks: most comparisons need only a few, kept inline; deeper
// walks spill to the heap.
class WalkStack {
public:
  bool empty() const noexcept { return size_ == 0; }
  void push_back(const WalkTask& t) {
    if (size_ < inlineSize)
      inline_[size_] = t;
    else
      heap_.push_back(t);
    ++size_;
  }
  WalkTask pop() {
    --size_;
    if (size_ < inlineSize) return inline_[size_];
    WalkTask t = heap_.back();
    heap_.pop_back();
    return t;
  }

private:
  static constexpr std::size_t inlineSize = 24;
  WalkTask inline_[inlineSize];
  std::vector<WalkTask> heap_;
  std::size_t size_ = 0;
};

template <Mode M, class T>
void pushWalk(WalkStack& work, const T& a, const T& b) {
  if constexpr (std::is_same_v<T, exp>)
    work.push_back({WalkTask::Exp, &a, &b});
  else if constexpr (std::is_same_v<T, List<exp>>)
    work.push_back({WalkTask::ExpList, &a, &b});
  else if constexpr (std::is_same_v<T, std::optional<exp>>)
    work.push_back({WalkTask::OptExp, &a, &b});
  else
    work.push_back({WalkTask::Field, &a, &b, M == Mode::Equal ? &fieldEqual<T> : &fieldCompare<T>});
}

// Pushes the fields of two values of one constructor, the last first, so that
// they are taken in declaration order.
template <Mode M, class C>
void expandWalk(WalkStack& work, const C& a, const C& b) {
  auto fa = a.fields();
  auto fb = b.fields();
  constexpr std::size_t n = std::tuple_size_v<decltype(fa)>;
  [&]<std::size_t... I>(std::index_sequence<I...>) {
    (pushWalk<M>(work, std::get<n - 1 - I>(fa), std::get<n - 1 - I>(fb)), ...);
  }
  (std::make_index_sequence<n>{});
}

// Compare: -1/0/1 by the order of expressions. Equal: 0 when equal, else 1.
// Tasks run in declaration order, depth first, so the first non-zero result
// is the one the order defines.
template <Mode M>
int walkExp(const exp& a0, const exp& b0) {
  WalkStack work;
  work.push_back({WalkTask::Exp, &a0, &b0});
  while (!work.empty()) {
    WalkTask t = work.pop();
    switch (t.kind) {
      case WalkTask::Exp: {
        const exp& a = *static_cast<const exp*>(t.a);
        const exp& b = *static_cast<const exp*>(t.b);
        int ia = a.index(), ib = b.index();
        if (ia != ib) return M == Mode::Equal ? 1 : (ia < ib ? -1 : 1);
        // The very same node orders as equal; equality walks it (a NaN inside
        // makes it unequal to itself).
        if (M == Mode::Compare && a.same(b)) break;
        a.visit([&](const auto& ca) {
          using C = std::decay_t<decltype(ca)>;
          expandWalk<M>(work, ca, b.template as<C>());
        });
        break;
      }
      case WalkTask::ExpList: {
        const auto& la = *static_cast<const List<exp>*>(t.a);
        const auto& lb = *static_cast<const List<exp>*>(t.b);
        if (la.empty() || lb.empty()) {
          int r = (la.empty() ? 0 : 1) - (lb.empty() ? 0 : 1);
          if (r != 0) return M == Mode::Equal ? 1 : r;
          break;
        }
        work.push_back({WalkTask::ExpList, &la.tail(), &lb.tail()});
        work.push_back({WalkTask::Exp, &la.head(), &lb.head()});
        break;
      }
      case WalkTask::OptExp: {
        const auto& oa = *static_cast<const std::optional<exp>*>(t.a);
        const auto& ob = *static_cast<const std::optional<exp>*>(t.b);
        if (!oa || !ob) {
          int r = (oa.has_value() ? 1 : 0) - (ob.has_value() ? 1 : 0);
          if (r != 0) return M == Mode::Equal ? 1 : r;
          break;
        }
        work.push_back({WalkTask::Exp, &*oa, &*ob});
        break;
      }
      case WalkTask::Field:
        if (int r = t.field(t.a, t.b)) return r;
        break;
    }
  }
  return 0;
}

// ---- printing -------------------------------------------------------------------

struct PpTask {
  enum Kind : unsigned char { Text, Open2, Open0, Close, Space, Cut, Exp, Field } kind;
  std::string_view text = {};
  const void* p = nullptr;
  void (*field)(Formatter&, const void*) = nullptr;
};

template <class T>
void ppField(Formatter& f, const void* p) {
  DerivedPp::pp(f, *static_cast<const T*>(p), prefix);
}
void ppInt64(Formatter& f, const void* p) { f.text(PrettyFormat::int64L(*static_cast<const std::int64_t*>(p))); }

template <class C, class T>
void pushPpField(std::vector<PpTask>& out, const T& v) {
  if constexpr (std::is_same_v<T, exp>) {
    out.push_back({PpTask::Exp, {}, &v});
  } else if constexpr (std::is_same_v<T, List<exp>>) {
    out.push_back({PpTask::Open2});
    out.push_back({PpTask::Text, "["});
    bool first = true;
    for (const exp& e : v) {
      if (!first) {
        out.push_back({PpTask::Text, ";"});
        out.push_back({PpTask::Space});
      }
      first = false;
      out.push_back({PpTask::Exp, {}, &e});
    }
    out.push_back({PpTask::Cut});
    out.push_back({PpTask::Text, "]"});
    out.push_back({PpTask::Close});
  } else if constexpr (std::is_same_v<T, std::optional<exp>>) {
    if (!v) {
      out.push_back({PpTask::Text, "None"});
    } else {
      out.push_back({PpTask::Text, "(Some "});
      out.push_back({PpTask::Exp, {}, &*v});
      out.push_back({PpTask::Text, ")"});
    }
  } else if constexpr (std::is_same_v<C, ICONST>) {
    out.push_back({PpTask::Field, {}, &v, &ppInt64});  // the 64-bit Integer: "%LdL"
  } else {
    out.push_back({PpTask::Field, {}, &v, &ppField<T>});
  }
}

template <class C>
struct CtorTexts {
  std::string name = std::string(prefix) + std::string(C::ctorName);
  std::string nameParen = name + " (";
  std::string nameBrace = name + " {";
  std::vector<std::string> labels = [] {
    std::vector<std::string> r;
    for (auto l : DerivedPp::labelsOf<C>()) r.push_back(std::string(l) + " =");
    return r;
  }();
};

// The tokens of one constructor, in the shapes of the generic printer
// (open boxes are 2 wide unless noted).
template <class C>
void expandPp(std::vector<PpTask>& out, const C& c) {
  static const CtorTexts<C> texts;
  auto fs = c.fields();
  constexpr std::size_t n = std::tuple_size_v<decltype(fs)>;
  if constexpr (DerivedPp::NamedFields<C>) {
    out.push_back({PpTask::Open2});
    out.push_back({PpTask::Text, texts.nameBrace});
    out.push_back({PpTask::Cut});
    [&]<std::size_t... I>(std::index_sequence<I...>) {
      (
          [&] {
            if (I > 0) {
              out.push_back({PpTask::Text, ";"});
              out.push_back({PpTask::Space});
            }
            out.push_back({PpTask::Open0});
            out.push_back({PpTask::Text, texts.labels[I]});
            out.push_back({PpTask::Space});
            pushPpField<C>(out, std::get<I>(fs));
            out.push_back({PpTask::Close});
          }(),
          ...);
    }
    (std::make_index_sequence<n>{});
    out.push_back({PpTask::Close});
    out.push_back({PpTask::Text, "}"});
  } else if constexpr (n == 1) {
    out.push_back({PpTask::Text, "("});
    out.push_back({PpTask::Open2});
    out.push_back({PpTask::Text, texts.name});
    out.push_back({PpTask::Space});
    pushPpField<C>(out, std::get<0>(fs));
    out.push_back({PpTask::Close});
    out.push_back({PpTask::Text, ")"});
  } else {
    out.push_back({PpTask::Text, "("});
    out.push_back({PpTask::Open2});
    out.push_back({PpTask::Text, texts.nameParen});
    out.push_back({PpTask::Cut});
    [&]<std::size_t... I>(std::index_sequence<I...>) {
      (
          [&] {
            if (I > 0) {
              out.push_back({PpTask::Text, ","});
              out.push_back({PpTask::Space});
            }
            pushPpField<C>(out, std::get<I>(fs));
          }(),
          ...);
    }
    (std::make_index_sequence<n>{});
    out.push_back({PpTask::Cut});
    out.push_back({PpTask::Text, "))"});
    out.push_back({PpTask::Close});
  }
}

}  // namespace

int compare_exp(const exp& a, const exp& b) { return walkExp<Mode::Compare>(a, b); }
bool equal_exp(const exp& a, const exp& b) { return walkExp<Mode::Equal>(a, b) == 0; }

void pp_exp(Formatter& f, const exp& e) {
  std::vector<PpTask> stack{{PpTask::Exp, {}, &e}};
  std::vector<PpTask> tokens;
  while (!stack.empty()) {
    PpTask t = stack.back();
    stack.pop_back();
    switch (t.kind) {
      case PpTask::Text: f.text(t.text); break;
      case PpTask::Open2: f.openBox(2); break;
      case PpTask::Open0: f.openBox(0); break;
      case PpTask::Close: f.closeBox(); break;
      case PpTask::Space: f.space(); break;
      case PpTask::Cut: f.cut(); break;
      case PpTask::Field: t.field(f, t.p); break;
      case PpTask::Exp: {
        tokens.clear();
        static_cast<const exp*>(t.p)->visit([&](const auto& c) { expandPp(tokens, c); });
        stack.insert(stack.end(), tokens.rbegin(), tokens.rend());
        break;
      }
    }
  }
}

std::string show_exp(const exp& v) {
  return DerivedPp::show(v, [](Formatter& f, const exp& x) { pp_exp(f, x); });
}

}  // namespace DAE
