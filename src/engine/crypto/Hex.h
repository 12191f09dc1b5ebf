#pragma once
// Lower-case hexadecimal text of bytes (digests in logs and tests, GUID text).
#include <string>

#include "engine/crypto/Bytes.h"

namespace Engine::Crypto {

// Two lower-case hex digits per byte, in order.
std::string HexEncode(ByteView bytes);

}  // namespace Engine::Crypto
