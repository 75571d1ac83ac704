#pragma once
// ErrorExt: the kernel's one process-wide message queue.
//
// Messages are stored unfilled (template plus tokens) on a last-in-first-out
// stack and filled only when printed or handed out. Named checkpoints bracket
// tentative work: set before, deleted on success (the messages stay), rolled
// back on failure (the messages go, except those in the rollback filter).
// Use the Checkpoint guard below so no exception leaves a checkpoint behind.
//
// All of it is main-thread state without locks.

#include <cstddef>
#include <cstdint>
#include <exception>
#include <optional>
#include <set>
#include <string>

#include "Back/ErrorTypes.h"
#include "Front/AbsynInfo.h"
#include "Util/List.h"
#include "Util/Union.h"

namespace ErrorExt {

using ErrorTypes::messageType;

// A message location: the first five fields of an Absyn.info.
struct messageLocation {
  std::optional<Absyn::fileInfo> fileInfo;
  std::int64_t lineNumberStart = 0;
  std::int64_t columnNumberStart = 0;
  std::int64_t lineNumberEnd = 0;
  std::int64_t columnNumberEnd = 0;
  QOR_FIELDS(messageLocation, fileInfo, lineNumberStart, columnNumberStart, lineNumberEnd, columnNumberEnd)
};

struct ErrorMsg;
struct ErrorFile;
struct queuedMessage : Union<queuedMessage, ErrorMsg, ErrorFile> {
  using Union::Union;
};
struct ErrorMsg {
  std::int64_t id;
  messageType kind;
  ErrorTypes::severity severity;
  std::string text;
  List<std::string> tokens;
  QOR_FIELDS(ErrorMsg, id, kind, severity, text, tokens)
};
struct ErrorFile {
  std::int64_t id;
  messageType kind;
  ErrorTypes::severity severity;
  std::string text;
  List<std::string> tokens;
  messageLocation location;
  QOR_FIELDS(ErrorFile, id, kind, severity, text, tokens, location)
};

// ---- building and reading queued messages ---------------------------------
queuedMessage errorMsg(std::int64_t id, messageType kind, ErrorTypes::severity severity, std::string text,
                       List<std::string> tokens);
queuedMessage errorFile(std::int64_t id, messageType kind, ErrorTypes::severity severity, std::string text,
                        List<std::string> tokens, messageLocation location);
std::int64_t getErrorId(const queuedMessage& m);
ErrorTypes::severity getErrorLevel(const queuedMessage& m);
messageType getErrorKind(const queuedMessage& m);
const std::string& getErrorText(const queuedMessage& m);
const List<std::string>& getTokens(const queuedMessage& m);
queuedMessage setTokens(const queuedMessage& m, List<std::string> tokens);
std::optional<messageLocation> getFileInfo(const queuedMessage& m);
bool hasErrorSeverity(const queuedMessage& m);
bool hasWarningSeverity(const queuedMessage& m);
// Structural equality over all fields, the location included.
bool equalMessages(const queuedMessage& a, const queuedMessage& b);

// Fills a template: "%s" takes the tokens in order, "%1".."%9" the numbered
// token; tokens are inserted as they are. Then trailing white space goes,
// tabs become eight spaces, continuation lines are indented by a tab and one
// line break ends the text. Never fails.
std::string mergeTokens(const std::string& text, const List<std::string>& tokens);
std::string getMessageStr(const queuedMessage& m);
// "[file:l:c-l:c:writable] Error: text\n" (the location only for ErrorFile).
std::string getPrintMessageStr(const queuedMessage& m);
std::string string_of_severity(ErrorTypes::severity s);
std::string string_of_messageType(messageType k);
std::string string_of_fileInfo(const messageLocation& location);
Absyn::info toAbsyn_info(const messageLocation& location);
messageLocation locationOf(const Absyn::info& info);
// The exception for a queued message: Error::ErrorMessageInfo for ErrorFile,
// Error::ErrorMessage otherwise (not raised).
std::exception_ptr exn_of_errorMessage(const queuedMessage& m);
ErrorTypes::totalMessage makeTotalMessage(const queuedMessage& m);

// ---- adding ---------------------------------------------------------------
void addMessage(std::int64_t id, messageType kind, ErrorTypes::severity severity, const std::string& text,
                List<std::string> tokens);
void addSourceMessage(std::int64_t id, messageType kind, ErrorTypes::severity severity, std::int64_t lineNumberStart,
                      std::int64_t columnNumberStart, std::int64_t lineNumberEnd, std::int64_t columnNumberEnd,
                      std::optional<Absyn::fileInfo> fileInfo, const std::string& text, List<std::string> tokens);
void pushMessage(const queuedMessage& m);
void pushMessageSilent(const queuedMessage& m);
// In list order: the last element ends on top.
void pushMessageListSilent(const List<queuedMessage>& messages);
// Note the order of the numbers: both lines, then both columns.
void updateCurrentComponent(const std::string& name, std::optional<Absyn::fileInfo> fileInfo,
                            std::int64_t lineNumberStart, std::int64_t lineNumberEnd, std::int64_t columnNumberStart,
                            std::int64_t columnNumberEnd);
void resetCurrentComponent();
void setShowErrorMessages(bool flag);
bool getShowErrorMessages();
void setRunningTestScript(bool flag);
bool getRunningTestScript();

// ---- counting and looking -------------------------------------------------
std::int64_t getNumMessages();
std::int64_t getNumErrorMessages();
std::int64_t getNumWarningMessages();
bool getMessagePresent(std::int64_t id);
void incNumErrors();
void decNumErrors();

// ---- taking out -----------------------------------------------------------
// Removes the top message; an empty queue is an InternalFailure.
queuedMessage popMessageSingle();
// The top message, with the identical messages right below it dropped.
std::optional<queuedMessage> getPopMessage();
// Empty the queue and give the printed messages, oldest first.
std::string getMessagesStr();
std::string getErrorsNoWarningStr();
List<ErrorTypes::totalMessage> getMessages();
void clearMessages();
void dumpMessages();
// Every item of the queue's state back to its initial value.
void reset();

// ---- checkpoints ----------------------------------------------------------
void setCheckpoint(const std::string& name);
void delCheckpoint(const std::string& name);
void rollBack(const std::string& name);
void rollbackTo(std::int64_t queueSize);
bool isTopCheckpoint(const std::string& name);
std::size_t checkpointDepth();
// Drops (keeping their messages) every checkpoint above the given depth; for
// command-level handlers that must leave the stack as the command found it.
void truncateCheckpoints(std::size_t depth);

// A checkpoint for the lifetime of a scope. commit() deletes it (its messages
// stay); rollBack() rolls it back. If the scope is left without either, the
// action chosen at construction is taken (by default a rollback).
class Checkpoint {
public:
  enum class OnExit { rollBack, keep };
  explicit Checkpoint(std::string name, OnExit onExit = OnExit::rollBack);
  ~Checkpoint();
  Checkpoint(const Checkpoint&) = delete;
  Checkpoint& operator=(const Checkpoint&) = delete;
  void commit();
  void rollBack();

private:
  std::string name_;
  OnExit onExit_;
  bool open_ = true;
};

// ---- last error -----------------------------------------------------------
enum class lastErrorOutcome { found, notFound, notFoundAfterLastCheckpoint };
struct lastErrorResult {
  lastErrorOutcome outcome;
  std::exception_ptr exn;  // set when found
};
lastErrorResult lastError_impl();
// The newest error above the top checkpoint, taken out of the queue, as its
// exception (not raised); raises the internal error 15104 when there is none.
std::exception_ptr lastError();
void raiseLastErrorMaybe();
template <class T>
T get_raiseLastError(std::optional<T> value) {
  if (value) return std::move(*value);
  std::rethrow_exception(lastError());
}

// ---- verbosity and filters ------------------------------------------------
enum class verbosity { normal, pedantic };
using Filter = std::set<std::int64_t>;
verbosity verbosity_of_string(const std::string& word);
std::string string_of_verbosity(verbosity level);
void setErrorVerbosity(verbosity level);
verbosity getErrorVerbosity();
const Filter& getVerbosityFilter(verbosity level);
void addToVerbosityFilter(verbosity level, std::int64_t id);
void applyVerbosityFilter();
void filterErrorQueue(const Filter& ids);
void removeMessage(const ErrorTypes::message& message);
void removeSimulationModelMessages();
void addToRollbackFilter(std::int64_t id);
void addToSimulationModelFilter(std::int64_t id);
bool checkIfExcluded(std::int64_t id);

// Registers the queue's operations for the kernel's native code under their
// fixed names ("ErrorExt.setCheckpoint", ..., "ErrorExt.setShowErrorMessages").
void registerCallbacks();

// ---- merging --------------------------------------------------------------
void mergeSimilarMessagesInErrorQueue();
List<queuedMessage> mergeSimilarMessagesSwitch(std::int64_t id, const List<queuedMessage>& messages);
List<queuedMessage> mergeMessages_TOTAL_MODEL_INCOMPLETE(const List<queuedMessage>& messages);

}  // namespace ErrorExt
