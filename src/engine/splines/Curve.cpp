/*
 * Picks the pair of keys around a time by binary search, then blends their values with a
 * smoothstep.
 */
#include "engine/splines/Curve.h"

#include <algorithm>

namespace Engine {

float Curve::Evaluate(float time) const {
  if (keys.empty()) return 0;
  if (time <= keys.front().x) return keys.front().y;
  if (time >= keys.back().x) return keys.back().y;
  // Finds the first key strictly later than time. The two returns above guarantee that it exists
  // and has a key before it, so after and after - 1 are both valid.
  auto after = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Vector2& key) { return t < key.x; });
  const Vector2& next = *after;
  const Vector2& previous = *(after - 1);
  float span = next.x - previous.x;
  if (span <= 0) return next.y;
  float s = (time - previous.x) / span;
  // Keys (0, 0) and (2, 10) at time 0.5: s = 0.25, the weight is 0.0625 * 2.5 = 0.15625, the
  // result 1.5625.
  return previous.y + (next.y - previous.y) * s * s * (3 - 2 * s);
}

}  // namespace Engine
