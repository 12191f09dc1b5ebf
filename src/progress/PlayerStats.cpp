/*
 * Keeps a list with one value per statistic type, built in the constructor and searched linearly
 * by the getter and the two setters. Both the const and the changing lookups go through FindIn, so
 * they agree on which entry a type means.
 */
#include "progress/PlayerStats.h"

#include <algorithm>

namespace Zolta {

PlayerStats::PlayerStats() {
  for (const Engine::EnumEntry& entry : Engine::EnumTraits<StatType>::Entries)
    stats.push_back({static_cast<StatType>(entry.value), 0});
  // The enumeration's table need not be in value order; sorting gives Stats() its ascending order.
  std::stable_sort(stats.begin(), stats.end(), [](const PlayerStat& a, const PlayerStat& b) { return a.Type < b.Type; });
}

namespace {

// The first entry of type, const or not as the list is.
template <class List>
auto FindIn(List& stats, StatType type) -> decltype(stats.data()) {
  auto found = std::find_if(stats.begin(), stats.end(), [type](const PlayerStat& stat) { return stat.Type == type; });
  return found == stats.end() ? nullptr : &*found;
}

}  // namespace

PlayerStat* PlayerStats::Find(StatType type) { return FindIn(stats, type); }

float PlayerStats::GetStat(StatType type) const {
  const PlayerStat* stat = FindIn(stats, type);
  return stat ? stat->Value : -1.0f;
}

void PlayerStats::AddToStat(StatType type, float newValue) {
  if (PlayerStat* stat = Find(type)) stat->Value += newValue;
}

void PlayerStats::SetStat(StatType type, float newValue) {
  if (PlayerStat* stat = Find(type)) stat->Value = newValue;
}

}  // namespace Zolta
