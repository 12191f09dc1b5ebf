#pragma once
// Proof Key for Code Exchange (RFC 7636, method S256): the verifier, the OAuth state and the
// challenge sent with the authorization request.
#include <cstddef>
#include <string>
#include <string_view>

namespace Vexa::Pkce {

// count bytes from the cryptographic generator in base64url without padding
// (32 bytes give 43 characters, 16 give 22).
std::string RandomUrlSafe(std::size_t count);
// base64url(SHA-256(verifier's ASCII bytes)), no padding.
std::string CodeChallenge(std::string_view verifier);

}  // namespace Vexa::Pkce
