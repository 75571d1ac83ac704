#include "Back/ExceptionToError.h"

#include <cstdio>
#include <string>

#include "Back/Error.h"
#include "Back/ErrorUtil.h"
#include "Back/ErrorZo.h"

namespace ExceptionToError {

namespace {
void fatal(const std::string& text) {
  const std::string message = "Fatal failure: " + text;
  ErrorUtil::addMessage(ErrorZo::MSG_15028, List<std::string>{message});
  std::printf("%s\n", message.c_str());
}
}  // namespace

void make(std::exception_ptr failure) {
  try {
    std::rethrow_exception(failure);
  } catch (const Error::ErrorMessage& e) {
    ErrorUtil::addMessage(e.message, e.tokens);
  } catch (const Error::ErrorMessageInfo& e) {
    ErrorUtil::addSourceMessage(e.message, e.tokens, e.info);
  } catch (const KernelFailure& e) {
    fatal(e.message().empty() ? std::string("failure") : e.message());
  } catch (const std::exception& e) {
    fatal(e.what());
  } catch (...) {
    fatal("unknown exception");
  }
}

}  // namespace ExceptionToError
