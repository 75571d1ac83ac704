#pragma once
// Builders and printers for abstract-syntax fixtures in tests.

#include <cctype>
#include <functional>
#include <string>

#include "Front/Absyn.h"
#include "Util/Failure.h"

namespace AbsynTest {

using namespace Absyn;
using Absyn::exp;  // not the C library's exp

// "A.B.C", ".A.B" (a leading dot is a FULLYQUALIFIED wrapper); "" parts allowed.
inline path P(const std::string& s) {
  if (!s.empty() && s[0] == '.') return FULLYQUALIFIED{P(s.substr(1))};
  auto dot = s.find('.');
  if (dot == std::string::npos) return IDENT{s};
  return QUALIFIED{s.substr(0, dot), P(s.substr(dot + 1))};
}

// QUALIFIED joins with ".", a FULLYQUALIFIED wrapper prints a "." in front.
inline std::string str(const path& p) {
  if (auto* q = p.get<QUALIFIED>()) return q->name + "." + str(q->path);
  if (auto* f = p.get<FULLYQUALIFIED>()) return "." + str(f->path);
  return p.as<IDENT>().name;
}

inline std::string str(const std::optional<path>& p) { return p ? str(*p) : "<none>"; }

inline exp I(std::int64_t v) { return INTEGER{v}; }
inline exp r(std::string t) { return REAL{std::move(t)}; }
inline componentRef crefId(std::string n, List<subscript> s = {}) { return CREF_IDENT{std::move(n), std::move(s)}; }
inline exp C(const std::string& n) { return CREF{crefId(n)}; }
inline exp bin(exp a, operator_ op, exp b) { return BINARY{std::move(a), op, std::move(b)}; }
inline subscript S(const exp& e) { return SUBSCRIPT{e}; }

// Paths built part by part (P above reads them from text).
inline path id(std::string n) { return IDENT{std::move(n)}; }
inline path qual(std::string n, path p) { return QUALIFIED{std::move(n), std::move(p)}; }
inline path fq(path p) { return FULLYQUALIFIED{std::move(p)}; }

// A position on one line.
inline info at(std::int64_t line) {
  info in;
  in.lineNumberStart = line;
  in.lineNumberEnd = line;
  return in;
}

// Restores the two position settings when a test ends.
struct InfoSettingsGuard {
  bool print = enable_print_info.load();
  bool compare = enable_compare_info.load();
  ~InfoSettingsGuard() {
    enable_print_info = print;
    enable_compare_info = compare;
  }
};

std::string str(const componentRef& c);

// "a[1,i].b", ".a.b", "_" (WILD), "__" (ALLWILD); subscripts are integers,
// names or ":".
inline componentRef R(const std::string& s) {
  if (s == "_") return WILD{};
  if (s == "__") return ALLWILD{};
  if (!s.empty() && s[0] == '.') return CREF_FULLYQUALIFIED{R(s.substr(1))};
  std::size_t i = 0;
  while (i < s.size() && s[i] != '[' && s[i] != '.') ++i;
  std::string name = s.substr(0, i);
  List<subscript>::Builder subs;
  if (i < s.size() && s[i] == '[') {
    std::size_t close = s.find(']', i);
    std::string inner = s.substr(i + 1, close - i - 1);
    std::size_t start = 0;
    while (start <= inner.size()) {
      std::size_t comma = inner.find(',', start);
      std::string t = inner.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
      if (t == ":") {
        subs.push_back(NOSUB{});
      } else if (!t.empty() && (std::isdigit(static_cast<unsigned char>(t[0])) || t[0] == '-')) {
        subs.push_back(SUBSCRIPT{INTEGER{std::stoll(t)}});
      } else {
        subs.push_back(SUBSCRIPT{CREF{CREF_IDENT{t, {}}}});
      }
      if (comma == std::string::npos) break;
      start = comma + 1;
    }
    i = close + 1;
  }
  if (i < s.size() && s[i] == '.') return CREF_QUAL{name, subs.finish(), R(s.substr(i + 1))};
  return CREF_IDENT{name, subs.finish()};
}

inline std::string str(const exp& e) {
  if (auto* i = e.get<INTEGER>()) return std::to_string(i->value);
  if (auto* c = e.get<CREF>()) return str(c->componentRef);
  return std::string(e.ctorName());
}

inline std::string str(const List<subscript>& subs) {
  if (subs.empty()) return "";
  std::string s = "[";
  bool first = true;
  for (const subscript& x : subs) {
    if (!first) s += ",";
    first = false;
    s += x.is<NOSUB>() ? ":" : str(x.as<SUBSCRIPT>().subscript);
  }
  return s + "]";
}

inline std::string str(const componentRef& c) {
  switch (c.index()) {
    case componentRef::index_of<CREF_FULLYQUALIFIED>: return "." + str(c.as<CREF_FULLYQUALIFIED>().componentRef);
    case componentRef::index_of<CREF_QUAL>: {
      const auto& q = c.as<CREF_QUAL>();
      return q.name + str(q.subscripts) + "." + str(q.componentRef);
    }
    case componentRef::index_of<CREF_IDENT>: return c.as<CREF_IDENT>().name + str(c.as<CREF_IDENT>().subscripts);
    case componentRef::index_of<WILD>: return "_";
    default: return "__";
  }
}

inline std::string str(const std::optional<componentRef>& c) { return c ? str(*c) : "<none>"; }

template <class T>
std::string strList(const List<T>& l) {
  std::string s;
  for (const T& x : l) s += (s.empty() ? "" : " ") + str(x);
  return s;
}

inline std::string failureText(const std::function<void()>& f) {
  try {
    f();
  } catch (const KernelFailure& e) {
    return e.message();
  }
  return "<no failure>";
}

// The text after "Msg: " of a located failure.
inline std::string failureMsg(const std::function<void()>& f) {
  std::string t = failureText(f);
  auto m = t.find(", Msg: ");
  return m == std::string::npos ? t : t.substr(m + 7);
}

}  // namespace AbsynTest
