#pragma once
// The judgement of a login redirect: denied, without a code, a state that is not the pending
// login's, or valid with its code.
#include <optional>
#include <string>

namespace Vexa {

struct RedirectCheck {
  bool valid = false;
  std::string code;     // when valid
  std::string failure;  // when not

  // error, code and state as the redirect carried them (nullopt when absent); expectedState is
  // the pending login's (nullopt when no login was started). States compare byte for byte.
  static RedirectCheck ValidateRedirect(const std::optional<std::string>& error, const std::optional<std::string>& code,
                                        const std::optional<std::string>& state,
                                        const std::optional<std::string>& expectedState);
};

}  // namespace Vexa
