#include "Back/ErrorUtil.h"

#include <cmath>
#include <utility>

#include "Back/Error.h"
#include "Util/Numbers.h"

namespace ErrorUtil {

const char* const osmarionIssueTracker = "https://trac.osmarion.org/Osmarion/newticket";
const char* const corvantaSupportAddress = "support@corvanta.com";

namespace {

// The real's text and whether it is a finite number ("%.17g", or "%.1f" when
// that shows neither a point nor an exponent).
std::pair<std::string, bool> realText(double x) {
  if (x == 0.0) return {"0.0", true};
  if (std::isnan(x)) return {"NaN", false};
  if (std::isinf(x)) return {x > 0 ? "inf" : "-inf", false};
  std::string s = Numbers::formatG(x, 17);
  if (s.find('.') == std::string::npos && s.find('e') == std::string::npos) s = Numbers::formatFixed(x, 1);
  return {s, true};
}

std::string replaceAll(std::string s, const std::string& from, const std::string& to) {
  if (from.empty()) return s;
  std::string out;
  std::size_t pos = 0;
  for (std::size_t m; (m = s.find(from, pos)) != std::string::npos; pos = m + from.size()) {
    out.append(s, pos, m - pos);
    out += to;
  }
  out.append(s, pos, std::string::npos);
  return out;
}

}  // namespace

void addMessage(const ErrorTypes::message& m, List<std::string> tokens) {
  ErrorExt::addMessage(m.id, m.kind, m.severity, m.templateText(), std::move(tokens));
}

void addSourceMessage(const ErrorTypes::message& m, List<std::string> tokens, const Absyn::info& info) {
  ErrorExt::addSourceMessage(m.id, m.kind, m.severity, info.lineNumberStart, info.columnNumberStart, info.lineNumberEnd,
                             info.columnNumberEnd, info.fileInfo, m.templateText(), std::move(tokens));
}

void addMultiSourceMessage(const ErrorTypes::message& m, List<std::string> tokens, const List<Absyn::info>& infos) {
  if (infos.empty()) return addMessage(m, std::move(tokens));
  for (List<Absyn::info> l = infos; !l.empty(); l = l.tail()) {
    if (l.tail().empty()) return addSourceMessage(m, std::move(tokens), l.head());
    addSourceMessage(Error::ERROR_FROM_HERE, {}, l.head());
  }
}

void assertWithSourceMessage(bool condition, const ErrorTypes::message& m, List<std::string> tokens,
                             const Absyn::info& info) {
  if (condition) return;
  if (ErrorTypes::isErrorSeverity(m.severity)) throw Error::ErrorMessageInfo(m, std::move(tokens), info);
  addSourceMessage(m, std::move(tokens), info);
}

void addCompilerError(const std::string& text) { addMessage(Error::COMPILER_ERROR, {text}); }
void addCompilerWarning(const std::string& text) { addMessage(Error::COMPILER_WARNING, {text}); }
void addInternalError(const std::string& text) { addMessage(Error::INTERNAL_ERROR, {text}); }

void updateCurrentComponent(const std::string& name, const Absyn::info& info) {
  ErrorExt::updateCurrentComponent(name, info.fileInfo, info.lineNumberStart, info.lineNumberEnd,
                                   info.columnNumberStart, info.columnNumberEnd);
}

void raiseLastAddedError(std::int64_t previousCount) {
  if (ErrorExt::getNumErrorMessages() > previousCount) std::rethrow_exception(ErrorExt::lastError());
}

void clearMessages() { ErrorExt::clearMessages(); }
List<ErrorTypes::totalMessage> getMessages() { return ErrorExt::getMessages(); }
std::string getMessagesStr() { return ErrorExt::getMessagesStr(); }
std::int64_t getNumErrorMessages() { return ErrorExt::getNumErrorMessages(); }
std::int64_t getNumMessages() { return ErrorExt::getNumMessages(); }
bool getMessagePresent(const ErrorTypes::message& m) { return ErrorExt::getMessagePresent(m.id); }

List<ErrorTypes::totalMessage> getFilteredMessages() {
  ErrorExt::applyVerbosityFilter();
  return ErrorExt::getMessages();
}

List<std::int64_t> getErrorIds() {
  ErrorExt::applyVerbosityFilter();
  List<std::int64_t>::Builder b;
  for (const auto& m : ErrorExt::getMessages()) b.push_back(m.msg.id);
  return b.finish();
}

std::int64_t getMessageId(const ErrorTypes::totalMessage& m) { return m.msg.id; }
void addToVerbosityFilter(ErrorExt::verbosity level, const ErrorTypes::message& m) {
  ErrorExt::addToVerbosityFilter(level, m.id);
}
void addToRollbackFilter(const ErrorTypes::message& m) { ErrorExt::addToRollbackFilter(m.id); }
void addToSimulationModelFilter(const ErrorTypes::message& m) { ErrorExt::addToSimulationModelFilter(m.id); }

std::string translateContent(const ErrorTypes::translatableContent& c) { return ErrorTypes::contentText(c); }
std::string getStringFromMessage(const ErrorTypes::translatableContent& c) { return ErrorTypes::contentText(c); }

std::string fileStr(const Absyn::info& info) { return info.fileInfo ? info.fileInfo->fileName.str() : std::string(); }

std::string locationStr(const Absyn::info& i) {
  return Numbers::intString(i.lineNumberStart) + ":" + Numbers::intString(i.columnNumberStart) + "-" +
         Numbers::intString(i.lineNumberEnd) + ":" + Numbers::intString(i.columnNumberEnd);
}

std::string infoStr(const Absyn::info& i) { return "[" + fileStr(i) + ":" + locationStr(i) + "]"; }

std::string messageTypeStr(ErrorTypes::messageType kind) {
  static const char* const names[] = {"ErrorTypes.SYNTAX",
                                      "ErrorTypes.GRAMMAR",
                                      "ErrorTypes.INSTANTIATION",
                                      "ErrorTypes.FLATTENING",
                                      "ErrorTypes.CLASS_RESTRICTIONS",
                                      "ErrorTypes.LOOKUP",
                                      "ErrorTypes.TYPE_CHECKING",
                                      "ErrorTypes.EVALUATION",
                                      "ErrorTypes.TRANSLATION",
                                      "ErrorTypes.SYMBOLIC",
                                      "ErrorTypes.SIMULATION",
                                      "ErrorTypes.SCRIPTING"};
  auto i = static_cast<std::size_t>(kind);
  return i < std::size(names) ? names[i] : "ErrorTypes.TRANSLATION";
}

std::string changeOsmarionToCorvanta(const std::string& text) {
  return replaceAll(replaceAll(text, osmarionIssueTracker, corvantaSupportAddress), "Osmarion", "Corvanta");
}

std::string numericRealString(double x) {
  auto [s, ok] = realText(x);
  if (!ok) addMessage(ErrorZo::COMPILE_TIME_NUMERIC_RESULT, {s});
  return s;
}

std::optional<std::string> numericRealStringOpt(double x) {
  auto [s, ok] = realText(x);
  if (ok) return s;
  addMessage(ErrorZo::COMPILE_TIME_NUMERIC_RESULT, {s});
  return std::nullopt;
}

}  // namespace ErrorUtil
