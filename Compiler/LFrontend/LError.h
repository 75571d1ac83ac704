#pragma once
// LError: the errors that the checking front end collects and raises together.

#include <string>
#include <tuple>
#include <utility>

#include "Back/ErrorTypes.h"
#include "Front/AbsynInfo.h"
#include "Util/Failure.h"
#include "Util/List.h"

namespace LError {

// One collected error: the message, its tokens and where it was found.
using error = std::tuple<ErrorTypes::message, List<std::string>, Absyn::info>;

class Errors : public KernelFailure {
public:
  explicit Errors(List<error> errors) : KernelFailure("errors of the checking front end"), errors(std::move(errors)) {}
  List<error> errors;
};

}  // namespace LError
