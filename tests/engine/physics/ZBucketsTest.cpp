// The buckets along z hand a query every item whose z range meets its own, once each, and
// items far from it not at all: across bucket edges, for items spanning many buckets or more
// than the ring, and after items move or are removed.
#include "engine/physics/ZBuckets.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <vector>

namespace {

struct Range {
  float minZ;
  float maxZ;
};

constexpr float NaN = std::numeric_limits<float>::quiet_NaN();

// Ranges on bucket edges (multiples of 4 m), inside one bucket, spanning several, longer than
// the ring, a ring length apart, far out and undefined.
const std::vector<Range> Items = {
    {0, 0},       {3.99f, 4.0f}, {4.0f, 4.0f}, {-0.01f, 0.01f}, {-8, -4},     {1, 39},
    {2048, 2049}, {2049, 2050},  {-5000, 5000}, {1e7f, 1e7f},   {NaN, NaN},  {100, 104},
    {4096.5f, 4097}, {-2047, -2046}};

bool Meets(const Range& a, const Range& b) { return a.minZ <= b.maxZ && a.maxZ >= b.minZ; }

// How often each item was handed out.
std::map<int, int> Visits(const Engine::ZBuckets& buckets, const Range& query, bool downwards = false) {
  std::map<int, int> visits;
  buckets.ForEach(query.minZ, query.maxZ, downwards, [&](int item) { ++visits[item]; });
  return visits;
}

void ExpectEveryMeetingItemOnce(const Engine::ZBuckets& buckets, const std::vector<Range>& items, const Range& query) {
  for (bool downwards : {false, true}) {
    std::map<int, int> visits = Visits(buckets, query, downwards);
    for (const auto& [item, count] : visits) EXPECT_EQ(count, 1) << "item " << item << " query " << query.minZ;
    for (size_t item = 0; item < items.size(); ++item) {
      if (!Meets(items[item], query)) continue;
      EXPECT_EQ(visits.count(int(item)), 1u) << "item " << item << " query " << query.minZ;
    }
  }
}

Engine::ZBuckets Filed(const std::vector<Range>& items) {
  Engine::ZBuckets buckets;
  for (size_t item = 0; item < items.size(); ++item) {
    buckets.Add();
    buckets.File(int(item), items[item].minZ, items[item].maxZ);
  }
  return buckets;
}

const std::vector<Range> Queries = {{0, 0},     {4, 4},     {-0.5f, 0.5f}, {3.9f, 4.1f}, {-6, -6},   {20, 35},
                                    {2048, 2048}, {2049.5f, 2049.5f}, {0, 3000}, {1e7f, 1e7f}, {-3000, 3000},
                                    {4096, 4100}, {-2046.5f, -2046.5f}};

TEST(ZBucketsTest, EveryItemMeetingTheQueryIsHandedOutOnce) {
  Engine::ZBuckets buckets = Filed(Items);
  for (const Range& query : Queries) ExpectEveryMeetingItemOnce(buckets, Items, query);
}

TEST(ZBucketsTest, ItemsInOtherBucketsAreNotLookedAt) {
  Engine::ZBuckets buckets = Filed(Items);
  // Only the wide ones (longer than the ring, far out, undefined) share a query at z = 50.
  std::map<int, int> visits = Visits(buckets, {50, 51});
  std::map<int, int> expected = {{8, 1}, {9, 1}, {10, 1}};
  EXPECT_EQ(visits, expected);
  // Items a ring length (2048 m) apart share a slot, but are not handed out for each other.
  EXPECT_EQ(Visits(buckets, {0.5f, 0.5f}).count(6), 0u);
}

TEST(ZBucketsTest, MovedAndRemovedItemsAreFoundWhereTheyNowAre) {
  std::vector<Range> items = Items;
  Engine::ZBuckets buckets = Filed(items);
  // Moves: one bucket on, across many, from wide to narrow and back.
  const std::vector<std::pair<int, Range>> moves = {{0, {4.5f, 5}}, {5, {-40, -1}}, {8, {10, 11}}, {11, {NaN, 0}},
                                                    {3, {7.9f, 8.1f}}};
  for (const auto& [item, range] : moves) {
    items[item] = range;
    buckets.File(item, range.minZ, range.maxZ);
    for (const Range& query : Queries) ExpectEveryMeetingItemOnce(buckets, items, query);
  }
  // The last item takes a removed one's number, wherever both were filed.
  for (int item : {2, 0, 7}) {
    buckets.Remove(item);
    items[item] = items.back();
    items.pop_back();
    for (const Range& query : Queries) ExpectEveryMeetingItemOnce(buckets, items, query);
  }
  for (const auto& [item, count] : Visits(buckets, {-1e6f, 1e6f})) EXPECT_LT(item, int(items.size()));
}

}  // namespace
