#pragma once
// The placement of the scene's player, which the world's components keep from their creation.
#include "engine/core/Transform.h"

namespace Zolta {

// The live player's transform, or null when the scene has no player (yet).
Engine::Transform* FindPlayerPlacement();

}  // namespace Zolta
