/*
 * Turns the leaderboard's list of rows into JSON text for saving and rebuilds the list from such
 * text, using the same member names on both sides so that a saved list reads back.
 */
#include "progress/LeaderboardEntry.h"

#include <nlohmann/json.hpp>

#include "progress/SavedRecordReader.h"

namespace Zolta {

std::string SerializationWrapper::ToString() const {
  // The ordered variant writes members in insertion order, not sorted by key.
  nlohmann::ordered_json json;
  json["list"] = nlohmann::ordered_json::array();
  for (const LeaderboardEntry& entry : list) {
    nlohmann::ordered_json row;
    row["playerName"] = entry.playerName;
    row["score"] = entry.score;
    json["list"].push_back(std::move(row));
  }
  // A name that is not valid UTF-8 is saved with replacement characters rather than lost.
  return json.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::optional<SerializationWrapper> SerializationWrapper::Parse(std::string_view text, std::string& error) {
  std::optional<SavedRecordReader> reader = SavedRecordReader::Open(text, error);
  if (!reader) return std::nullopt;
  SerializationWrapper wrapper;
  reader->ReadObjects("list", wrapper.list, [](SavedRecordReader& row, LeaderboardEntry& entry) {
    row.Read("playerName", entry.playerName);
    row.Read("score", entry.score);
  });
  // Read failures gather in the reader and are checked once here, so a partly filled wrapper is
  // dropped, not returned.
  if (reader->Failed()) {
    error = reader->Error();
    return std::nullopt;
  }
  return wrapper;
}

}  // namespace Zolta
