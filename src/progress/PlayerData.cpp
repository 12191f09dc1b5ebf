/*
 * Converts the player record to compact JSON text and back, and bounds coin balances. Writing is
 * done by hand and reading through SavedRecordReader, so a member added to one side must be added
 * to the other under the same key.
 */
#include "progress/PlayerData.h"

#include <fmt/format.h>

#include <algorithm>
#include <iterator>

#include "progress/SavedRecordReader.h"

namespace Zolta {

// Takes 64 bits so that a caller can pass a sum that no longer fits in 32.
int32_t PlayerData::ClampCoins(int64_t balance) { return static_cast<int32_t>(std::clamp<int64_t>(balance, 0, MaxCoins)); }

std::string PlayerData::ToString() const {
  std::string text;
  WriteTo(text);
  return text;
}

void PlayerData::WriteTo(std::string& out) const {
  // Formatted by hand (all members are flags and integers) so a save needs no JSON tree.
  out.clear();
  auto to = std::back_inserter(out);
  // Doubled braces are literal ones in a format string, and a bool prints as true or false, which
  // is valid JSON.
  fmt::format_to(to, R"({{"hasSeenIntro":{},"vehicle":{},"unlockedVehicles":[)", hasSeenIntro,
                 static_cast<int32_t>(vehicle));
  // The comma goes before each element but the first, so two vehicles numbered 1 and 2 give [1,2]
  // and none gives [].
  for (size_t i = 0; i < unlockedVehicles.size(); ++i)
    fmt::format_to(to, "{}{}", i ? "," : "", static_cast<int32_t>(unlockedVehicles[i]));
  fmt::format_to(to, R"(],"coins":{},"lastCompletedLevel":{},"controlType":{}}})", coins, lastCompletedLevel,
                 static_cast<int32_t>(controlType));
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
