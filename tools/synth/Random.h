#pragma once
// A small seeded generator (SplitMix64) of its own, so the sounds do not hang on a standard
// library's distributions: the same seed gives the same numbers everywhere.
#include <cstdint>
#include <string_view>

namespace Synth {

class Random {
 public:
  explicit Random(uint64_t seed) : state(seed) {}

  uint64_t NextBits() {
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // In [0, 1).
  double Unit() { return static_cast<double>(NextBits() >> 11) * 0x1.0p-53; }
  double Range(double low, double high) { return low + (high - low) * Unit(); }
  // In [-1, 1).
  float Signed() { return static_cast<float>(Range(-1.0, 1.0)); }

  // A seed from a name (FNV-1a), so each file's randomness is its own.
  static uint64_t SeedOf(std::string_view name) {
    uint64_t hash = 0xCBF29CE484222325ull;
    for (char c : name) hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001B3ull;
    return hash;
  }

 private:
  uint64_t state;
};

}  // namespace Synth
