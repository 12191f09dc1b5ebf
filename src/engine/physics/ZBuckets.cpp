/*
 * Puts each item's number on the list of every slot its z range touches, or on the wide list when
 * the ring cannot hold the range. An item's span records which lists hold it, and filing, unfiling
 * and renumbering all find them through it. Span and lists must therefore change together.
 */
#include "engine/physics/ZBuckets.h"

#include <cmath>

namespace Engine {
namespace {

// Room enough for a level's boxes per bucket, so filing a moved box grows nothing in a frame.
constexpr size_t SlotRoom = 32;
// Keys stay well inside int; a box this far out is filed as wide.
constexpr float FarthestZ = 1e6f;

}  // namespace

ZBuckets::ZBuckets() : slots(SlotCount) {
  spans.reserve(256);
  wide.reserve(64);
  for (auto& slot : slots) slot.reserve(SlotRoom);
}

bool ZBuckets::KeysOf(float minZ, float maxZ, Span& span) {
  // Written as negated comparisons so that NaN fails too.
  if (!(std::abs(minZ) < FarthestZ) || !(std::abs(maxZ) < FarthestZ) || minZ > maxZ) return false;
  span.first = static_cast<int>(std::floor(minZ / BucketLength));
  span.last = static_cast<int>(std::floor(maxZ / BucketLength));
  // Fewer than SlotCount steps apart, the keys all fall in different slots, so an item is never
  // twice on one list.
  return span.last - span.first < SlotCount;
}

// C++ remainders keep the sign: key -1 gives -1, then 511.
int ZBuckets::SlotOf(int key) { return ((key % SlotCount) + SlotCount) % SlotCount; }

template <class Each>
void ZBuckets::ForLists(const Span& span, Each each) {
  if (span.wide) each(wide);
  for (int key = span.first; key <= span.last; ++key) each(slots[SlotOf(key)]);
}

void ZBuckets::Add() { spans.emplace_back(); }

void ZBuckets::File(int item, float minZ, float maxZ) {
  Span next;
  next.wide = !KeysOf(minZ, maxZ, next);
  if (next.wide) next = Span{0, -1, true};
  Span& span = spans[item];
  if (span.wide == next.wide && span.first == next.first && span.last == next.last) return;
  // The old span must still be in place here, since it names the lists to leave.
  Unfile(item);
  span = next;
  ForLists(span, [item](std::vector<int>& list) { list.push_back(item); });
}

void ZBuckets::Remove(int item) {
  Unfile(item);
  int last = static_cast<int>(spans.size()) - 1;
  if (item != last) {
    spans[item] = spans[last];
    ForLists(spans[item], [item, last](std::vector<int>& list) { std::replace(list.begin(), list.end(), last, item); });
  }
  spans.pop_back();
}

void ZBuckets::Unfile(int item) {
  ForLists(spans[item], [item](std::vector<int>& list) {
    // The span guarantees a match; the last entry fills the gap.
    auto it = std::find(list.begin(), list.end(), item);
    *it = list.back();
    list.pop_back();
  });
  spans[item] = Span{};
}

}  // namespace Engine
