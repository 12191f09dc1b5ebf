/*
 * Reads Player::Instance on each call, so a null result may change later.
 */
#include "world/PlayerPlacement.h"

#include "vehicles/Player.h"

namespace Zolta {

Engine::Transform* FindPlayerPlacement() {
  Player* player = Player::Instance.Get();
  return player ? &player->MyTransform() : nullptr;
}

}  // namespace Zolta
