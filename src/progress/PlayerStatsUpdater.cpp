/*
 * Turns pickups, deliveries and the vehicle's position into the run's counters and score. Event
 * handlers raise the coin, heart and delivery counts, while Update samples the distance and has
 * RefreshScore rebuild the score from the current figures, so no running total can drift. The
 * score and deliveries are then passed on to StatManager if there is one. A missing counter reads
 * as 0 and ignores writes, so the other figures go on.
 */
#include "progress/PlayerStatsUpdater.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "pickups/Pickup.h"
#include "progress/StatManager.h"
#include "world/DeliverySpot.h"

namespace Zolta {
namespace {

int Read(const Engine::Ref<IntVariable>& counter) { return counter ? counter->Value() : 0; }

void Set(const Engine::Ref<IntVariable>& counter, int value) {
  if (IntVariable* variable = counter.Get()) variable->SetValue(value);
}

void Zero(const Engine::Ref<IntVariable>& counter) {
  if (IntVariable* variable = counter.Get()) variable->Reset();
}

// Rounds toward minus infinity (-0.5 gives -1), held inside 32 bits however far the road goes.
int32_t WholeUnits(float z) {
  // A double holds both 32-bit limits exactly; as a float the upper one would round up to
  // 2147483648, which does not fit the cast.
  double floored = std::floor(static_cast<double>(z));
  // NaN would pass through the clamp, and converting it to an integer is undefined.
  if (std::isnan(floored)) return 0;
  return static_cast<int32_t>(std::clamp(floored, static_cast<double>(std::numeric_limits<int32_t>::min()),
                                         static_cast<double>(std::numeric_limits<int32_t>::max())));
}

void FeedStat(StatType type, int value) {
  if (StatManager* stats = StatManager::Instance.Get()) stats->UpdateStat(type, static_cast<float>(value));
}

}  // namespace

void PlayerStatsUpdater::Awake() {
  if (!coinsCollected || !deliveriesMade || !distanceTravelled || !score)
    Engine::Log::Error("PlayerStatsUpdater is missing one of its four counters; that figure is not counted", this);
  // Zeroed before subscribing, so counts left in the shared counters by an earlier run do not
  // carry over.
  ResetMe();
  myTransform = &transform();
  Pickup::OnPickupItem.Subscribe<&PlayerStatsUpdater::PickupItemResponse>(this);
  DeliverySpot::OnMakeDelivery.Subscribe<&PlayerStatsUpdater::MakeDeliveryResponse>(this);
  subscribed = true;
}

void PlayerStatsUpdater::OnDestroy() {
  if (!subscribed) return;
  Pickup::OnPickupItem.Unsubscribe<&PlayerStatsUpdater::PickupItemResponse>(this);
  DeliverySpot::OnMakeDelivery.Unsubscribe<&PlayerStatsUpdater::MakeDeliveryResponse>(this);
}

void PlayerStatsUpdater::ResetMe() {
  Zero(coinsCollected);
  Zero(deliveriesMade);
  Zero(distanceTravelled);
  Zero(score);
  heartsCollected = 0;
}

void PlayerStatsUpdater::Update() {
  // Between refreshes the distance, and the coins' share of the score, can lag by up to four
  // frames.
  if (Engine::Time::FrameCount() % RefreshInterval != 0) return;
  Set(distanceTravelled, WholeUnits(myTransform->Position().z));
  RefreshScore();
}

void PlayerStatsUpdater::RefreshScore() {
  // Summed in 64 bits, since a distance at its limit plus coins would overflow an int. With 12
  // coins, distance 340 and 2 hearts the score is 12 + 340 + 20 = 372.
  int64_t total = static_cast<int64_t>(Read(coinsCollected)) + Read(distanceTravelled) +
                  static_cast<int64_t>(heartsCollected) * HeartBonus;
  int value = static_cast<int>(std::clamp<int64_t>(total, std::numeric_limits<int32_t>::min(),
                                                   std::numeric_limits<int32_t>::max()));
  Set(score, value);
  FeedStat(StatType::Score, value);
}

void PlayerStatsUpdater::PickupItemResponse(PickupType type, Engine::Vector3) {
  if (type == PickupType::Coin) {
    // A coin leaves the score alone, unlike a heart; the next refresh reads it from the counter.
    Set(coinsCollected, Read(coinsCollected) + 1);
  } else if (type == PickupType::Health) {
    ++heartsCollected;
    RefreshScore();
  }
}

void PlayerStatsUpdater::MakeDeliveryResponse(int) {
  Set(deliveriesMade, Read(deliveriesMade) + 1);
  // Reads the counter back, so StatManager is fed 0 when no delivery counter is set.
  FeedStat(StatType::Delivery, Read(deliveriesMade));
}

PlayerStatsUpdater* PlayerStatsUpdater::FindInScene() {
  if (!Engine::Runtime::Exists()) return nullptr;
  std::vector<PlayerStatsUpdater*> found;
  for (Engine::GameObject* root : Engine::Runtime::Current().AllRoots()) {
    root->GetComponentsInChildren(found, true);
    for (PlayerStatsUpdater* updater : found)
      if (updater->IsAwake()) return updater;
    found.clear();
  }
  return nullptr;
}

}  // namespace Zolta
