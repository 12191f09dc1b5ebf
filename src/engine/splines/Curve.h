#pragma once
// Curve: a keyframed value over time, keys as (time, value) with flat tangents, so the value
// eases in and out of every key (a cubic Hermite with zero tangents) and holds the first and
// last values outside the keys. Keys are kept in ascending time. In content: [[time, value], ...].
#include <initializer_list>
#include <vector>

#include "engine/core/Math.h"

namespace Engine {

class Curve {
 public:
  Curve() = default;
  Curve(std::initializer_list<Vector2> keys) : keys(keys) {}

  // 0 without keys.
  float Evaluate(float time) const;

  // The field reflection reads and writes: the keys themselves.
  std::vector<Vector2>& ReflectedValue() { return keys; }

  std::vector<Vector2> keys;  // x: time, y: value
};

}  // namespace Engine
