#include "platform_client/LeaderboardUI.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "flow/GameStateMachine.h"
#include "platform_client/VexaFixture.h"
#include "support/Program.h"

namespace {

constexpr const char* BoardPath = "/rest/api/v1/leaderboard";

std::string GameContent(const std::string& relative) {
  return ::Test::ReadFile(std::string(ZOLTA_SOURCE_CONTENT_DIR) + "/" + relative);
}

std::string Entries(int count) {
  std::string list;
  for (int i = 1; i <= count; ++i)
    list += std::string(i > 1 ? "," : "") + R"({"username":"racer)" + std::to_string(i) + R"(","rank":)" + std::to_string(i) +
            R"(,"currentXP":)" + std::to_string(400 - 10 * i) + "}";
  return R"({"leaderboard":[)" + list + "]}";
}

// The online leaderboard prefab in a scene whose state machine can enter Leaderboard.
class LeaderboardUITest : public ::Test::VexaFixture {
 protected:
  void LoadBoardScene() {
    WriteContent("prefabs/online_leaderboard.json", GameContent("prefabs/online_leaderboard.json"));
    LoadPlatformScene(R"(
      {"name": "Machine", "components": [{"type": "Zolta.GameStateMachine", "initialGameState": "GameOver"}],
       "children": [
         {"name": "Over", "components": [{"type": "Zolta.GameStateController", "activeGameState": "GameOver",
                                          "allowedAncestors": ["None", "Leaderboard"]}]},
         {"name": "Board", "components": [{"type": "Zolta.GameStateController", "activeGameState": "Leaderboard",
                                           "allowedAncestors": ["GameOver"]}]}]},
      {"prefab": "prefabs/online_leaderboard.json"})");
    Step();
    for (int i = 1; i <= 10; ++i) Row(i).text = "old " + std::to_string(i);
  }
  Engine::Text& Row(int number) const {
    return *FindComponent<Engine::Text>("/Online Leaderboard/Panel/Row " + std::to_string(number));
  }
  void OpenBoard() {
    ForgetSeen();
    Zolta::GameStateMachine::Instance->ChangeGameState(Zolta::GameState::Leaderboard);
    StepUntil([this] { return http.InFlight() == 0; });
    Step(2);
    Zolta::GameStateMachine::Instance->ChangeGameState(Zolta::GameState::GameOver);
  }
};

TEST_F(LeaderboardUITest, ThePrefabHasATitleAndTenRows) {
  LoadBoardScene();
  EXPECT_EQ(FindComponent<Engine::Text>("/Online Leaderboard/Panel/Title")->text, "Online leaderboard");
  for (int i = 1; i <= 10; ++i)
    EXPECT_NE(FindComponent<Engine::Text>("/Online Leaderboard/Panel/Row " + std::to_string(i)), nullptr) << i;
  EXPECT_EQ(Find("/Online Leaderboard/Panel/Row 11"), nullptr);
}

TEST_F(LeaderboardUITest, LoggedOutItDoesNotAsk) {
  LoadBoardScene();
  OpenBoard();
  EXPECT_TRUE(log.Contains("Not logged in. Not fetching leaderboard"));
  EXPECT_TRUE(Seen(BoardPath).empty());
}

TEST_F(LeaderboardUITest, AnswersFillAsManyRowsAsBothHaveAndLeaveTheRestAlone) {
  LoadBoardScene();
  LogIn();
  struct Case {
    int entries;
    int filled;
  };
  for (Case c : {Case{3, 3}, Case{12, 10}}) {
    for (int i = 1; i <= 10; ++i) Row(i).text = "old " + std::to_string(i);
    SetAnswer(BoardPath, {200, Entries(c.entries)});
    log.Clear();
    OpenBoard();
    ASSERT_EQ(Seen(BoardPath).size(), 1u);
    EXPECT_EQ(Seen(BoardPath)[0].body, R"({"rewardType":"cowrie","maxEntries":10,"leaderboardPeriod":"","bestPointsRanking":"highest"})");
    EXPECT_TRUE(log.Contains("Loading leaderboard..."));
    EXPECT_TRUE(log.Contains(std::to_string(c.entries) + " Leader board entries found!"));
    for (int i = 1; i <= 10; ++i) {
      std::string expected =
          i <= c.filled ? fmt::format("#{} | racer{} | Score: {}", i, i, 400 - 10 * i) : fmt::format("old {}", i);
      EXPECT_EQ(Row(i).text, expected) << c.entries << " entries, row " << i;
    }
  }
}

TEST_F(LeaderboardUITest, ARowReadsRankNameAndXp) {
  LoadBoardScene();
  LogIn();
  SetAnswer(BoardPath, {200, R"({"leaderboard":[{"username":"racer7","rank":1,"currentXP":340}]})"});
  OpenBoard();
  EXPECT_EQ(Row(1).text, "#1 | racer7 | Score: 340");
}

TEST_F(LeaderboardUITest, AFailedLoadKeepsTheRows) {
  LoadBoardScene();
  LogIn();
  SetAnswer(BoardPath, {500, "<html>down</html>", "text/html"});
  OpenBoard();
  EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "Failed to load leaderboard: HTTP/1.1 500 Internal Server Error"));
  for (int i = 1; i <= 10; ++i) EXPECT_EQ(Row(i).text, "old " + std::to_string(i));
}

}  // namespace
