#pragma once
// Helpers shared by the source files of the flat-Modelica printers of DAEDump.

#include <optional>
#include <string>
#include <utility>

#include "Template/Tpl.h"
#include "Util/List.h"

namespace DAEDump::tplSupport {

// A literal token built once per call site.
#define QOR_DAEDUMP_LIT(txt, s)                                  \
  Tpl::writeTok(                                                 \
      []() -> const Tpl::token& {                                \
        static const Tpl::token k = Tpl::STRING{std::string(s)}; \
        return k;                                                \
      }(),                                                       \
      (txt))

// A string without line breaks, written as one token.
inline Tpl::text tokStr(const Tpl::text& t, std::string s) {
  if (s.empty()) return t;
  return Tpl::writeTok(Tpl::STRING{std::move(s)}, t);
}

inline Tpl::iterOptions sepOptions(Tpl::token separator) {
  return Tpl::iterOptions{0, std::optional<Tpl::token>(std::move(separator)), 0, 0, Tpl::EMPTY{}, 0, Tpl::EMPTY{}};
}
// ", " and a line break between the items of an iteration.
const Tpl::iterOptions& sepComma();
const Tpl::iterOptions& sepNewLine();

inline Tpl::text indentBlock(const Tpl::text& txt, std::int64_t n) { return Tpl::pushBlock(Tpl::INDENT{n}, txt); }

template <class T, class F>
Tpl::text iterSep(const Tpl::text& txt, const Tpl::iterOptions& o, const List<T>& items, F&& f) {
  Tpl::text t = Tpl::pushIter(o, txt);
  for (const T& x : items) t = Tpl::nextIter(f(t, x));
  return Tpl::popIter(t);
}

}  // namespace DAEDump::tplSupport
