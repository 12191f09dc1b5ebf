#pragma once
// Base64 of RFC 4648: the standard alphabet with '=' padding, and the URL-safe alphabet
// ('-' and '_') without padding, as JWTs and PKCE challenges use it.
#include <optional>
#include <string>
#include <string_view>

#include "engine/crypto/Bytes.h"

namespace Engine::Crypto {

// Standard alphabet, padded to a multiple of four characters.
std::string Base64Encode(ByteView bytes);
std::string Base64Encode(std::string_view text);
// Strict: padded input of the standard alphabet only (no whitespace); nullopt otherwise.
std::optional<Bytes> Base64Decode(std::string_view text);

// URL-safe alphabet, no '=' at the end.
std::string Base64UrlEncode(ByteView bytes);
std::string Base64UrlEncode(std::string_view text);
// URL-safe alphabet; trailing '=' padding is accepted but not needed; nullopt on bad input.
std::optional<Bytes> Base64UrlDecode(std::string_view text);

}  // namespace Engine::Crypto
