#pragma once
// The judgement of a login redirect: denied, without a code, a state that is not the pending
// login's, or valid with its code.
#include <optional>
#include <string>
#include <string_view>

namespace Vexa {

struct RedirectCheck {
  static constexpr std::string_view CallbackHost = "oauth-callback";
  static constexpr std::string_view ForeignRedirect = "Redirect refused: it is not this game's login callback.";

  bool valid = false;
  std::string code;     // when valid
  std::string failure;  // when not

  // error, code and state as the redirect carried them (nullopt when absent); expectedState is
  // the pending login's (nullopt when no login was started). States compare byte for byte.
  static RedirectCheck ValidateRedirect(const std::optional<std::string>& error, const std::optional<std::string>& code,
                                        const std::optional<std::string>& state,
                                        const std::optional<std::string>& expectedState);
  // Whether url is scheme://oauth-callback, then nothing or a path, query or fragment (scheme
  // and host compare without regard to case, as URLs do).
  static bool ComesBackTo(std::string_view url, std::string_view scheme);
};

}  // namespace Vexa
