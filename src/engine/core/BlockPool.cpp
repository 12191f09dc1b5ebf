/*
 * Serves a block from its class's freed list first, then from the reserve, then from the heap. The
 * link between freed blocks is written into the blocks themselves, so the lists need no memory of
 * their own.
 */
#include "engine/core/BlockPool.h"

#include <new>

namespace Engine {

BlockPool::~BlockPool() {
  for (FreeNode* node : free)
    while (node) {
      FreeNode* next = node->next;
      // Blocks inside the reserve are released with it, in one piece.
      if (!InReserve(node)) ::operator delete(node);
      node = next;
    }
  ::operator delete(reserve);
}

void* BlockPool::Allocate(std::size_t size) {
  std::size_t c = ClassOf(size);
  if (c >= free.size()) return ::operator new(size);
  if (FreeNode* node = free[c]) {
    free[c] = node->next;
    return node;
  }
  // The full class size is taken, so any later request of the class fits: 65 bytes is class 1 and
  // takes 128.
  return Carve((c + 1) * Granule);
}

void BlockPool::Deallocate(void* block, std::size_t size) {
  std::size_t c = ClassOf(size);
  if (c >= free.size()) {
    ::operator delete(block);
    return;
  }
  auto* node = static_cast<FreeNode*>(block);
  node->next = free[c];
  free[c] = node;
}

void* BlockPool::Carve(std::size_t bytes) {
  if (!reserve) reserve = static_cast<std::byte*>(::operator new(reserveBytes));
  if (reserveBytes - used < bytes) return ::operator new(bytes);
  void* block = reserve + used;
  used += bytes;
  return block;
}

bool BlockPool::InReserve(const void* block) const {
  const auto* byte = static_cast<const std::byte*>(block);
  return reserve && byte >= reserve && byte < reserve + reserveBytes;
}

}  // namespace Engine
