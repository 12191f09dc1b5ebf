#pragma once
// One row of the local leaderboard, and the wrapper that makes a list of rows one JSON
// object: {"list":[{"playerName":"roadhero","score":2000},...]}, compact, in list order.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Zolta {

struct LeaderboardEntry {
  std::string playerName;
  int32_t score = 0;

  template <class V>
  void Reflect(V& v) {
    v("playerName", playerName);
    v("score", score);
  }
  bool operator==(const LeaderboardEntry&) const = default;
};

struct SerializationWrapper {
  std::vector<LeaderboardEntry> list;

  // The saved text.
  std::string ToString() const;
  // The list a saved text holds: absent members keep their defaults (an empty list, an empty
  // name, 0), unknown ones are ignored. nullopt, with why in error, when it is not such a text.
  static std::optional<SerializationWrapper> Parse(std::string_view text, std::string& error);
};

}  // namespace Zolta
