#pragma once
// ErrorUtil: how the rest of the kernel reports. Takes message records and
// source locations, unpacks them and calls the queue (ErrorExt).

#include <cstdint>
#include <optional>
#include <string>

#include "Back/ErrorExt.h"
#include "Back/ErrorTypes.h"
#include "Front/AbsynInfo.h"
#include "Util/List.h"

namespace ErrorUtil {

// ---- reporting ------------------------------------------------------------
void addMessage(const ErrorTypes::message& message, List<std::string> tokens);
void addSourceMessage(const ErrorTypes::message& message, List<std::string> tokens, const Absyn::info& info);
// Several locations: "From here:" at each but the last, then the message.
void addMultiSourceMessage(const ErrorTypes::message& message, List<std::string> tokens,
                           const List<Absyn::info>& infos);
// False with an error record raises Error::ErrorMessageInfo (nothing queued);
// false with a warning or notification queues it.
void assertWithSourceMessage(bool condition, const ErrorTypes::message& message, List<std::string> tokens,
                             const Absyn::info& info);
void addCompilerError(const std::string& text);
void addCompilerWarning(const std::string& text);
void addInternalError(const std::string& text);
void updateCurrentComponent(const std::string& name, const Absyn::info& info);
// Raises the newest error when more errors are queued than previousCount.
void raiseLastAddedError(std::int64_t previousCount);

// ---- queue views ----------------------------------------------------------
void clearMessages();
List<ErrorTypes::totalMessage> getMessages();
std::string getMessagesStr();
std::int64_t getNumErrorMessages();
std::int64_t getNumMessages();
bool getMessagePresent(const ErrorTypes::message& message);
List<ErrorTypes::totalMessage> getFilteredMessages();
List<std::int64_t> getErrorIds();
std::int64_t getMessageId(const ErrorTypes::totalMessage& m);
void addToVerbosityFilter(ErrorExt::verbosity level, const ErrorTypes::message& message);
void addToRollbackFilter(const ErrorTypes::message& message);
void addToSimulationModelFilter(const ErrorTypes::message& message);

// ---- texts ----------------------------------------------------------------
std::string translateContent(const ErrorTypes::translatableContent& content);
std::string getStringFromMessage(const ErrorTypes::translatableContent& content);
std::string fileStr(const Absyn::info& info);
std::string locationStr(const Absyn::info& info);
std::string infoStr(const Absyn::info& info);
std::string messageTypeStr(ErrorTypes::messageType kind);
// The open-source environment's name and tracker address replaced by the
// product's name and support address, for texts sent to clients.
std::string changeOsmarionToCorvanta(const std::string& text);
extern const char* const osmarionIssueTracker;
extern const char* const corvantaSupportAddress;

// ---- numeric results ------------------------------------------------------
// The real's text; infinities and NaN also queue message 15076.
std::string numericRealString(double x);
std::optional<std::string> numericRealStringOpt(double x);

}  // namespace ErrorUtil
