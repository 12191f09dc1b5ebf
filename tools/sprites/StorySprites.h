#pragma once
// The conversation panel's sprites: the two portraits, the bubble, its pointer and the ready arrow.
#include <span>

#include "engine/render/Renderer.h"

namespace Sprites {

struct SpriteRecipe {
  const char* file;  // name in content/sprites
  Engine::Pixels (*draw)();
};

std::span<const SpriteRecipe> StorySprites();

}  // namespace Sprites
