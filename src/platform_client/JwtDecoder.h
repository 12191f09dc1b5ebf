#pragma once
// Reads the claims (the payload part) of a JSON Web Token without checking its signature: the
// token came straight from the provider over TLS, and only the profile is taken from it.
#include <string>
#include <string_view>

namespace Vexa {

class JwtDecoder {
 public:
  static constexpr std::string_view EmptyToken = "Token is null or empty";
  static constexpr std::string_view BadStructure = "Invalid token structure";
  static constexpr std::string_view DecodeFailure = "Failed to decode payload: ";
  static constexpr std::string_view InvalidBase64 = "The input is not a valid Base-64 string.";

  // The payload's text (the JSON claims), or one of the error texts above in its place.
  static std::string DecodeIdTokenPayload(std::string_view idToken);
};

}  // namespace Vexa
