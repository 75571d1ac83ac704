#pragma once
// The vocabulary of the kernel's messages: kinds, severities, message records
// and the total message that the queue hands out.

#include <cstdint>
#include <string>
#include <string_view>

#include "Front/AbsynInfo.h"
#include "Util/Union.h"

namespace ErrorTypes {

// Stored value = position.
enum class messageType {
  SYNTAX,
  GRAMMAR,
  INSTANTIATION,
  FLATTENING,
  CLASS_RESTRICTIONS,
  LOOKUP,
  TYPE_CHECKING,
  EVALUATION,
  TRANSLATION,
  SYMBOLIC,
  SIMULATION,
  SCRIPTING
};

// Most severe first.
enum class severity { INTERNAL, ERROR, WARNING, NOTIFICATION };

// INTERNAL or ERROR.
inline bool isErrorSeverity(severity s) { return s == severity::INTERNAL || s == severity::ERROR; }

// The text of a message: meant for translation, or to be used unchanged.
struct translatable;
struct verbatim;
struct translatableContent : Union<translatableContent, translatable, verbatim> {
  using Union::Union;
};
struct translatable {
  std::string msg;
  QOR_FIELDS(translatable, msg)
};
struct verbatim {
  std::string msg;
  QOR_FIELDS(verbatim, msg)
};

// The text carried by either variant.
const std::string& contentText(const translatableContent& c);

// A message record: number, kind, severity and the template.
struct message {
  std::int64_t id = 0;
  messageType kind = messageType::TRANSLATION;
  ErrorTypes::severity severity = ErrorTypes::severity::ERROR;
  translatableContent text;
  QOR_FIELDS(message, id, kind, severity, text)

  const std::string& templateText() const { return contentText(text); }
};

// A message with its text filled in (verbatim) and its location.
struct totalMessage {
  message msg;
  Absyn::info info;
  QOR_FIELDS(totalMessage, msg, info)
};

}  // namespace ErrorTypes
