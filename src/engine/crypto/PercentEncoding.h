#pragma once
// Percent-encoding of RFC 3986 for URL parts and form fields.
#include <string>
#include <string_view>

namespace Engine::Crypto {

// What a '+' means when decoding: itself (URL paths, OAuth redirects) or a space (HTML forms).
enum class PlusSign { Literal, Space };

// Every byte outside the unreserved set A-Z a-z 0-9 - . _ ~ becomes %XX (upper-case hex);
// text is taken as its UTF-8 bytes, so "é" becomes %C3%A9.
std::string PercentEncode(std::string_view text);
// %XX (either case) becomes its byte; a '%' not followed by two hex digits stays as it is,
// since a redirect with a stray '%' should still yield its other values.
std::string PercentDecode(std::string_view text, PlusSign plus = PlusSign::Literal);

}  // namespace Engine::Crypto
