/*
 * Decides whether a deep link belongs to the login and whether its parameters permit a code
 * exchange. The caller asks ComesBackTo first, then passes the parsed query to ValidateRedirect.
 */
#include "platform_client/RedirectCheck.h"

#include <strings.h>

namespace Vexa {

namespace {

// The length test comes first because a string_view need not end in a null, and the comparison
// could read past it.
bool StartsWithIgnoringCase(std::string_view text, std::string_view start) {
  return text.size() >= start.size() && strncasecmp(text.data(), start.data(), start.size()) == 0;
}

}  // namespace

RedirectCheck RedirectCheck::ValidateRedirect(const std::optional<std::string>& error,
                                              const std::optional<std::string>& code,
                                              const std::optional<std::string>& state,
                                              const std::optional<std::string>& expectedState) {
  if (error && !error->empty()) return {false, {}, "Vexa login denied: " + *error};
  if (!code || code->empty()) return {false, {}, "No authorization code in redirect."};
  // Without the test for a pending state, an absent state would equal an absent expectation and
  // pass.
  if (!expectedState || state != expectedState) return {false, {}, "State mismatch — possible CSRF, aborting login."};
  return {true, *code, {}};
}

bool RedirectCheck::ComesBackTo(std::string_view url, std::string_view scheme) {
  for (std::string_view part : {scheme, std::string_view("://"), CallbackHost}) {
    if (part.empty() || !StartsWithIgnoringCase(url, part)) return false;
    url.remove_prefix(part.size());
  }
  // What follows the host must end it: "oauth-callback?code=1" passes, "oauth-callback2" does not.
  return url.empty() || url.front() == '/' || url.front() == '?' || url.front() == '#';
}

}  // namespace Vexa
