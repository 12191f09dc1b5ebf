/*
 * Shows a leaderboard answer in text rows. Entering the state checks the login and then calls
 * FetchTopScores, which finds the wallet and sends the request; the answer arrives later in
 * OnLeaderboardLoaded, which writes the rows. A refresh that calls FetchTopScores directly skips
 * the login check.
 */
#include "platform_client/LeaderboardUI.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "platform_client/VexaAuth.h"
#include "platform_client/VexaWallet.h"

namespace Vexa {

void LeaderboardUI::ResolveWallet() {
  if (!vexaWallet) vexaWallet = VexaWallet::Instance.Get();
}

void LeaderboardUI::EnterActiveState() {
  if (!VexaAuth::Instance || VexaAuth::Instance->IdToken().empty()) {
    Engine::Log::Info("Not logged in. Not fetching leaderboard", this);
    return;
  }
  FetchTopScores();
}

void LeaderboardUI::FetchTopScores() {
  Engine::Log::Info("Loading leaderboard...", this);
  ResolveWallet();
  if (!vexaWallet) {
    Engine::Log::Error("Failed to load leaderboard: no VexaWallet in the scene", this);
    return;
  }
  // The callback holds a Ref, not a bare this, because the screen may be destroyed before the
  // answer comes; the answer is then dropped.
  vexaWallet->GetLeaderboard(RewardType, MaxEntries, std::nullopt, std::string(Ranking),
                             [screen = Engine::Ref<LeaderboardUI>(this)](const VexaLeaderboardResult& result) {
                               if (screen) screen->OnLeaderboardLoaded(result);
                             });
}

void LeaderboardUI::OnLeaderboardLoaded(const VexaLeaderboardResult& result) {
  if (!result.Success) {
    Engine::Log::Error("Failed to load leaderboard: " + result.Error.value_or(""), this);
    return;
  }
  const std::vector<VexaLeaderboardEntry> none;
  // An answer without a list counts as an empty one, so it logs 0 entries and changes no row.
  const std::vector<VexaLeaderboardEntry>& list = result.Entries ? *result.Entries : none;
  Engine::Log::Format(Engine::LogLevel::Info, this, "{0} Leader board entries found!", list.size());
  // The shorter list sets the bound: 3 entries for 10 rows fill rows 0 to 2. An unassigned row
  // skips its entry; later ones do not move up.
  for (size_t i = 0; i < std::min(entries.size(), list.size()); ++i) {
    if (Engine::Text* row = entries[i].Get())
      row->text = fmt::format("#{0} | {1} | Score: {2}", list[i].rank, list[i].username, list[i].currentXP);
  }
}

}  // namespace Vexa
