#include "world/DeliverySpot.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "flow/GameManager.h"
#include "vehicles/Player.h"

namespace Zolta {

void DeliverySpot::OnTriggerEnter(Engine::Collider& other) {
  if (!other.gameObject().GetComponent<Player>()) return;
  // The time goes in before the event, so a rescue after time-up already sees it.
  GameManager* manager = GameManager::Instance.Get();
  Registry* registry = manager ? manager->GetRegistry() : nullptr;
  if (registry) manager->AddDeliveryTime(registry->AdditionalDeliveryTime());
  OnMakeDelivery.Raise(index);
}

}  // namespace Zolta
