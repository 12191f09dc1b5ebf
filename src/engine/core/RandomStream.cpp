/*
 * Advances a 64-bit linear congruential state and scrambles the old state into 32 output bits;
 * floats, ranges and sphere points all draw through NextUInt.
 */
#include "engine/core/RandomStream.h"

namespace Engine {

void RandomStream::Seed(uint64_t seed) {
  state = 0;
  // The increment must be odd for the generator to reach its full period.
  increment = (seed << 1u) | 1u;
  NextUInt();
  state += 0x853c49e6748fea9bULL + seed;
  NextUInt();
}

uint32_t RandomStream::NextUInt() {
  uint64_t old = state;
  state = old * 6364136223846793005ULL + increment;
  uint32_t xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
  uint32_t rot = static_cast<uint32_t>(old >> 59u);
  // The mask turns a shift by 32, undefined when rot is 0, into a shift by 0.
  return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

float RandomStream::Value() {
  // 24 bits of mantissa, mapped onto [0, 1] inclusive.
  return static_cast<float>(NextUInt() >> 8) / static_cast<float>((1u << 24) - 1);
}

float RandomStream::Range(float min, float max) { return min + (max - min) * Value(); }

int RandomStream::Range(int min, int maxExclusive) {
  // An empty range draws nothing, so the sequence does not move.
  if (maxExclusive <= min) return min;
  // In 64 bits: the span of a wide range does not fit an int.
  uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(maxExclusive) - min);
  // For Range(-2, 3) the span is 5, and a draw of 13 gives -2 + 3 = 1.
  return static_cast<int>(min + static_cast<int64_t>(NextUInt() % span));
}

// Draws points in the cube until one falls inside the sphere, so the number of draws varies.
Vector3 RandomStream::InsideUnitSphere() {
  for (;;) {
    Vector3 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
    if (glm::dot(p, p) <= 1.0f) return p;
  }
}

}  // namespace Engine
