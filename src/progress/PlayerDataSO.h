#pragma once
// A configuration asset carrying one player record: the live record (replaced at load) or the
// designer's starting record for a first launch.
#include "flow/ConfigurationAsset.h"
#include "progress/PlayerData.h"

namespace Zolta {

class PlayerDataSO : public ConfigurationAsset {
  ENGINE_ASSET(PlayerDataSO, "Zolta.PlayerDataSO")
 public:
  template <class V>
  void Reflect(V& v) {
    v("PlayerData", PlayerData);
  }

  // A copy that shares nothing with the original (records are values).
  static Zolta::PlayerData ClonePlayerData(const Zolta::PlayerData& playerData) { return playerData; }
  // Adds 1 to lastCompletedLevel and logs it; the next save writes it. For controls and
  // animation events of the scene data.
  void IncrementLastCompletedLevel();

  Zolta::PlayerData PlayerData;
};

}  // namespace Zolta
