#include "Back/ExceptionToError.h"

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "Back/Error.h"
#include "Back/ErrorUtil.h"
#include "Back/ErrorZo.h"
#include "Back/MListOld.h"
#include "Back/SettingsZo.h"
#include "LFrontend/LError.h"
#include "Util/Failure.h"

namespace ExceptionToError {

namespace {

// Internal error 15028 with the text, and the same text on standard output.
void fatal(const std::string& text) {
  ErrorUtil::addMessage(ErrorZo::MSG_15028, List<std::string>{text});
  std::fputs(text.c_str(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

std::string typeName(const std::type_info& t) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(t.name(), nullptr, nullptr, &status), std::free);
  return status == 0 && name ? std::string(name.get()) : std::string(t.name());
}

// An exception of another library: its type, and its own text when that says more.
std::string describe(const std::exception& e) {
  std::string name = typeName(typeid(e));
  std::string what = e.what();
  return what.empty() || what == name ? name : name + ": " + what;
}

}  // namespace

void make(std::exception_ptr failure) {
  if (!failure) {
    fatal("unknown exception");
    return;
  }
  try {
    std::rethrow_exception(failure);
  } catch (const Error::ErrorMessage& e) {
    ErrorUtil::addMessage(e.message, e.tokens);
  } catch (const Error::ErrorMessageInfo& e) {
    ErrorUtil::addSourceMessage(e.message, e.tokens, e.info);
  } catch (const LError::Errors& e) {
    std::vector<const LError::error*> errors;
    for (const LError::error& x : e.errors) errors.push_back(&x);
    for (auto it = errors.rbegin(); it != errors.rend(); ++it)
      ErrorUtil::addSourceMessage(std::get<0>(**it), std::get<1>(**it), std::get<2>(**it));
  } catch (const MatchFailure& e) {
    fatal(e.message());
  } catch (const MListOld::MListException& e) {
    fatal("Fatal failure in backend list module. " + e.message());
  } catch (const KernelFailure& e) {
    fatal("Fatal failure: " + e.message());
  } catch (const std::exception& e) {
    fatal(describe(e));
  } catch (...) {
    fatal("unknown exception");
  }
}

bool handleCaught(std::exception_ptr failure) {
  if (!SettingsZo::catchExceptions()) return false;
  make(failure);
  return true;
}

}  // namespace ExceptionToError
