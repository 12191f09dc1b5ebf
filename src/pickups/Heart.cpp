/*
 * Raises the shared pickup event at the player's position; listeners do the healing.
 */
#include "pickups/Heart.h"

#include "vehicles/Player.h"

namespace Zolta {

void Heart::OnPickMeUp(Player& player) { OnPickupItem.Raise(PickupType::Health, player.MyTransform().Position()); }

}  // namespace Zolta
