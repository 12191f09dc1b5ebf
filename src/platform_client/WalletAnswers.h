#pragma once
// Turns the wallet API's answers into result records. A transfer succeeds when it ended with
// no connection or protocol error and a status below 400. A successful answer whose body cannot
// be read as the expected record fails with "Could not read the answer from Vexa: " + why.
#include <string>

#include "engine/net/HttpResponse.h"
#include "platform_client/VexaWalletResults.h"

namespace Vexa {

class WalletAnswers {
 public:
  static constexpr const char* Unreadable = "Could not read the answer from Vexa: ";
  // An answer of type ERROR that says nothing more (the transfer itself went well).
  static constexpr const char* ErrorWithoutMessage = "Vexa answered ERROR without a message";

  // Rewards, transaction status, game-data update: a GenericResponse body may carry the server's
  // message and fail the result with type "ERROR".
  static VexaWalletResult Generic(const Engine::HttpResponse& response);
  // Game data: the body is passed on unread.
  static VexaWalletResult Passed(const Engine::HttpResponse& response);
  static VexaWalletBalanceResult Balance(const Engine::HttpResponse& response);
  static VexaLeaderboardResult Leaderboard(const Engine::HttpResponse& response);
  // Rejected only by 401 and 403: a network failure or a server error says nothing of the keys.
  static bool CredentialsAccepted(const Engine::HttpResponse& response);
};

}  // namespace Vexa
