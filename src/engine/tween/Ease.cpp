/*
 * Clamps progress to [0, 1], then applies a polynomial that keeps 0 at 0 and 1 at 1.
 */
#include "engine/tween/Ease.h"

#include "engine/core/Math.h"

namespace Engine {

float Evaluate(Ease ease, float t) {
  t = Math::Clamp01(t);
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return t * (2 - t);
    // Two parabolas that meet at 0.5, where both give 0.5.
    case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
    case Ease::OutCubic: return 1 - (1 - t) * (1 - t) * (1 - t);
  }
  return t;
}

}  // namespace Engine
