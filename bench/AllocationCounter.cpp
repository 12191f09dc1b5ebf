/*
 * Counts heap allocations at two independent entry points. The replaced global operator new forms
 * end in one shared function that bumps a counter and then gets memory from malloc or
 * aligned_alloc. Bullet's allocations go through hooks installed for as long as a guard object
 * lives, and have their own counter. Both totals only grow, so callers take a reading before and
 * after and subtract.
 */
#include "AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

// Bullet's allocator hook (LinearMath/btAlignedAllocator.h), declared here so the bench needs
// no Bullet include path.
using btAllocFunc = void*(size_t);
using btFreeFunc = void(void*);
void btAlignedAllocSetCustom(btAllocFunc* allocFunc, btFreeFunc* freeFunc);

namespace {

// Relaxed order is enough: the atomic keeps counts from several threads exact, and no other data
// is published through it.
std::atomic<uint64_t> allocations{0};
std::atomic<uint64_t> bulletAllocations{0};

void* BulletAllocate(size_t size) {
  bulletAllocations.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(size);
}
void BulletFree(void* memory) { std::free(memory); }

void* Allocate(std::size_t size, std::size_t alignment) {
  // Counted before the memory is obtained, so a request that fails counts too.
  allocations.fetch_add(1, std::memory_order_relaxed);
  // malloc(0) may return null, which would be taken below for exhaustion and throw; operator new
  // must give a non-null pointer for size 0.
  if (size == 0) size = 1;
  // The plain forms pass alignment 0 and so take malloc. aligned_alloc wants a multiple of the
  // alignment: 100 bytes at 64 become 163 / 64 * 64 = 128.
  void* memory = alignment <= alignof(std::max_align_t)
                     ? std::malloc(size)
                     : std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment);
  if (!memory) throw std::bad_alloc();
  return memory;
}

}  // namespace

namespace Bench {
uint64_t Allocations() { return allocations.load(std::memory_order_relaxed); }
uint64_t BulletAllocations() { return bulletAllocations.load(std::memory_order_relaxed); }
BulletAllocationCounting::BulletAllocationCounting() { btAlignedAllocSetCustom(BulletAllocate, BulletFree); }
// Null makes Bullet go back to its default malloc and free, so blocks from either period can be
// freed in the other.
BulletAllocationCounting::~BulletAllocationCounting() { btAlignedAllocSetCustom(nullptr, nullptr); }
}  // namespace Bench

void* operator new(std::size_t size) { return Allocate(size, 0); }
void* operator new[](std::size_t size) { return Allocate(size, 0); }
void* operator new(std::size_t size, std::align_val_t alignment) { return Allocate(size, static_cast<std::size_t>(alignment)); }
void* operator new[](std::size_t size, std::align_val_t alignment) {
  return Allocate(size, static_cast<std::size_t>(alignment));
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  // An exception leaving a noexcept function would terminate the program, so failure becomes null
  // here.
  try {
    return Allocate(size, 0);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
// free releases blocks from both malloc and aligned_alloc, so every delete form can ignore size
// and alignment.
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete(void* memory, std::align_val_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::align_val_t) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t, std::align_val_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t, std::align_val_t) noexcept { std::free(memory); }
