#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <set>
#include <vector>

#include "engine/core/BlockPool.h"

namespace {

using Engine::BlockPool;

struct Held {
  void* block;
  std::size_t size;
};

// Every block is written over its whole size, so an overlap between two live blocks shows as
// a changed pattern (and AddressSanitizer sees any write past a block).
void Fill(const Held& held, unsigned char pattern) { std::memset(held.block, pattern, held.size); }
bool Holds(const Held& held, unsigned char pattern) {
  const auto* bytes = static_cast<const unsigned char*>(held.block);
  for (std::size_t i = 0; i < held.size; ++i)
    if (bytes[i] != pattern) return false;
  return true;
}

TEST(BlockPoolTest, LiveBlocksOfEverySizeNeverOverlapAndAreAligned) {
  // A small reserve, so some blocks come from the reserve, some after it is used up, and
  // the largest sizes from past the classes.
  BlockPool pool(1024, 4096);
  std::vector<Held> held;
  for (std::size_t size : {1, 8, 63, 64, 65, 200, 1000, 1024, 1025, 5000})
    for (int copy = 0; copy < 4; ++copy) held.push_back({pool.Allocate(size), size});
  for (std::size_t i = 0; i < held.size(); ++i) {
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(held[i].block) % alignof(std::max_align_t), 0u);
    Fill(held[i], static_cast<unsigned char>(i + 1));
  }
  for (std::size_t i = 0; i < held.size(); ++i) EXPECT_TRUE(Holds(held[i], static_cast<unsigned char>(i + 1))) << i;
  for (const Held& h : held) pool.Deallocate(h.block, h.size);
}

TEST(BlockPoolTest, AFreedBlockIsHandedOutAgainForAnySizeOfItsClass) {
  BlockPool pool(1024, 64 * 1024);
  void* first = pool.Allocate(100);
  pool.Deallocate(first, 100);
  void* again = pool.Allocate(128);  // the same 64-byte class: 65..128
  EXPECT_EQ(again, first);
  void* other = pool.Allocate(129);
  EXPECT_NE(other, first);
  pool.Deallocate(again, 128);
  pool.Deallocate(other, 129);
}

TEST(BlockPoolTest, FreedBlocksFromPastTheReserveAreReusedAndReleasedWithThePool) {
  BlockPool pool(256, 256);
  std::vector<void*> blocks;
  for (int i = 0; i < 8; ++i) blocks.push_back(pool.Allocate(256));  // the reserve holds one
  std::set<void*> freed(blocks.begin(), blocks.end());
  for (void* block : blocks) pool.Deallocate(block, 256);
  for (void*& block : blocks) {
    block = pool.Allocate(200);
    EXPECT_TRUE(freed.count(block));
  }
  // Handed back, they stay with the pool, whose end gives the heap's ones back (LeakSanitizer
  // would report them otherwise).
  for (void* block : blocks) pool.Deallocate(block, 200);
}

}  // namespace
