#include "Back/DebugZo.h"

#include "Back/DebugZoExt.h"
#include "Back/MPrint.h"

namespace DebugZo {

namespace {
bool active(std::int64_t level) { return SettingsZo::debugFlagExecstat(level); }
}  // namespace

void execstatEnter(std::int64_t level, const std::string& name) {
  if (active(level)) DebugZoExt::enter(DebugZoExt::theExecStats(), name, DebugZoExt::execstatMeasure());
}
void execstatBefore(std::int64_t level, const std::string& name) { execstatEnter(level, name); }
void execstatPart(std::int64_t level, const std::string& name, const std::string& partName) {
  if (active(level)) DebugZoExt::part(DebugZoExt::theExecStats(), name, DebugZoExt::execstatMeasure(), partName);
}
void execstatExit(std::int64_t level, const std::string& name) {
  if (active(level)) DebugZoExt::exit(DebugZoExt::theExecStats(), name, DebugZoExt::execstatMeasure(), true);
}
void execstatAfter(std::int64_t level, const std::string& name) { execstatExit(level, name); }
void execstatError(std::int64_t level, const std::string& name) {
  if (active(level)) DebugZoExt::exit(DebugZoExt::theExecStats(), name, DebugZoExt::execstatMeasure(), false);
}
void execstatTailRecursion(std::int64_t level, const std::string& name, bool good) {
  if (active(level))
    DebugZoExt::exitTailRecursion(DebugZoExt::theExecStats(), name, DebugZoExt::execstatMeasure(), good);
}
void execstatPrint(std::int64_t level, const std::string& name, const std::string& message) {
  if (active(level)) DebugZoExt::print(DebugZoExt::theExecStats(), name, message);
}
void execstatExternal(std::int64_t level, const std::string& name, const std::string& tag, double seconds) {
  if (active(level)) DebugZoExt::addExternal(DebugZoExt::theExecStats(), name, tag, seconds);
}

void fprint(const Flags::debugFlag& flag, const std::string& text) {
  if (flagSet(flag)) MPrint::printErrorBuf(text);
}

void fprintln(const Flags::debugFlag& flag, const Lazy<std::string>& text) {
  if (!flagSet(flag)) return;
  MPrint::printErrorBuf(text.force());
  MPrint::printErrorBuf("\n");
}

void traceln(const std::string& text) {
  MPrint::printErrorBuf(text);
  MPrint::printErrorBuf("\n");
}

}  // namespace DebugZo
