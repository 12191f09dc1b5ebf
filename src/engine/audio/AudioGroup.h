#pragma once
// The mix group a sound plays in; each group has its own gain on top of the master volume,
// so the game's settings can silence music or effects without touching the sources.
#include <cstdint>

#include "engine/core/Reflect.h"

namespace Engine {

enum class AudioGroup : int32_t {
  Effects = 0,
  Music = 1,
};
inline constexpr int AudioGroupCount = 2;

}  // namespace Engine

ENGINE_ENUM(Engine::AudioGroup, {"Effects", 0}, {"Music", 1});
