/*
 * Turns an entry of OpenSSL's error queue into an exception message, leaving what unchanged when
 * nothing is queued.
 */
#include "engine/crypto/CryptoError.h"

#include <openssl/err.h>

namespace Engine::Crypto {

CryptoError CryptoError::FromOpenSsl(const std::string& what) {
  unsigned long code = ERR_get_error();
  ERR_clear_error();
  if (code == 0) return CryptoError(what);
  char text[256];
  ERR_error_string_n(code, text, sizeof text);
  return CryptoError(what + ": " + text);
}

}  // namespace Engine::Crypto
