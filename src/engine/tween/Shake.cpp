/*
 * Computes a shake as straight lines between points that are rebuilt on demand from the seed, so
 * the same settings, duration, seed and progress give the same offset. Offset finds the current
 * segment and blends its two ends, each from Point.
 */
#include "engine/tween/Shake.h"

#include <cmath>
#include <numbers>

namespace Engine {
namespace {

// A well-mixed value in [0, 1) for (seed, index): offsets come from the seed alone, so a
// shake needs no stored path and starting one allocates nothing.
float Hash01(uint32_t seed, uint32_t index) {
  // Seed and index fill separate halves of the 64 bits, so no two pairs start from the same value.
  uint64_t z = (static_cast<uint64_t>(seed) << 32 | index) + 0x9E3779B97F4A7C15ull;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  z ^= z >> 31;
  // Keeps 24 bits, which a float holds exactly, so the result can't round up to 1.
  return static_cast<float>(z >> 40) / static_cast<float>(1u << 24);
}

int PointCount(const ShakeSettings& settings, float duration) {
  // Vibrato 10 over 0.5 seconds gives 5; over 0.1 seconds it gives 1, raised to 2 so that one
  // point lies between the two zero ends.
  return std::max(2, static_cast<int>(std::lround(static_cast<float>(settings.vibrato) * duration)));
}

}  // namespace

Vector3 Shake::Point(const ShakeSettings& settings, uint32_t seed, int index, int count) {
  if (index <= 0 || index >= count) return Vector3(0);
  float degrees = Hash01(seed, 0) * 360.0f;
  // The heading adds up every turn from the start, so the cost grows with index. Turns draw even
  // hash indices and z odd ones, which keeps them independent. With randomness 90 a turn is
  // between 90 and 270 degrees.
  for (int i = 1; i <= index; ++i) degrees += 180.0f + (Hash01(seed, 2 * i) * 2 - 1) * settings.randomness;
  float radians = degrees * std::numbers::pi_v<float> / 180.0f;
  float fade = settings.fadeOut ? 1.0f - static_cast<float>(index) / static_cast<float>(count) : 1.0f;
  Vector3 offset(std::cos(radians) * settings.strength.x, std::sin(radians) * settings.strength.y,
                 (Hash01(seed, 2 * index + 1) * 2 - 1) * settings.strength.z);
  offset *= fade;
  return settings.snapping ? glm::round(offset) : offset;
}

Vector3 Shake::Offset(const ShakeSettings& settings, float duration, uint32_t seed, float t) {
  int count = PointCount(settings, duration);
  float position = Math::Clamp01(t) * static_cast<float>(count);
  // At t = 1 the min keeps the last segment, whose far end is the zero offset.
  int segment = std::min(static_cast<int>(position), count - 1);
  float within = position - static_cast<float>(segment);
  Vector3 from = Point(settings, seed, segment, count);
  Vector3 to = Point(settings, seed, segment + 1, count);
  return from + (to - from) * within;
}

}  // namespace Engine
