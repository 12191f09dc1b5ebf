// The identity provider's answer to the token request, good or bad: a token or none, and a
// failure message, whatever the body holds.
#include <string>

#include "FuzzCheck.h"
#include "platform_client/TokenAnswer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string body(Fuzz::Text(data, size));
  std::optional<std::string> token = Vexa::TokenAnswer::IdToken(body);
  Fuzz::Expect(!token || !token->empty(), "a token is never empty");
  Engine::HttpResponse refused{true, 400, "HTTP/1.1 400 Bad Request", body};
  std::string message = Vexa::TokenAnswer::FailureMessage(refused);
  Fuzz::Expect(message.starts_with("Token exchange failed: "), "a failure says what failed");
  return 0;
}
