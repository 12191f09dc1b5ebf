#include "progress/PlayerData.h"

#include <nlohmann/json.hpp>

#include "progress/SavedRecordReader.h"

namespace Zolta {

std::string PlayerData::ToString() const {
  nlohmann::ordered_json json;
  json["hasSeenIntro"] = hasSeenIntro;
  json["vehicle"] = static_cast<int32_t>(vehicle);
  json["unlockedVehicles"] = nlohmann::ordered_json::array();
  for (Vehicle unlocked : unlockedVehicles) json["unlockedVehicles"].push_back(static_cast<int32_t>(unlocked));
  json["coins"] = coins;
  json["lastCompletedLevel"] = lastCompletedLevel;
  json["controlType"] = static_cast<int32_t>(controlType);
  return json.dump();
}

std::optional<PlayerData> PlayerData::Parse(std::string_view text, std::string& error) {
  std::optional<SavedRecordReader> reader = SavedRecordReader::Open(text, error);
  if (!reader) return std::nullopt;
  PlayerData record;
  reader->Read("hasSeenIntro", record.hasSeenIntro);
  reader->Read("vehicle", record.vehicle);
  reader->Read("unlockedVehicles", record.unlockedVehicles);
  reader->Read("coins", record.coins);
  reader->Read("lastCompletedLevel", record.lastCompletedLevel);
  reader->Read("controlType", record.controlType);
  if (reader->Failed()) {
    error = reader->Error();
    return std::nullopt;
  }
  return record;
}

}  // namespace Zolta
