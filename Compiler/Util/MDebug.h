#pragma once
// MDebug: trace text into the kernel's current print buffer, always or while a
// debug flag of the flag tables is set, and calls made only under a flag.

#include <string>

#include "Util/Flags.h"
#include "Util/Lazy.h"

namespace MDebug {

void fprintln(const Flags::debugFlag& flag, const Lazy<std::string>& text);
void trace(const std::string& text);
void fprint(const Flags::debugFlag& flag, const Lazy<std::string>& text);
template <class F, class A>
void fcall(const Flags::debugFlag& flag, F&& f, const A& a) {
  if (Flags::isSet(flag)) f(a);
}
void traceln(const std::string& text);
template <class F>
void fcall0(const Flags::debugFlag& flag, F&& f) {
  if (Flags::isSet(flag)) f();
}
template <class F, class A, class R>
R fcallret1(const Flags::debugFlag& flag, F&& f, const A& a, R defaultValue) {
  if (Flags::isSet(flag)) return f(a);
  return defaultValue;
}

}  // namespace MDebug
