#include "engine/core/Spelling.h"

#include <gtest/gtest.h>

namespace {

TEST(SpellingTest, SuggestsTheNearestNameOnlyWhenItIsALikelySlip) {
  struct Case {
    const char* wrong;
    std::vector<std::string_view> known;
    const char* suggestion;  // empty: none
  };
  const Case cases[] = {
      {"sped", {"count", "speed", "size"}, "speed"},            // a letter left out
      {"wieght", {"label", "weight"}, "weight"},                // two neighbours swapped
      {"Speed", {"speed"}, "speed"},                            // case counts as one edit
      {"initialGameSate", {"initialGameState", "gameStates"}, "initialGameState"},
      {"positn", {"rotation", "position"}, "position"},        // two letters left out
      {"cat", {"bat", "car"}, "bat"},                           // the first of equally near names
      {"velocity", {"speed", "size", "tint"}, ""},              // nothing near
      {"ab", {"on", "abc"}, "abc"},                             // one edit of two letters
      {"ab", {"on", "it"}, ""},                                 // two edits of two letters is no slip
      {"x", {"y", "xy"}, ""},                                   // a one-letter word is near everything
      {"leaderboardnameentry", {"Leaderboard", "LeaderboardNameEntry"}, "LeaderboardNameEntry"},  // 3 of 20
      {"gamewon", {"GameWin", "GameOver"}, ""},                 // 3 edits of 7 letters
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.wrong);
    EXPECT_EQ(Engine::NearestName(c.wrong, c.known), c.suggestion);
  }
}

TEST(SpellingTest, EditDistanceCountsASwapOfNeighboursAsOneEdit) {
  EXPECT_EQ(Engine::EditDistance("kye", "key"), 1u);
  EXPECT_EQ(Engine::EditDistance("", "abc"), 3u);
  EXPECT_EQ(Engine::EditDistance("kitten", "sitting"), 3u);
  EXPECT_EQ(Engine::DidYouMean("kye", {"at", "key"}), " (did you mean \"key\"?)");
  EXPECT_EQ(Engine::DidYouMean("zzz", {"at", "key"}), "");
}

}  // namespace
