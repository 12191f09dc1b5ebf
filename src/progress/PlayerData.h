#pragma once
// Everything the player keeps between runs. Its saved form is the JSON text of ToString:
// one compact object, the members in the order declared here, enumerations as numbers.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "flow/Enums.h"

namespace Zolta {

struct PlayerData {
  static constexpr int32_t MaxCoins = 9999;

  bool hasSeenIntro = false;
  Vehicle vehicle = Vehicle::None;
  std::vector<Vehicle> unlockedVehicles;  // in order of purchase
  int32_t coins = 0;
  int32_t lastCompletedLevel = 0;  // -1: none yet
  ControlType controlType = ControlType::None;

  template <class V>
  void Reflect(V& v) {
    v("hasSeenIntro", hasSeenIntro);
    v("vehicle", vehicle);
    v("unlockedVehicles", unlockedVehicles);
    v("coins", coins);
    v("lastCompletedLevel", lastCompletedLevel);
    v("controlType", controlType);
  }

  // balance brought within 0..MaxCoins.
  static int32_t ClampCoins(int64_t balance);

  // The saved text.
  std::string ToString() const;
  // The saved text into out (its old contents replaced), which keeps its capacity from save to save.
  void WriteTo(std::string& out) const;
  // The record a saved text holds: absent members keep a fresh record's values, unknown ones
  // are ignored. nullopt, with why in error, when the text is not such a record.
  static std::optional<PlayerData> Parse(std::string_view text, std::string& error);

  bool operator==(const PlayerData&) const = default;
};

}  // namespace Zolta
