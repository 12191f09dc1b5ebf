/*
 * Passes each call on to a single RandomStream shared by the whole process, so a draw made
 * anywhere shifts what later callers get.
 */
#include "engine/core/Random.h"

#include "engine/core/RandomStream.h"

namespace Engine {
namespace {

// Built on first use; until InitState is called it runs from the stream's default state.
RandomStream& Generator() {
  static RandomStream generator;
  return generator;
}

}  // namespace

void Random::InitState(uint64_t seed) { Generator().Seed(seed); }

uint32_t Random::NextUInt() { return Generator().NextUInt(); }

float Random::Value() { return Generator().Value(); }

float Random::Range(float min, float max) { return Generator().Range(min, max); }

int Random::Range(int min, int maxExclusive) { return Generator().Range(min, maxExclusive); }

Vector3 Random::InsideUnitSphere() { return Generator().InsideUnitSphere(); }

}  // namespace Engine
