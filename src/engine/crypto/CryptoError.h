#pragma once
// A failure of the crypto library itself (the random generator or a digest). Thrown rather
// than returned so that weak or missing randomness can never pass unnoticed.
#include <stdexcept>
#include <string>

namespace Engine::Crypto {

class CryptoError : public std::runtime_error {
 public:
  explicit CryptoError(const std::string& message) : std::runtime_error(message) {}
  // The message with OpenSSL's latest queued error appended (and the queue cleared).
  static CryptoError FromOpenSsl(const std::string& what);
};

}  // namespace Engine::Crypto
