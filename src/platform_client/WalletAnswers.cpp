/*
 * Decides from a finished HTTP response whether an operation succeeded and fills the record for
 * its callback. Balance and Leaderboard check the transfer first and read the body only when it
 * went well, while Generic reads the body of failed transfers too, for the server's message.
 * AnswerReader remembers the first failure, so its state is tested again after the fields are
 * read.
 */
#include "platform_client/WalletAnswers.h"

#include "platform_client/AnswerReader.h"

namespace Vexa {

namespace {

std::string UnreadableError(const AnswerReader& reader) { return WalletAnswers::Unreadable + reader.Reason(); }

}  // namespace

VexaWalletResult WalletAnswers::Generic(const Engine::HttpResponse& response) {
  bool success = response.Succeeded();
  std::string type, message;
  bool messageRead = false;
  // An empty body is not an error here: with nothing to parse, the transfer alone decides.
  if (!response.body.empty()) {
    AnswerReader reader(response.body);
    if (reader.Readable()) {
      reader.Text(reader.Root(), "type", type);
      messageRead = reader.Text(reader.Root(), "message", message);
    }
    // A failed transfer keeps the transport's text: an error page says less than the status.
    if (!reader.Readable()) return {false, success ? UnreadableError(reader) : response.error, response.body};
    // Status 200 with {"type":"ERROR","message":"Limit reached"} ends as a failure with "Limit
    // reached"; the comparison is exact, including case.
    if (type == "ERROR") success = false;
  }
  if (success) return {true, std::nullopt, response.body};
  if (messageRead) return {false, message, response.body};
  // A transfer that went well has no error text of its own, hence the fixed message.
  return {false, response.error.empty() ? ErrorWithoutMessage : response.error, response.body};
}

VexaWalletResult WalletAnswers::Passed(const Engine::HttpResponse& response) {
  if (response.Succeeded()) return {true, std::nullopt, response.body};
  return {false, response.error, response.body};
}

VexaWalletBalanceResult WalletAnswers::Balance(const Engine::HttpResponse& response) {
  if (!response.Succeeded()) return {false, response.error, 0, 0, 0};
  AnswerReader reader(response.body);
  VexaWalletBalanceResult result{true, std::nullopt, 0, 0, 0};
  if (reader.Readable()) {
    reader.Integer(reader.Root(), "debits", result.Debits);
    reader.Integer(reader.Root(), "credits", result.Credits);
    reader.Integer(reader.Root(), "available", result.Available);
  }
  // One bad figure fails the whole record, so totals read before it are not passed on as if
  // complete.
  if (!reader.Readable()) return {false, UnreadableError(reader), 0, 0, 0};
  return result;
}

VexaLeaderboardResult WalletAnswers::Leaderboard(const Engine::HttpResponse& response) {
  if (!response.Succeeded()) return {false, response.error, std::nullopt};
  AnswerReader reader(response.body);
  std::vector<VexaLeaderboardEntry> entries;
  const nlohmann::json* list = reader.Readable() ? reader.Array(reader.Root(), "leaderboard") : nullptr;
  // A null list skips the loop, and the first bad field ends it; the entries gathered so far are
  // then discarded below.
  for (size_t i = 0; list && i < list->size() && reader.Readable(); ++i) {
    const nlohmann::json& item = (*list)[i];
    if (!item.is_object()) {
      reader.Reject("a leaderboard entry is not an object");
      break;
    }
    VexaLeaderboardEntry& entry = entries.emplace_back();
    reader.Text(item, "username", entry.username);
    reader.Integer(item, "rank", entry.rank);
    reader.Integer(item, "currentXP", entry.currentXP);
  }
  if (!reader.Readable()) return {false, UnreadableError(reader), std::nullopt};
  return {true, std::nullopt, std::move(entries)};
}

bool WalletAnswers::CredentialsAccepted(const Engine::HttpResponse& response) {
  // Status 500 counts as accepted, 401 does not.
  return response.Succeeded() || (response.status != 401 && response.status != 403);
}

}  // namespace Vexa
