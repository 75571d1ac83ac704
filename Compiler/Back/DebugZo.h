#pragma once
// DebugZo: level-gated execution-statistics events, and debug output or debug
// calls that run only when a session debug flag ("+d=") is set. A flag record
// is tested by its name in the session's debug flags.

#include <cstdint>
#include <string>

#include "Back/SettingsZo.h"
#include "Util/FlagsTypes.h"
#include "Util/Lazy.h"
#include "Util/List.h"

namespace DebugZo {

// ---- execution statistics: active when level <= "+execstat=" ----------------
void execstatEnter(std::int64_t level, const std::string& name);
void execstatBefore(std::int64_t level, const std::string& name);
void execstatPart(std::int64_t level, const std::string& name, const std::string& partName);
void execstatExit(std::int64_t level, const std::string& name);
void execstatAfter(std::int64_t level, const std::string& name);
void execstatError(std::int64_t level, const std::string& name);
void execstatTailRecursion(std::int64_t level, const std::string& name, bool good);
void execstatPrint(std::int64_t level, const std::string& name, const std::string& message);
void execstatExternal(std::int64_t level, const std::string& name, const std::string& tag, double seconds);

// ---- debug-flag helpers ----------------------------------------------------------
inline bool flagSet(const Flags::debugFlag& flag) { return SettingsZo::debugFlag(flag.name); }

// Appends to the error print buffer when the flag is set.
void fprint(const Flags::debugFlag& flag, const std::string& text);
// Computes the text only when the flag is set; appends it and a line break.
void fprintln(const Flags::debugFlag& flag, const Lazy<std::string>& text);
// Appends the text and a line break to the error print buffer, always.
void traceln(const std::string& text);

template <class F>
void fcall0(const Flags::debugFlag& flag, F&& f) {
  if (flagSet(flag)) f();
}
template <class F, class A>
void fcall(const Flags::debugFlag& flag, F&& f, const A& a) {
  if (flagSet(flag)) f(a);
}
template <class F, class A, class B>
void fcall2(const Flags::debugFlag& flag, F&& f, const A& a, const B& b) {
  if (flagSet(flag)) f(a, b);
}
template <class F, class A, class B, class C>
void fcall3(const Flags::debugFlag& flag, F&& f, const A& a, const B& b, const C& c) {
  if (flagSet(flag)) f(a, b, c);
}
template <class F, class A, class B, class C, class D>
void fcall4(const Flags::debugFlag& flag, F&& f, const A& a, const B& b, const C& c, const D& d) {
  if (flagSet(flag)) f(a, b, c, d);
}
template <class F, class A, class B, class R>
R fcall2ret1(const Flags::debugFlag& flag, F&& f, const A& a, const B& b, R defaultValue) {
  if (flagSet(flag)) return f(a, b);
  return defaultValue;
}
// The flag is looked up only when the condition holds.
template <class F, class A>
void fbcall(const Flags::debugFlag& flag, bool condition, F&& f, const A& a) {
  if (condition && flagSet(flag)) f(a);
}
template <class G, class F, class A>
void fcallCompose(const Flags::debugFlag& flag, G&& g, F&& f, const A& x) {
  if (flagSet(flag)) g(f(x));
}
template <class F, class T>
void fcallIter(const Flags::debugFlag& flag, F&& f, const List<T>& l) {
  if (!flagSet(flag)) return;
  for (const auto& x : l) f(x);
}

}  // namespace DebugZo
