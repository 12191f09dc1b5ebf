#include "engine/crypto/SecureRandom.h"

#include <sys/random.h>

#include <cerrno>

#include "engine/crypto/CryptoError.h"

namespace Engine::Crypto {

// The kernel's generator: OpenSSL's would seed its own generator from it first, at the cost of
// setting up its whole provider machinery on the first call.
void FillRandom(std::span<std::uint8_t> out) {
  std::size_t filled = 0;
  while (filled < out.size()) {
    // A single call answers at most 32 MiB and may be cut short by a signal.
    const ssize_t got = getrandom(out.data() + filled, out.size() - filled, 0);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) throw CryptoError("RandomBytes: the random generator failed");
    filled += static_cast<std::size_t>(got);
  }
}

Bytes RandomBytes(std::size_t count) {
  Bytes bytes(count);
  FillRandom(bytes);
  return bytes;
}

}  // namespace Engine::Crypto
