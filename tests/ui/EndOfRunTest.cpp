/*
 * Launches a small scene that starts in the GameOver state and checks what the end-of-run panels
 * display. The counter and star tests call Open, write the run's values into the counter assets,
 * and then enter Results, because the panel is expected to show the values as they stand on entry.
 * They relaunch for each row of a table and finish the row with EndProcess. The title test stays
 * in one launch and raises OnGameOver with one reason after another, so each expectation there
 * builds on what the previous event left behind.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "flow/GameManager.h"
#include "flow/GameStateMachine.h"
#include "flow/IntVariable.h"
#include "progress/Leaderboard.h"
#include "progress/ProgressFixture.h"

namespace {

using Zolta::GameOverReason;

// Results entered from GameOver, over a real store; the results panel carries the counters
// and the stars, the game-over panel its title, picture and a title label.
class EndOfRunTest : public Test::ProgressFixture {
 protected:
  // Two objects are named Results: the one under Machine holds the state controller, the one under
  // Canvas is the panel, which is why lookups start at /Canvas. The Results state allows GameOver
  // as an ancestor, so EnterResults can follow a launch in GameOver. The leaderboard, the results
  // screen and the stars name the same score asset, so one SetCounter call reaches the three of
  // them.
  void Open() {
    Launch("", R"({"name": "Machine", "components": [{"type": "Zolta.GameStateMachine", "initialGameState": "GameOver"}],
        "children": [
          {"name": "Over", "components": [{"type": "Zolta.GameStateController", "activeGameState": "GameOver", "allowedAncestors": ["None"]}]},
          {"name": "Results", "components": [{"type": "Zolta.GameStateController", "activeGameState": "Results", "allowedAncestors": ["GameOver"]}]}]},
      {"name": "Leaderboard", "components": [{"type": "Zolta.Leaderboard", "score": "assets/progress/score.json"}]},
      {"name": "Canvas", "components": [{"type": "Engine.Canvas"}], "children": [
        {"name": "Results", "components": [{"type": "Zolta.ObjectSpawner", "activeGameState": "Results"},
          {"type": "Zolta.ResultsUIScreen", "coinsCollectedText": "Coins", "deliveriesMadeText": "Deliveries",
           "distanceTravelledText": "Distance", "scoreText": "Score",
           "coinsCollected": "assets/progress/coins_collected.json", "deliveriesMade": "assets/progress/deliveries_made.json",
           "distanceTravelled": "assets/progress/distance_travelled.json", "score": "assets/progress/score.json"},
          {"type": "Zolta.EndOfLevelStars", "score": "assets/progress/score.json",
           "activeStarOne": "sprites/ring.png", "inactiveStarOne": "sprites/panel.png",
           "activeStarTwo": "sprites/ring.png", "inactiveStarTwo": "sprites/panel.png",
           "activeStarThree": "sprites/ring.png", "inactiveStarThree": "sprites/panel.png",
           "starOne": "One", "starTwo": "Two", "starThree": "Three"}],
         "children": [{"name": "Coins", "components": [{"type": "Engine.Text"}]},
                      {"name": "Deliveries", "components": [{"type": "Engine.Text"}]},
                      {"name": "Distance", "components": [{"type": "Engine.Text"}]},
                      {"name": "Score", "components": [{"type": "Engine.Text"}]},
                      {"name": "One", "components": [{"type": "Engine.Image"}]},
                      {"name": "Two", "components": [{"type": "Engine.Image"}]},
                      {"name": "Three", "components": [{"type": "Engine.Image"}]}]},
        {"name": "Over", "components": [{"type": "Zolta.GameOverUIScreen", "titleText": "Title", "titleImage": "Picture",
                                         "gameOverSprite": "sprites/ring.png", "timeUpSprite": "sprites/panel.png"}],
         "children": [{"name": "Title", "components": [{"type": "Engine.Text", "text": "as placed"}]},
                      {"name": "Picture", "components": [{"type": "Engine.Image"}]},
                      {"name": "Label", "components": [{"type": "Engine.Text", "text": "as placed"},
                                                       {"type": "Zolta.GameOverTitle"}]}]}]})");
    Step();
  }
  // Takes the asset's bare name: "score" becomes assets/progress/score.json. It relies on Load
  // handing back the same variable that the scene's components refer to, and it belongs between
  // Open and EnterResults.
  void SetCounter(const char* name, int value) {
    assets->Assets().Load<Zolta::IntVariable>(std::string("assets/progress/") + name + ".json")->SetValue(value);
  }
  void EnterResults() { Zolta::GameStateMachine::Instance->ChangeGameState(Zolta::GameState::Results); }
  std::string Shown(const std::string& path) { return FindComponent<Engine::Text>("/Canvas/" + path)->text; }
  // Tells a lit star from an unlit one by its picture, since the scene gives the ring to active
  // stars and the panel to inactive ones. An image without a sprite counts as unlit. Changing
  // those sprites in Open means changing the path compared here.
  int Stars() {
    int lit = 0;
    for (const char* star : {"One", "Two", "Three"}) {
      const Engine::Image* image = FindComponent<Engine::Image>(std::string("/Canvas/Results/") + star);
      lit += image->sprite && image->sprite->Path() == "sprites/ring.png";
    }
    return lit;
  }
};

TEST_F(EndOfRunTest, TheResultsShowTheFourCountersInTheirPatterns) {
  struct Case {
    int coins, deliveries, distance, score;
    // In the order coins, deliveries, distance, score, which the labels array below has to match.
    const char* shown[4];
  };
  // The texts are padded with zeros to at least 3, 2, 1 and 6 digits, and wider values stay whole:
  // 7 coins give "007", while 1000 coins keep their four digits.
  const Case cases[] = {{0, 0, 0, 0, {"000", "00", "0", "000000"}},
                        {1000, 12, 845, 4250, {"1000", "12", "845", "004250"}},
                        {7, 3, 12345, 1234567, {"007", "03", "12345", "1234567"}}};
  for (const Case& c : cases) {
    Open();
    SetCounter("coins_collected", c.coins);
    SetCounter("deliveries_made", c.deliveries);
    SetCounter("distance_travelled", c.distance);
    SetCounter("score", c.score);
    EnterResults();
    const char* labels[] = {"Results/Coins", "Results/Deliveries", "Results/Distance", "Results/Score"};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Shown(labels[i]), c.shown[i]) << c.score;
    EndProcess();
  }
}

// Stars against the saved list: its lowest score is what the run must beat.
TEST_F(EndOfRunTest, StarsRateTheScoreAgainstTheSavedTopTen) {
  struct Case {
    int lowest;
    int score;
    int stars;
  };
  // Both limits are strict. Against a lowest score of 100, 50 is exactly half and earns one star,
  // 51 earns two, 100 only equals the lowest and stays at two, and 101 earns three. With a lowest
  // of 0, a score of 1 already earns three and 0 falls back to one.
  const Case cases[] = {{100, 50, 1}, {100, 51, 2}, {100, 100, 2}, {100, 101, 3}, {0, 1, 3}, {0, 0, 1}};
  for (const Case& c : cases) {
    std::vector<Zolta::LeaderboardEntry> list;
    // Builds ten entries from best to worst in steps of 50: a lowest of 100 gives 550 down to 100.
    for (int i = 9; i >= 0; --i) list.push_back({"ann", c.lowest + i * 50});
    // Stored before the launch, so that the leaderboard finds the list when the scene starts.
    StoreEarlier("LocalLeaderboardData", Zolta::SerializationWrapper{list}.ToString());
    Open();
    SetCounter("score", c.score);
    EnterResults();
    EXPECT_EQ(Stars(), c.stars) << "lowest " << c.lowest << ", score " << c.score;
    EndProcess();
  }
}

TEST_F(EndOfRunTest, GameOverTitlesNameTheReasonEachInItsOwnWords) {
  Open();
  const Engine::Image* picture = FindComponent<Engine::Image>("/Canvas/Over/Picture");
  // A reason of None changes nothing: the texts stay as placed and the picture stays without a
  // sprite.
  Zolta::GameManager::OnGameOver.Raise(GameOverReason::None);
  EXPECT_EQ(Shown("Over/Title"), "as placed");
  EXPECT_EQ(Shown("Over/Label"), "as placed");
  EXPECT_FALSE(picture->sprite);
  Zolta::GameManager::OnGameOver.Raise(GameOverReason::TimeUp);
  EXPECT_EQ(Shown("Over/Title"), "time up");
  EXPECT_EQ(Shown("Over/Label"), "out of\ntime");
  EXPECT_EQ(picture->sprite->Path(), "sprites/panel.png");
  // The title and the label have separate wordings, here differing in the capital G.
  Zolta::GameManager::OnGameOver.Raise(GameOverReason::PlayerDeath);
  EXPECT_EQ(Shown("Over/Title"), "game\nover");
  EXPECT_EQ(Shown("Over/Label"), "Game\nover");
  EXPECT_EQ(picture->sprite->Path(), "sprites/ring.png");
  // Raised after a real reason, None keeps the last title instead of bringing back the placed
  // text.
  Zolta::GameManager::OnGameOver.Raise(GameOverReason::None);
  EXPECT_EQ(Shown("Over/Title"), "game\nover");
}

}  // namespace
