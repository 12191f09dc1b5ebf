#pragma once
// Counts the run into the four shared counters: coins and deliveries as they happen, and on
// every fifth frame while enabled the distance (the floor of the carrier's world z) and the
// score = coins + distance + HeartBonus for every heart picked up. The carrier must be the
// player's vehicle or move with it. The score and the delivery count also feed StatManager
// (the XP report, the XP bar and the delivery counter read it there). Enabled only in its
// subscriber parent's state; ResetMe zeroes the counters without telling their watchers.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "flow/Enums.h"
#include "flow/IGameStateSubscriber.h"
#include "flow/IntVariable.h"

namespace Zolta {

class PlayerStatsUpdater : public Engine::Behaviour, public IGameStateSubscriber {
  ENGINE_COMPONENT(PlayerStatsUpdater, "Zolta.PlayerStatsUpdater")
 public:
  static constexpr unsigned long RefreshInterval = 5;  // frames
  static constexpr int HeartBonus = 10;

  template <class V>
  void Reflect(V& v) {
    Behaviour::Reflect(v);
    v("coinsCollected", coinsCollected);
    v("deliveriesMade", deliveriesMade);
    v("distanceTravelled", distanceTravelled);
    v("score", score);
  }

  IntVariable* CoinsCollected() const { return coinsCollected.Get(); }
  IntVariable* DeliveriesMade() const { return deliveriesMade.Get(); }
  IntVariable* DistanceTravelled() const { return distanceTravelled.Get(); }
  IntVariable* Score() const { return score.Get(); }
  // The first live updater of the loaded scenes, or null (the program's summary line).
  static PlayerStatsUpdater* FindInScene();

  void EnterActiveState() override { SetEnabled(true); }
  void ExitActiveState() override { SetEnabled(false); }
  void ResetMe() override;

 protected:
  void Awake() override;
  void OnDestroy() override;
  void Update() override;

 private:
  void PickupItemResponse(PickupType type, Engine::Vector3 position);
  void MakeDeliveryResponse(int index);
  void RefreshScore();

  Engine::Ref<IntVariable> coinsCollected;
  Engine::Ref<IntVariable> deliveriesMade;
  Engine::Ref<IntVariable> distanceTravelled;
  Engine::Ref<IntVariable> score;
  Engine::Ref<Engine::Transform> myTransform;
  int heartsCollected = 0;
  bool subscribed = false;
};

}  // namespace Zolta
