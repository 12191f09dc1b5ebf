#pragma once
// Counts heap allocations: this executable replaces the global operator new, so every
// benchmark can report allocations per iteration (the frame budget is zero).
#include <cstdint>

#include <benchmark/benchmark.h>

namespace Bench {

// Allocations made by the process so far.
uint64_t Allocations();

// While one lives, Bullet's allocations (malloc behind its own hook, which operator new
// never sees) are counted too, in BulletAllocations().
class BulletAllocationCounting {
 public:
  BulletAllocationCounting();
  ~BulletAllocationCounting();
  BulletAllocationCounting(const BulletAllocationCounting&) = delete;
  BulletAllocationCounting& operator=(const BulletAllocationCounting&) = delete;
};
uint64_t BulletAllocations();
// Both counts together.
inline uint64_t AllAllocations() { return Allocations() + BulletAllocations(); }

// Allocations per iteration since `before`, as a benchmark counter.
inline benchmark::Counter AllocationsPerIteration(uint64_t before, const benchmark::State& state) {
  return benchmark::Counter(static_cast<double>(Allocations() - before) / static_cast<double>(state.iterations()));
}

}  // namespace Bench
