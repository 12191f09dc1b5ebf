#include "platform_client/RedirectCheck.h"

namespace Vexa {

RedirectCheck RedirectCheck::ValidateRedirect(const std::optional<std::string>& error,
                                              const std::optional<std::string>& code,
                                              const std::optional<std::string>& state,
                                              const std::optional<std::string>& expectedState) {
  if (error && !error->empty()) return {false, {}, "Vexa login denied: " + *error};
  if (!code || code->empty()) return {false, {}, "No authorization code in redirect."};
  if (!expectedState || state != expectedState) return {false, {}, "State mismatch — possible CSRF, aborting login."};
  return {true, *code, {}};
}

}  // namespace Vexa
