#pragma once
// What a call raised, as text for table-driven tests: "id: tokens" for a
// queued-message exception, the text of any other kernel failure, or
// "<no failure>".

#include <functional>
#include <string>

#include "Back/Error.h"
#include "Util/Failure.h"

namespace TestSupport {

enum class TokenStyle {
  Piped,      // "15138: a | b |"
  Bracketed,  // "15138: [a] [b]"
};

inline std::string raised(const std::function<void()>& f, TokenStyle style = TokenStyle::Piped) {
  try {
    f();
  } catch (const Error::ErrorMessage& e) {
    std::string r = std::to_string(e.message.id) + ":";
    for (const std::string& t : e.tokens) r += style == TokenStyle::Piped ? " " + t + " |" : " [" + t + "]";
    return r;
  } catch (const KernelFailure& e) {
    return e.what();
  }
  return "<no failure>";
}

}  // namespace TestSupport
