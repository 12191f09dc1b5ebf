/*
 * Keeps a shared list of the enabled delivery spots, through which NextAhead finds the nearest one
 * beyond a given z. OnEnable adds a spot and OnDisable takes it out again, so the two must stay
 * paired. When a player enters the trigger, extra time is added and the delivery is announced by
 * index.
 */
#include "world/DeliverySpot.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "flow/GameManager.h"
#include "vehicles/Player.h"

namespace Zolta {

std::vector<Engine::Ref<DeliverySpot>>& DeliverySpot::InPlay() {
  // Room for every spot a pool holds, so a spot placed mid-run does not allocate.
  static std::vector<Engine::Ref<DeliverySpot>> spots = [] {
    std::vector<Engine::Ref<DeliverySpot>> reserved;
    reserved.reserve(32);
    return reserved;
  }();
  return spots;
}

void DeliverySpot::Awake() { trigger = GetComponent<Engine::BoxCollider>(); }

void DeliverySpot::OnEnable() { InPlay().emplace_back(this); }

void DeliverySpot::OnDisable() {
  std::vector<Engine::Ref<DeliverySpot>>& spots = InPlay();
  for (size_t i = 0; i < spots.size(); ++i) {
    if (spots[i].Get() == this) {
      spots.erase(spots.begin() + static_cast<std::ptrdiff_t>(i));
      return;
    }
  }
}

DeliverySpot* DeliverySpot::NextAhead(float z) {
  DeliverySpot* next = nullptr;
  float nextZ = 0;
  // The list is in order of enabling, not of z, so the whole of it is searched.
  for (const Engine::Ref<DeliverySpot>& ref : InPlay()) {
    DeliverySpot* spot = ref.Get();
    // A reference can outlive its spot; such entries are passed over.
    if (!spot) continue;
    float spotZ = spot->transform().Position().z;
    if (spotZ > z && (!next || spotZ < nextZ)) {
      next = spot;
      nextZ = spotZ;
    }
  }
  return next;
}

bool DeliverySpot::CoversLane(Lane lane, float laneWidth) const {
  const Engine::BoxCollider* box = trigger.Get();
  if (!box) return false;
  Engine::Vector3 point = transform().TransformPoint(box->center);
  // Only x is replaced, by the lane's centre; y and z stay those of the box centre.
  point.x = LaneOffset(lane, laneWidth);
  return box->ContainsPoint(point);
}

void DeliverySpot::OnTriggerEnter(Engine::Collider& other) {
  if (!other.gameObject().GetComponent<Player>()) return;
  // The time goes in before the event, so a rescue after time-up already sees it.
  GameManager* manager = GameManager::Instance.Get();
  Registry* registry = manager ? manager->GetRegistry() : nullptr;
  if (registry) manager->AddDeliveryTime(registry->AdditionalDeliveryTime());
  // Raised even without a registry, when no time was added.
  OnMakeDelivery.Raise(index);
}

}  // namespace Zolta
