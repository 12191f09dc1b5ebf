#pragma once
// Memory for many small short-lived blocks without going back to the heap: sizes are rounded
// up to classes of Granule bytes, a freed block waits on its class's list for the next one of
// that class, and new blocks are carved from one reserve made on first use. So a size first
// asked for in the middle of a run still takes nothing from the heap; only sizes above the
// largest class, and blocks asked for once the reserve is used up, come from operator new.
// Not thread-safe: a pool shared between threads needs its caller's lock.
#include <cstddef>
#include <vector>

namespace Engine {

class BlockPool {
 public:
  static constexpr std::size_t Granule = 64;

  // largestBlock: the largest size kept in a class; reserveBytes: the reserve's size.
  BlockPool(std::size_t largestBlock, std::size_t reserveBytes)
      : reserveBytes(reserveBytes), free(ClassOf(largestBlock) + 1, nullptr) {}
  // Blocks still handed out must not be used after the pool is gone.
  ~BlockPool();
  BlockPool(const BlockPool&) = delete;
  BlockPool& operator=(const BlockPool&) = delete;

  // Aligned as operator new aligns; size must be given again to Deallocate.
  void* Allocate(std::size_t size);
  void Deallocate(void* block, std::size_t size);

 private:
  struct FreeNode {
    FreeNode* next;
  };
  static std::size_t ClassOf(std::size_t size) { return size == 0 ? 0 : (size - 1) / Granule; }
  void* Carve(std::size_t bytes);
  bool InReserve(const void* block) const;

  std::size_t reserveBytes;
  std::vector<FreeNode*> free;  // one list per class
  std::byte* reserve = nullptr;
  std::size_t used = 0;
};

}  // namespace Engine
