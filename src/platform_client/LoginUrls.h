#pragma once
// The two URLs of the login: the authorization request the browser opens, and the query of
// the redirect that comes back as a deep link.
#include <map>
#include <string>
#include <string_view>

namespace Vexa {

inline constexpr std::string_view LoginScope = "openid profile in-app-purchases rewards";

struct AuthRequest {
  std::string_view authEndpoint;
  std::string_view redirectUri;
  std::string_view clientId;
  std::string_view state;
  std::string_view codeChallenge;
};

// endpoint + "?response_type=code&scope=...&redirect_uri=...&client_id=...&state=...
// &code_challenge=...&code_challenge_method=S256"; scope, redirect URI and client id are
// percent-encoded, state and challenge (already URL-safe) are not.
std::string BuildAuthUrl(const AuthRequest& request);

// The pairs after the first '?', split on '&' and then '='; only pieces with exactly one '='
// count, both halves percent-decoded ('+' stays '+'), later keys win. No '?': empty.
std::map<std::string, std::string> ParseQuery(std::string_view url);

}  // namespace Vexa
