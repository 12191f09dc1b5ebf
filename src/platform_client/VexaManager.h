#pragma once
// Reports every finished run to the Vexa wallet as XP (the run's Score statistic) when the
// player is logged in, and logs the outcome, ending in a structured "[VexaXP]" line.
#include "engine/core/Component.h"
#include "flow/Enums.h"
#include "platform_client/VexaWalletResults.h"

namespace Zolta {

class VexaManager : public Engine::Behaviour {
  ENGINE_COMPONENT(VexaManager, "Zolta.VexaManager")
 public:
  static constexpr const char* RewardDescription = "Finished run";

  template <class V>
  void Reflect(V& v) {
    Behaviour::Reflect(v);
  }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  // Every game over is reported, whatever its reason.
  void GameOverResponse(GameOverReason reason);
  void SubmitXP();
  void XPRewardSubmissionResponse(const Vexa::VexaWalletResult& result);
};

}  // namespace Zolta
