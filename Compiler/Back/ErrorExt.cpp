#include "Back/ErrorExt.h"

#include <cstdio>
#include <map>
#include <vector>

#include "Back/Error.h"
#include "Kernel/KernelCallbacks.h"
#include "Util/Derived.h"
#include "Util/Failure.h"
#include "Util/Numbers.h"
#include "shared/StringZo.h"

namespace ErrorExt {

using ErrorTypes::severity;

namespace {

struct checkpoint {
  std::string name;
  std::int64_t queueSize;
};

struct State {
  std::vector<queuedMessage> queue;  // the back is the top (newest)
  std::int64_t numErrorMessages = 0;
  std::vector<checkpoint> checkPoints;
  std::string currVariable;
  bool haveInfo = false;
  messageLocation standardFile;
  bool showErrorMessages = false;
  bool runningTestScript = false;
  verbosity errorVerbosityLevel = verbosity::normal;
  Filter normalVerbosityFilter;
  Filter pedanticVerbosityFilter;
  Filter excludedFromRollback;
  Filter simulationModelFilter;
};

State& st() {
  static State s;
  return s;
}

void writeStderr(const std::string& s) {
  std::fwrite(s.data(), 1, s.size(), stderr);
  std::fflush(stderr);
}

void writeStdout(const std::string& s) {
  std::fwrite(s.data(), 1, s.size(), stdout);
  std::fflush(stdout);
}

template <class F>
decltype(auto) fieldsOf(const queuedMessage& m, F&& f) {
  if (auto* e = m.get<ErrorMsg>()) return f(e->id, e->kind, e->severity, e->text, e->tokens);
  const ErrorFile& e = m.as<ErrorFile>();
  return f(e.id, e.kind, e.severity, e.text, e.tokens);
}

// Pops every message (collapsing identical neighbours), newest first.
std::vector<queuedMessage> popAll() {
  std::vector<queuedMessage> out;
  while (auto m = getPopMessage()) out.push_back(std::move(*m));
  return out;
}

[[noreturn]] void internalError(const std::string& function, const std::string& detail) {
  throw Error::ErrorMessage(ErrorZo::INTERNAL_ERROR, {function, detail});
}

}  // namespace

// ---- building and reading --------------------------------------------------

queuedMessage errorMsg(std::int64_t id, messageType kind, severity sev, std::string text, List<std::string> tokens) {
  return ErrorMsg{id, kind, sev, std::move(text), std::move(tokens)};
}

queuedMessage errorFile(std::int64_t id, messageType kind, severity sev, std::string text, List<std::string> tokens,
                        messageLocation location) {
  return ErrorFile{id, kind, sev, std::move(text), std::move(tokens), std::move(location)};
}

std::int64_t getErrorId(const queuedMessage& m) {
  return fieldsOf(m, [](std::int64_t id, auto&&...) { return id; });
}
severity getErrorLevel(const queuedMessage& m) {
  return fieldsOf(m, [](auto, auto, severity s, auto&&...) { return s; });
}
messageType getErrorKind(const queuedMessage& m) {
  return fieldsOf(m, [](auto, messageType k, auto&&...) { return k; });
}
const std::string& getErrorText(const queuedMessage& m) {
  if (auto* e = m.get<ErrorMsg>()) return e->text;
  return m.as<ErrorFile>().text;
}
const List<std::string>& getTokens(const queuedMessage& m) {
  if (auto* e = m.get<ErrorMsg>()) return e->tokens;
  return m.as<ErrorFile>().tokens;
}
queuedMessage setTokens(const queuedMessage& m, List<std::string> tokens) {
  if (auto* e = m.get<ErrorMsg>()) return ErrorMsg{e->id, e->kind, e->severity, e->text, std::move(tokens)};
  const ErrorFile& e = m.as<ErrorFile>();
  return ErrorFile{e.id, e.kind, e.severity, e.text, std::move(tokens), e.location};
}
std::optional<messageLocation> getFileInfo(const queuedMessage& m) {
  if (auto* e = m.get<ErrorFile>()) return e->location;
  return std::nullopt;
}
bool hasErrorSeverity(const queuedMessage& m) { return ErrorTypes::isErrorSeverity(getErrorLevel(m)); }
bool hasWarningSeverity(const queuedMessage& m) { return getErrorLevel(m) == severity::WARNING; }

bool equalMessages(const queuedMessage& a, const queuedMessage& b) { return a.same(b) || Derived::equal(a, b); }

// ---- filling and printing ----------------------------------------------------

std::string mergeTokens(const std::string& text, const List<std::string>& tokens) {
  // Escapes belong to the template only: tokens are never re-read.
  const std::string templ = StringZo::unescaped(text);
  std::vector<const std::string*> toks;
  for (const auto& t : tokens) toks.push_back(&t);

  std::string filled;
  filled.reserve(templ.size() + 16);
  std::size_t positional = 0;
  for (std::size_t i = 0; i < templ.size(); ++i) {
    char c = templ[i];
    if (c == '%' && i + 1 < templ.size()) {
      char d = templ[i + 1];
      if (d == 's' && positional < toks.size()) {
        filled += *toks[positional++];
        ++i;
        continue;
      }
      if (d >= '1' && d <= '9' && static_cast<std::size_t>(d - '0') <= toks.size()) {
        filled += *toks[d - '1'];
        ++i;
        continue;
      }
    }
    filled += c;
  }

  std::string trimmed = StringZo::trimTrailingWhitespace(filled);
  std::string out;
  out.reserve(trimmed.size() + 8);
  for (char c : trimmed) {
    if (c == '\t')
      out += "        ";
    else if (c == '\n')
      out += "\n\t";
    else if (c == '\0')
      out += "\\0";  // shown, so that what follows is not cut off
    else
      out += c;
  }
  out += '\n';
  return out;
}

std::string getMessageStr(const queuedMessage& m) { return mergeTokens(getErrorText(m), getTokens(m)); }

std::string string_of_severity(severity s) {
  switch (s) {
    case severity::INTERNAL: return "Internal error";
    case severity::ERROR: return "Error";
    case severity::WARNING: return "Warning";
    case severity::NOTIFICATION: return "Notification";
  }
  return "Error";
}

std::string string_of_messageType(messageType k) {
  static const char* const names[] = {"SYNTAX",  "GRAMMAR",       "INSTANTIATION", "FLATTENING",  "CLASS_RESTRICTIONS",
                                      "LOOKUP",  "TYPE_CHECKING", "EVALUATION",    "TRANSLATION", "SYMBOLIC",
                                      "RUNTIME", "SCRIPTING"};
  auto i = static_cast<std::size_t>(k);
  return i < std::size(names) ? names[i] : "TRANSLATION";
}

std::string string_of_fileInfo(const messageLocation& loc) {
  std::string file;
  bool readOnly = false;
  if (loc.fileInfo) {
    file = loc.fileInfo->fileName;
    readOnly = loc.fileInfo->isReadOnly;
    if (st().runningTestScript) {
      std::size_t slash = file.rfind('/');
      if (slash != std::string::npos) file = file.substr(slash + 1);
    }
  }
  return "[" + file + ":" + Numbers::intString(loc.lineNumberStart) + ":" + Numbers::intString(loc.columnNumberStart) +
         "-" + Numbers::intString(loc.lineNumberEnd) + ":" + Numbers::intString(loc.columnNumberEnd) + ":" +
         (readOnly ? "readonly" : "writable") + "]";
}

std::string getPrintMessageStr(const queuedMessage& m) {
  std::string s;
  if (auto* e = m.get<ErrorFile>()) s = string_of_fileInfo(e->location) + " ";
  s += string_of_severity(getErrorLevel(m));
  s += ": ";
  s += getMessageStr(m);
  return s;
}

Absyn::info toAbsyn_info(const messageLocation& l) {
  Absyn::info i;
  i.fileInfo = l.fileInfo;
  i.lineNumberStart = l.lineNumberStart;
  i.columnNumberStart = l.columnNumberStart;
  i.lineNumberEnd = l.lineNumberEnd;
  i.columnNumberEnd = l.columnNumberEnd;
  return i;
}

messageLocation locationOf(const Absyn::info& i) {
  return messageLocation{i.fileInfo, i.lineNumberStart, i.columnNumberStart, i.lineNumberEnd, i.columnNumberEnd};
}

std::exception_ptr exn_of_errorMessage(const queuedMessage& m) {
  ErrorTypes::message rec{getErrorId(m), getErrorKind(m), getErrorLevel(m), ErrorTypes::translatable{getErrorText(m)}};
  if (auto* e = m.get<ErrorFile>())
    return std::make_exception_ptr(Error::ErrorMessageInfo(rec, e->tokens, toAbsyn_info(e->location)));
  return std::make_exception_ptr(Error::ErrorMessage(rec, getTokens(m)));
}

ErrorTypes::totalMessage makeTotalMessage(const queuedMessage& m) {
  ErrorTypes::message rec{getErrorId(m), getErrorKind(m), getErrorLevel(m), ErrorTypes::verbatim{getMessageStr(m)}};
  if (auto* e = m.get<ErrorFile>()) return {rec, toAbsyn_info(e->location)};
  return {rec, Absyn::info{}};
}

// ---- adding ---------------------------------------------------------------------

void addMessage(std::int64_t id, messageType kind, severity sev, const std::string& text, List<std::string> tokens) {
  State& s = st();
  std::string t = s.currVariable.empty() ? text : "In variable or component '" + s.currVariable + "': " + text;
  if (s.haveInfo)
    pushMessage(errorFile(id, kind, sev, std::move(t), std::move(tokens), s.standardFile));
  else
    pushMessage(errorMsg(id, kind, sev, std::move(t), std::move(tokens)));
}

void addSourceMessage(std::int64_t id, messageType kind, severity sev, std::int64_t lineNumberStart,
                      std::int64_t columnNumberStart, std::int64_t lineNumberEnd, std::int64_t columnNumberEnd,
                      std::optional<Absyn::fileInfo> fileInfo, const std::string& text, List<std::string> tokens) {
  pushMessage(errorFile(
      id, kind, sev, text, std::move(tokens),
      messageLocation{std::move(fileInfo), lineNumberStart, columnNumberStart, lineNumberEnd, columnNumberEnd}));
}

void pushMessage(const queuedMessage& m) {
  if (st().showErrorMessages && hasErrorSeverity(m)) writeStderr(getPrintMessageStr(m));
  pushMessageSilent(m);
}

void pushMessageSilent(const queuedMessage& m) {
  State& s = st();
  if (hasErrorSeverity(m)) ++s.numErrorMessages;
  s.queue.push_back(m);
}

void pushMessageListSilent(const List<queuedMessage>& messages) {
  for (const auto& m : messages) pushMessageSilent(m);
}

void updateCurrentComponent(const std::string& name, std::optional<Absyn::fileInfo> fileInfo,
                            std::int64_t lineNumberStart, std::int64_t lineNumberEnd, std::int64_t columnNumberStart,
                            std::int64_t columnNumberEnd) {
  State& s = st();
  s.currVariable = name;
  if (lineNumberStart + lineNumberEnd + columnNumberStart + columnNumberEnd > 0) {
    s.haveInfo = true;
    s.standardFile =
        messageLocation{std::move(fileInfo), lineNumberStart, columnNumberStart, lineNumberEnd, columnNumberEnd};
  } else {
    s.haveInfo = false;
  }
}

void resetCurrentComponent() {
  State& s = st();
  s.haveInfo = false;
  s.currVariable.clear();
  s.standardFile = messageLocation{};
}

void setShowErrorMessages(bool flag) { st().showErrorMessages = flag; }
bool getShowErrorMessages() { return st().showErrorMessages; }
void setRunningTestScript(bool flag) { st().runningTestScript = flag; }
bool getRunningTestScript() { return st().runningTestScript; }

// ---- counting ---------------------------------------------------------------------

std::int64_t getNumMessages() { return static_cast<std::int64_t>(st().queue.size()); }
std::int64_t getNumErrorMessages() { return st().numErrorMessages; }
std::int64_t getNumWarningMessages() {
  std::int64_t n = 0;
  for (const auto& m : st().queue)
    if (hasWarningSeverity(m)) ++n;
  return n;
}
bool getMessagePresent(std::int64_t id) {
  for (const auto& m : st().queue)
    if (getErrorId(m) == id) return true;
  return false;
}
void incNumErrors() { ++st().numErrorMessages; }
void decNumErrors() {
  if (st().numErrorMessages > 0) --st().numErrorMessages;
}

// ---- taking out -------------------------------------------------------------------

queuedMessage popMessageSingle() {
  State& s = st();
  if (s.queue.empty()) throw InternalFailure("ErrorExt.popMessageSingle: the message queue is empty");
  queuedMessage m = std::move(s.queue.back());
  s.queue.pop_back();
  if (hasErrorSeverity(m)) decNumErrors();
  return m;
}

std::optional<queuedMessage> getPopMessage() {
  State& s = st();
  if (s.queue.empty()) return std::nullopt;
  queuedMessage m = popMessageSingle();
  while (!s.queue.empty() && equalMessages(s.queue.back(), m)) popMessageSingle();
  return m;
}

std::string getMessagesStr() {
  std::vector<queuedMessage> all = popAll();
  std::string out;
  for (auto it = all.rbegin(); it != all.rend(); ++it) out += getPrintMessageStr(*it);
  return out;
}

std::string getErrorsNoWarningStr() {
  std::vector<queuedMessage> all = popAll();
  std::string out;
  for (auto it = all.rbegin(); it != all.rend(); ++it)
    if (hasErrorSeverity(*it)) out += getPrintMessageStr(*it);
  return out;
}

List<ErrorTypes::totalMessage> getMessages() {
  List<ErrorTypes::totalMessage> out;
  while (auto m = getPopMessage()) out = cons(makeTotalMessage(*m), std::move(out));
  clearMessages();
  return out;
}

void clearMessages() {
  st().queue.clear();
  st().numErrorMessages = 0;
}

void dumpMessages() {
  const State& s = st();
  writeStdout("==== error stack dump start (from top) ===\n");
  const checkpoint* top = s.checkPoints.empty() ? nullptr : &s.checkPoints.back();
  std::int64_t n = static_cast<std::int64_t>(s.queue.size());
  for (std::int64_t k = n; k >= 1; --k) {
    if (top && top->queueSize == k) writeStdout("--- check point '" + top->name + "' ---\n");
    writeStdout(Numbers::intString(k) + ": " + getPrintMessageStr(s.queue[static_cast<std::size_t>(k - 1)]));
  }
  if (top && top->queueSize == 0) writeStdout("--- check point '" + top->name + "' ---\n");
  writeStdout("==== error stack dump end ===\n");
}

void reset() { st() = State{}; }

// ---- checkpoints --------------------------------------------------------------------

void setCheckpoint(const std::string& name) { st().checkPoints.push_back({name, getNumMessages()}); }

void delCheckpoint(const std::string& name) {
  State& s = st();
  if (s.checkPoints.empty()) {
    writeStderr("delCheckPoint called with " + name + " but there are no checkpoints set.\n");
    return;
  }
  std::string top = s.checkPoints.back().name;
  s.checkPoints.pop_back();
  if (top != name)
    writeStderr("delCheckPoint called with " + name + " but the top checkpoint was " + top +
                ", which was popped instead.\n");
}

void rollBack(const std::string& name) {
  State& s = st();
  if (s.checkPoints.empty()) {
    writeStderr("rollBack called with " + name + " but there are no checkpoints set.\n");
    return;
  }
  checkpoint top = s.checkPoints.back();
  s.checkPoints.pop_back();
  rollbackTo(top.queueSize);
  if (top.name != name)
    writeStderr("rollBack called with " + name + " but the top checkpoint was " + top.name +
                ", which was rollbacked instead.\n");
}

void rollbackTo(std::int64_t queueSize) {
  std::vector<queuedMessage> kept;  // newest first
  while (getNumMessages() > queueSize) {
    queuedMessage m = popMessageSingle();
    if (checkIfExcluded(getErrorId(m))) kept.push_back(std::move(m));
  }
  for (auto it = kept.rbegin(); it != kept.rend(); ++it) pushMessageSilent(*it);
}

bool isTopCheckpoint(const std::string& name) {
  const State& s = st();
  return !s.checkPoints.empty() && s.checkPoints.back().name == name;
}

std::size_t checkpointDepth() { return st().checkPoints.size(); }

void truncateCheckpoints(std::size_t depth) {
  State& s = st();
  if (s.checkPoints.size() > depth) s.checkPoints.resize(depth);
}

Checkpoint::Checkpoint(std::string name, OnExit onExit) : name_(std::move(name)), onExit_(onExit) {
  setCheckpoint(name_);
}

Checkpoint::~Checkpoint() {
  if (!open_) return;
  try {
    if (onExit_ == OnExit::rollBack)
      ErrorExt::rollBack(name_);
    else
      delCheckpoint(name_);
  } catch (...) {
    // A destructor must not throw; the queue operations above do not fail.
  }
}

void Checkpoint::commit() {
  if (!open_) return;
  open_ = false;
  delCheckpoint(name_);
}

void Checkpoint::rollBack() {
  if (!open_) return;
  open_ = false;
  ErrorExt::rollBack(name_);
}

// ---- last error -----------------------------------------------------------------------

lastErrorResult lastError_impl() {
  State& s = st();
  const bool haveCheckpoint = !s.checkPoints.empty();
  const lastErrorOutcome miss =
      haveCheckpoint ? lastErrorOutcome::notFoundAfterLastCheckpoint : lastErrorOutcome::notFound;
  if (s.numErrorMessages == 0) return {miss, nullptr};
  const std::int64_t limit = haveCheckpoint ? s.checkPoints.back().queueSize : 0;
  std::vector<queuedMessage> aside;  // newest first
  auto restore = [&] {
    for (auto it = aside.rbegin(); it != aside.rend(); ++it) pushMessageSilent(*it);
  };
  while (getNumMessages() > limit) {
    queuedMessage m = popMessageSingle();
    if (hasErrorSeverity(m)) {
      restore();
      return {lastErrorOutcome::found, exn_of_errorMessage(m)};
    }
    aside.push_back(std::move(m));
  }
  // Nothing found: the messages set aside go back where they were.
  restore();
  return {miss, nullptr};
}

std::exception_ptr lastError() {
  lastErrorResult r = lastError_impl();
  switch (r.outcome) {
    case lastErrorOutcome::found: return r.exn;
    case lastErrorOutcome::notFound: internalError("ErrorExt.lastError", "Message with error severity not found.");
    case lastErrorOutcome::notFoundAfterLastCheckpoint:
      internalError("ErrorExt.lastError", "Message with error severity not found after last check point.");
  }
  return nullptr;
}

void raiseLastErrorMaybe() {
  lastErrorResult r = lastError_impl();
  if (r.outcome == lastErrorOutcome::found) std::rethrow_exception(r.exn);
}

// ---- verbosity and filters ---------------------------------------------------------------

verbosity verbosity_of_string(const std::string& word) {
  if (word == "normal") return verbosity::normal;
  if (word == "pedantic") return verbosity::pedantic;
  internalError("ErrorExt.verbosity_of_string", "Unrecognized verbosity: " + word);
}

std::string string_of_verbosity(verbosity level) { return level == verbosity::normal ? "normal" : "pedantic"; }
void setErrorVerbosity(verbosity level) { st().errorVerbosityLevel = level; }
verbosity getErrorVerbosity() { return st().errorVerbosityLevel; }

const Filter& getVerbosityFilter(verbosity level) {
  return level == verbosity::normal ? st().normalVerbosityFilter : st().pedanticVerbosityFilter;
}

void addToVerbosityFilter(verbosity level, std::int64_t id) {
  (level == verbosity::normal ? st().normalVerbosityFilter : st().pedanticVerbosityFilter).insert(id);
}

void applyVerbosityFilter() { filterErrorQueue(Filter(getVerbosityFilter(getErrorVerbosity()))); }

void filterErrorQueue(const Filter& ids) {
  std::vector<queuedMessage> all = popAll();
  clearMessages();
  for (auto it = all.rbegin(); it != all.rend(); ++it)
    if (!ids.count(getErrorId(*it))) pushMessageSilent(*it);
}

void removeMessage(const ErrorTypes::message& message) { filterErrorQueue(Filter{message.id}); }
void removeSimulationModelMessages() { filterErrorQueue(Filter(st().simulationModelFilter)); }
void addToRollbackFilter(std::int64_t id) { st().excludedFromRollback.insert(id); }
void addToSimulationModelFilter(std::int64_t id) { st().simulationModelFilter.insert(id); }
bool checkIfExcluded(std::int64_t id) { return st().excludedFromRollback.count(id) != 0; }

// ---- native bindings -----------------------------------------------------------------------

void registerCallbacks() {
  using KernelCallbacks::registerCallback;
  using Name = std::function<void(const std::string&)>;
  registerCallback("ErrorExt.setCheckpoint", Name(setCheckpoint));
  registerCallback("ErrorExt.delCheckpoint", Name(delCheckpoint));
  registerCallback("ErrorExt.rollBack", Name(rollBack));
  registerCallback("ErrorExt.isTopCheckpoint", std::function<bool(const std::string&)>(isTopCheckpoint));
  registerCallback("ErrorExt.updateCurrentComponent",
                   std::function<void(const std::string&, std::optional<Absyn::fileInfo>, std::int64_t, std::int64_t,
                                      std::int64_t, std::int64_t)>(updateCurrentComponent));
  registerCallback("ErrorExt.addMessage",
                   KernelCallbacks::AddMessage(
                       [](int id, int kind, int sev, const std::string& text, const List<std::string>& tokens) {
                         addMessage(id, static_cast<messageType>(kind), static_cast<severity>(sev), text, tokens);
                       }));
  registerCallback("ErrorExt.addSourceMessage",
                   KernelCallbacks::AddSourceMessage([](int id, int kind, int sev, int l1, int c1, int l2, int c2,
                                                        bool readOnly, const std::string& file, const std::string& text,
                                                        const List<std::string>& tokens) {
                     addSourceMessage(id, static_cast<messageType>(kind), static_cast<severity>(sev), l1, c1, l2, c2,
                                      Absyn::fileInfo{file, Absyn::lineEnding::Unix, readOnly}, text, tokens);
                   }));
  registerCallback("ErrorExt.getNumMessages", std::function<std::int64_t()>(getNumMessages));
  registerCallback("ErrorExt.getNumErrorMessages",
                   KernelCallbacks::GetNumErrorMessages([] { return static_cast<int>(getNumErrorMessages()); }));
  registerCallback("ErrorExt.getMessagePresent",
                   KernelCallbacks::GetMessagePresent([](int id) { return getMessagePresent(id); }));
  registerCallback("ErrorExt.printErrorsNoWarning", std::function<std::string()>(getErrorsNoWarningStr));
  registerCallback("ErrorExt.printMessagesStr", std::function<std::string()>(getMessagesStr));
  registerCallback("ErrorExt.getMessages", std::function<List<ErrorTypes::totalMessage>()>(getMessages));
  registerCallback("ErrorExt.clearMessages", std::function<void()>(clearMessages));
  registerCallback("ErrorExt.setShowErrorMessages", std::function<void(bool)>(setShowErrorMessages));
}

// ---- merging -------------------------------------------------------------------------------

void mergeSimilarMessagesInErrorQueue() {
  std::vector<queuedMessage> all = popAll();  // newest first
  if (all.empty()) return;
  std::vector<queuedMessage> oldestFirst(all.rbegin(), all.rend());
  std::vector<queuedMessage> merged;
  for (std::size_t i = 0; i < oldestFirst.size();) {
    std::int64_t id = getErrorId(oldestFirst[i]);
    std::size_t j = i;
    List<queuedMessage>::Builder run;
    while (j < oldestFirst.size() && getErrorId(oldestFirst[j]) == id) run.push_back(oldestFirst[j++]);
    for (const auto& m : mergeSimilarMessagesSwitch(id, run.finish())) merged.push_back(m);
    i = j;
  }
  clearMessages();
  for (const auto& m : merged) pushMessage(m);
}

List<queuedMessage> mergeSimilarMessagesSwitch(std::int64_t id, const List<queuedMessage>& messages) {
  if (id == ErrorZo::TOTAL_MODEL_INCOMPLETE.id) return mergeMessages_TOTAL_MODEL_INCOMPLETE(messages);
  return messages;
}

List<queuedMessage> mergeMessages_TOTAL_MODEL_INCOMPLETE(const List<queuedMessage>& messages) {
  struct PerClass {
    queuedMessage first;
    std::set<std::string> libraries;
  };
  std::map<std::string, PerClass> classes;
  for (const auto& m : messages) {
    const List<std::string>& toks = getTokens(m);
    if (toks.empty() || toks.tail().empty()) continue;
    const std::string& cls = toks.head();
    auto it = classes.find(cls);
    if (it == classes.end()) it = classes.emplace(cls, PerClass{m, {}}).first;
    for (const auto& lib : StringZo::split(", ", toks.tail().head())) it->second.libraries.insert(lib);
  }
  List<queuedMessage>::Builder out;
  for (auto it = classes.rbegin(); it != classes.rend(); ++it) {
    std::string libs;
    for (const auto& l : it->second.libraries) {
      if (!libs.empty()) libs += ", ";
      libs += l;
    }
    out.push_back(setTokens(it->second.first, {it->first, libs}));
  }
  return out.finish();
}

}  // namespace ErrorExt
