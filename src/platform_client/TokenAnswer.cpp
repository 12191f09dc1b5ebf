/*
 * Reads the token endpoint's JSON answer, giving the caller either a usable token or a text for
 * the failed login.
 */
#include "platform_client/TokenAnswer.h"

#include "platform_client/AnswerReader.h"

namespace Vexa {

std::optional<std::string> TokenAnswer::IdToken(std::string_view body) {
  AnswerReader reader(body);
  std::string idToken;
  if (reader.Readable()) reader.Text(reader.Root(), "id_token", idToken);
  // Readable is asked again because the reader's state may have changed while the member was read.
  if (!reader.Readable() || idToken.empty()) return std::nullopt;
  return idToken;
}

std::string TokenAnswer::FailureMessage(const Engine::HttpResponse& response) {
  const std::string prefix = "Token exchange failed: ";
  if (response.body.empty()) return prefix + response.error;
  AnswerReader reader(response.body);
  std::string error, description;
  if (reader.Readable()) {
    reader.Text(reader.Root(), "error", error);
    reader.Text(reader.Root(), "error_description", description);
  }
  // A body with error "invalid_grant" and description "expired" gives "Token exchange failed:
  // invalid_grant: expired (...)", with the transport's error in the brackets.
  if (!reader.Readable() || error.empty()) return prefix + response.error + " — " + response.body;
  return prefix + error + (description.empty() ? "" : ": " + description) + " (" + response.error + ")";
}

}  // namespace Vexa
