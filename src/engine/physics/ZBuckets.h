#pragma once
// Items filed by the z range they cover, in buckets of fixed length along z: levels run along
// z, so a query visits the few buckets its own range covers instead of every item. The buckets
// form a ring (far-apart ranges share one), and an item longer than the ring stays on a list
// every query visits. Physics sources only.
#include <algorithm>
#include <vector>

namespace Engine {

class ZBuckets {
 public:
  ZBuckets();

  // Items are numbered densely from 0: a new one is last, unfiled until filed.
  void Add();
  // Files item under [minZ, maxZ], or moves it there.
  void File(int item, float minZ, float maxZ);
  // The last item takes the removed one's number.
  void Remove(int item);

  // Calls visit(item) once for each item whose buckets meet those of [minZ, maxZ], bucket by
  // bucket from minZ up (or from maxZ down).
  template <class Visit>
  void ForEach(float minZ, float maxZ, bool downwards, Visit visit) const;

 private:
  struct Span {
    int first = 0;
    int last = -1;  // first > last: not filed
    bool wide = false;
  };
  static constexpr int SlotCount = 512;
  static constexpr float BucketLength = 4.0f;

  // False for a range the ring cannot hold.
  static bool KeysOf(float minZ, float maxZ, Span& span);
  static int SlotOf(int key);
  void Unfile(int item);
  // The lists the item is on.
  template <class Each>
  void ForLists(const Span& span, Each each);

  std::vector<Span> spans;
  std::vector<std::vector<int>> slots;
  std::vector<int> wide;
};

template <class Visit>
void ZBuckets::ForEach(float minZ, float maxZ, bool downwards, Visit visit) const {
  Span query;
  if (!KeysOf(minZ, maxZ, query)) {
    for (int item = 0; item < static_cast<int>(spans.size()); ++item) visit(item);
    return;
  }
  for (int item : wide) visit(item);
  int step = downwards ? -1 : 1;
  for (int key = downwards ? query.last : query.first; key >= query.first && key <= query.last; key += step)
    for (int item : slots[SlotOf(key)]) {
      const Span& span = spans[item];
      // Met once, in the first bucket both cover; other keys sharing the slot are not met.
      int firstShared = downwards ? std::min(span.last, query.last) : std::max(span.first, query.first);
      if (span.first <= query.last && span.last >= query.first && key == firstShared) visit(item);
    }
}

}  // namespace Engine
