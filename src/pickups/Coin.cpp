/*
 * Raises the shared pickup event with the player's position, not the coin's.
 */
#include "pickups/Coin.h"

#include "vehicles/Player.h"

namespace Zolta {

void Coin::OnPickMeUp(Player& player) { OnPickupItem.Raise(PickupType::Coin, player.MyTransform().Position()); }

}  // namespace Zolta
