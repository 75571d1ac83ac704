#include "Back/Error.h"

#include "Back/ErrorExt.h"

namespace Error {

// The exception's text is the filled message, so a handler that only prints
// what() still shows something meaningful.
ErrorMessage::ErrorMessage(ErrorTypes::message m, List<std::string> t)
    : KernelFailure(ErrorExt::mergeTokens(m.templateText(), t)), message(std::move(m)), tokens(std::move(t)) {}

ErrorMessageInfo::ErrorMessageInfo(ErrorTypes::message m, List<std::string> t, Absyn::info i)
    : KernelFailure(ErrorExt::mergeTokens(m.templateText(), t)),
      message(std::move(m)),
      tokens(std::move(t)),
      info(std::move(i)) {}

}  // namespace Error

namespace ErrorTypes {
const std::string& contentText(const translatableContent& c) {
  if (auto* t = c.get<translatable>()) return t->msg;
  return c.as<verbatim>().msg;
}
}  // namespace ErrorTypes
