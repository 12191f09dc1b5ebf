#pragma once
// The run's floating-point statistics by StatType: one entry for every value of the
// enumeration, in ascending order, made at construction and never added or removed.
#include <vector>

#include "flow/Enums.h"

namespace Zolta {

struct PlayerStat {
  StatType Type = StatType::None;
  float Value = 0;
};

class PlayerStats {
 public:
  PlayerStats();

  // The value of the type's entry; -1 when there is none.
  float GetStat(StatType type) const;
  // Adds to (or sets) the type's entry; no entry, no change.
  void AddToStat(StatType type, float newValue);
  void SetStat(StatType type, float newValue);

  const std::vector<PlayerStat>& Stats() const { return stats; }

 private:
  PlayerStat* Find(StatType type);

  std::vector<PlayerStat> stats;
};

}  // namespace Zolta
