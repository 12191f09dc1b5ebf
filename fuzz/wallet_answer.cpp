// The wallet API's answers, as a success and as a server error: every body becomes a result,
// and a failed result carries an error.
#include <string>

#include "FuzzCheck.h"
#include "platform_client/WalletAnswers.h"

namespace {

void ExpectReason(bool success, const std::optional<std::string>& error) {
  Fuzz::Expect(success || error.has_value(), "a failed result carries an error");
}

void ReadAll(const Engine::HttpResponse& response) {
  Vexa::VexaWalletResult generic = Vexa::WalletAnswers::Generic(response);
  ExpectReason(generic.Success, generic.Error);
  Vexa::VexaWalletBalanceResult balance = Vexa::WalletAnswers::Balance(response);
  ExpectReason(balance.Success, balance.Error);
  Vexa::VexaLeaderboardResult leaderboard = Vexa::WalletAnswers::Leaderboard(response);
  ExpectReason(leaderboard.Success, leaderboard.Error);
  Fuzz::Expect(!leaderboard.Success || leaderboard.Entries.has_value(), "a read leaderboard has its entries");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string body(Fuzz::Text(data, size));
  ReadAll({true, 200, "", body});
  ReadAll({true, 500, "HTTP/1.1 500 Internal Server Error", body});
  return 0;
}
