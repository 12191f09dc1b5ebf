#pragma once
// Easing curves of tweens: progress t in [0, 1] to an eased fraction. OutQuad is the default.
#include <cstdint>

#include "engine/core/Reflect.h"

namespace Engine {

enum class Ease : int32_t { Linear, InQuad, OutQuad, InOutQuad, OutCubic };

float Evaluate(Ease ease, float t);

}  // namespace Engine

ENGINE_ENUM(Engine::Ease, {"Linear", 0}, {"InQuad", 1}, {"OutQuad", 2}, {"InOutQuad", 3}, {"OutCubic", 4});
