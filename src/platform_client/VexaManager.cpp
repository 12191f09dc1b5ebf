/*
 * Turns the end of a run into an XP submission. The game-over event leads to a login check, then
 * SubmitXP converts the score and hands it to the wallet, whose later answer is only logged. A run
 * that ends while logged out is not kept for later.
 */
#include "platform_client/VexaManager.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/core/Log.h"
#include "engine/crypto/UtcClock.h"
#include "flow/GameManager.h"
#include "platform_client/VexaAuth.h"
#include "platform_client/VexaWallet.h"
#include "progress/StatManager.h"

namespace Zolta {

namespace {

// Toward zero, as a 32-bit integer; out-of-range scores are held at the ends, NaN gives 0.
int32_t TruncatedXp(float score) {
  // NaN needs its own test: it fails both range comparisons below, and casting it to an integer is
  // undefined.
  if (std::isnan(score)) return 0;
  // A double holds both 32-bit limits exactly, while a float would round 2147483647 up. So 12.9
  // gives 12, -3.7 gives -3 and 3e9 gives 2147483647.
  double truncated = std::trunc(static_cast<double>(score));
  if (truncated <= std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  if (truncated >= std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(truncated);
}

const char* TrueFalse(bool value) { return value ? "True" : "False"; }

}  // namespace

// Subscribed from Awake to OnDestroy, so disabling the component does not end the subscription.
void VexaManager::Awake() { GameManager::OnGameOver.Subscribe<&VexaManager::GameOverResponse>(this); }

void VexaManager::OnDestroy() { GameManager::OnGameOver.Unsubscribe<&VexaManager::GameOverResponse>(this); }

void VexaManager::GameOverResponse(GameOverReason) {
  if (!Vexa::VexaAuth::Instance || !Vexa::VexaAuth::Instance->IsLoggedIn()) {
    Engine::Log::Info("Not logged in. Cannot submit xp", this);
    return;
  }
  SubmitXP();
}

void VexaManager::SubmitXP() {
  if (!StatManager::Instance || !Vexa::VexaWallet::Instance) {
    Engine::Log::Warning("No StatManager or VexaWallet in the scene. Cannot submit xp", this);
    return;
  }
  int32_t xp = TruncatedXp(StatManager::Instance->GetStat(StatType::Score));
  Engine::Log::Format(Engine::LogLevel::Info, this, "Points: {0}", xp);
  // The Ref lets a late answer be dropped when the manager is gone, for example after a scene
  // change.
  Vexa::VexaWallet::Instance->GiveXpReward(
      xp, RewardDescription, [manager = Engine::Ref<VexaManager>(this)](const Vexa::VexaWalletResult& result) {
        if (manager) manager->XPRewardSubmissionResponse(result);
      });
}

void VexaManager::XPRewardSubmissionResponse(const Vexa::VexaWalletResult& result) {
  const std::string error = result.Error.value_or("");
  const std::string raw = result.RawResponse.value_or("");
  // Read when the answer arrives, not when the XP was sent; empty if the wallet is gone by then.
  const std::string session = Vexa::VexaWallet::Instance ? Vexa::VexaWallet::Instance->GameSessionId : "";
  Engine::Log::Info(std::string("XP submission success: ") + TrueFalse(result.Success), this);
  Engine::Log::Info("XP submission rawResponse: " + raw, this);
  Engine::Log::Info("XP submission Error: " + error, this);
  Engine::Log::Info("[VexaXP] " + Engine::Crypto::UtcNowRoundTrip() + " | session=" + session +
                        " | success=" + TrueFalse(result.Success) + " | error=" + error + " | raw=" + raw,
                    this);
}

}  // namespace Zolta
