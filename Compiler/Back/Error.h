#pragma once
// Module Error: the base message table (generated: Back/MessageTable.h, which
// also holds the product table of module ErrorZo) and the two message
// exceptions. A site that cannot go on raises ErrorMessage or
// ErrorMessageInfo; the catching site decides whether the message is queued.
//
// The table constants are built when the program starts; do not read them
// from the initialiser of another static object.

#include <string>

#include "Back/ErrorTypes.h"
#include "Back/MessageTable.h"
#include "Front/AbsynInfo.h"
#include "Util/Failure.h"
#include "Util/List.h"

namespace Error {

// A message record with its token strings.
class ErrorMessage : public KernelFailure {
public:
  ErrorMessage(ErrorTypes::message message, List<std::string> tokens);
  ErrorTypes::message message;
  List<std::string> tokens;
};

// A message record with its token strings and a source location.
class ErrorMessageInfo : public KernelFailure {
public:
  ErrorMessageInfo(ErrorTypes::message message, List<std::string> tokens, Absyn::info info);
  ErrorTypes::message message;
  List<std::string> tokens;
  Absyn::info info;
};

}  // namespace Error
