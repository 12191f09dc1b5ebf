#pragma once
// Counts the allocations Bullet makes through its allocator hook while one of these lives.
#include <cstddef>
#include <cstdlib>

// Bullet's allocator hook (LinearMath/btAlignedAllocator.h); tests see no Bullet headers.
using btAllocFunc = void*(size_t);
using btFreeFunc = void(void*);
void btAlignedAllocSetCustom(btAllocFunc* allocFunc, btFreeFunc* freeFunc);

namespace PhysicsTest {

class BulletAllocationCount {
 public:
  BulletAllocationCount() {
    Allocations() = 0;
    btAlignedAllocSetCustom(CountingAllocate, CountingFree);
  }
  ~BulletAllocationCount() { btAlignedAllocSetCustom(nullptr, nullptr); }
  BulletAllocationCount(const BulletAllocationCount&) = delete;
  BulletAllocationCount& operator=(const BulletAllocationCount&) = delete;
  int Count() const { return Allocations(); }

 private:
  static int& Allocations() {
    static int count = 0;
    return count;
  }
  static void* CountingAllocate(size_t size) {
    ++Allocations();
    return std::malloc(size);
  }
  static void CountingFree(void* memory) { std::free(memory); }
};

}  // namespace PhysicsTest
