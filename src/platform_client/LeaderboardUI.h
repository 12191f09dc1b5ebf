#pragma once
// The online leaderboard screen: on entering its state, fills its text rows with the
// platform's top ten ("#rank | username | Score: xp"), when the player is logged in. A failed
// load leaves the rows as they were; rows beyond the answer keep their text. When the wallet
// field is empty (the screen comes from a prefab) the live VexaWallet::Instance is used.
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Text.h"
#include "flow/IGameStateSubscriber.h"
#include "platform_client/VexaWalletResults.h"

namespace Vexa {

class VexaWallet;

class LeaderboardUI : public Engine::Behaviour, public Zolta::IGameStateSubscriber {
  ENGINE_COMPONENT(LeaderboardUI, "Vexa.LeaderboardUI")
 public:
  static constexpr const char* RewardType = "cowrie";
  static constexpr int MaxEntries = 10;
  static constexpr const char* Ranking = "highest";

  template <class V>
  void Reflect(V& v) {
    Behaviour::Reflect(v);
    v("vexaWallet", vexaWallet);
    v("entries", entries);
  }

  void EnterActiveState() override;
  void ExitActiveState() override {}
  void ResetMe() override {}

  // Requests the list again (also for a refresh button).
  void FetchTopScores();

 protected:
  void OnEnable() override { ResolveWallet(); }

 private:
  void ResolveWallet();
  void OnLeaderboardLoaded(const VexaLeaderboardResult& result);

  Engine::Ref<VexaWallet> vexaWallet;
  std::vector<Engine::Ref<Engine::Text>> entries;
};

}  // namespace Vexa
