#include "Util/MDebug.h"

#include "Back/MPrint.h"

namespace MDebug {

void fprintln(const Flags::debugFlag& flag, const Lazy<std::string>& text) {
  if (!Flags::isSet(flag)) return;
  MPrint::printBuf(text.force());
  MPrint::printBuf("\n");
}

void trace(const std::string& text) { MPrint::printBuf(text); }

void fprint(const Flags::debugFlag& flag, const Lazy<std::string>& text) {
  if (Flags::isSet(flag)) MPrint::printBuf(text.force());
}

void traceln(const std::string& text) {
  MPrint::printBuf(text);
  MPrint::printBuf("\n");
}

}  // namespace MDebug
