/*
 * Raises OnExitDeliveryArea with this area's index whenever the entering object carries a Player;
 * other colliders are ignored.
 */
#include "world/ExitDeliveryArea.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "vehicles/Player.h"

namespace Zolta {

void ExitDeliveryArea::OnTriggerEnter(Engine::Collider& other) {
  if (other.gameObject().GetComponent<Player>()) OnExitDeliveryArea.Raise(index);
}

}  // namespace Zolta
