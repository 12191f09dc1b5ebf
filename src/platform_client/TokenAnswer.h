#pragma once
// The identity provider's answer to the token request: the identity token of a good answer,
// or the failure message of a bad one.
#include <optional>
#include <string>
#include <string_view>

#include "engine/net/HttpResponse.h"

namespace Vexa {

class TokenAnswer {
 public:
  // id_token of a TokenResponse; nullopt when the body is not one or the token is absent or empty.
  static std::optional<std::string> IdToken(std::string_view body);
  // For a failed transfer: "Token exchange failed: " + the transport's error, with the OAuth
  // error (and description) of an OAuthErrorResponse body, or the whole body of any other.
  static std::string FailureMessage(const Engine::HttpResponse& response);
};

}  // namespace Vexa
