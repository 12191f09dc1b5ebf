/*
 * Opens the online leaderboard prefab against prepared HTTP answers and checks its rows, its
 * account line and its login button. The board is opened by switching the state machine to
 * Leaderboard, which starts the request if the player is logged in. Rows are filled with marker
 * texts beforehand, so that a row left alone can be told from one that was written. The login test
 * goes through a failed and a successful attempt, with deep links standing for the browser's
 * redirect.
 */
#include "platform_client/LeaderboardUI.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "flow/GameStateMachine.h"
#include "platform_client/VexaFixture.h"
#include "support/Program.h"

namespace {

constexpr const char* BoardPath = "/rest/api/v1/leaderboard";

std::string GameContent(const std::string& relative) {
  return ::Test::ReadFile(std::string(ZOLTA_SOURCE_CONTENT_DIR) + "/" + relative);
}

// Builds an answer with count players in rank order. Player i has 400 - 10 * i XP, so racer1 has
// 390 and racer12 has 280.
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
    // The scene finds the prefab and its sprite by relative path in the test's own content, so the
    // real files are copied there first.
    WriteContent("prefabs/online_leaderboard.json", GameContent("prefabs/online_leaderboard.json"));
    WriteContent("sprites/panel.png", GameContent("sprites/panel.png"));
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
  Engine::Text& Account() const { return *FindComponent<Engine::Text>("/Online Leaderboard/Panel/Account"); }
  Engine::Button& LoginButton() const { return *FindComponent<Engine::Button>("/Online Leaderboard/Panel/Log In"); }
  std::string LoginLabel() const { return FindComponent<Engine::Text>("/Online Leaderboard/Panel/Log In/Label")->text; }
  bool LoginOffered() const { return LoginButton().gameObject().ActiveSelf(); }
  // Forgets earlier requests, opens the board, waits for the answers and goes back to GameOver, so
  // that the board can be entered again by the next call. Logged out, nothing is in flight and the
  // wait ends at once.
  void OpenBoard() {
    ForgetSeen();
    Zolta::GameStateMachine::Instance->ChangeGameState(Zolta::GameState::Leaderboard);
    StepUntil([this] { return http.InFlight() == 0; });
    // Two more steps let the finished answers reach the panel before the state changes back.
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
  // Three entries leave rows 4 to 10 alone, while of twelve entries the last two find no row.
  for (Case c : {Case{3, 3}, Case{12, 10}}) {
    // Needed again for the second case, because the first one has already written some of the
    // rows.
    for (int i = 1; i <= 10; ++i) Row(i).text = "old " + std::to_string(i);
    SetAnswer(BoardPath, {200, Entries(c.entries)});
    // Otherwise the loading message of the first case would satisfy the check in the second.
    log.Clear();
    OpenBoard();
    ASSERT_EQ(Seen(BoardPath).size(), 1u);
    // The body is compared as text, so the order of the fields counts as well. maxEntries matches
    // the ten rows of the panel.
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
  // The body is not JSON either, but the log is expected to name the HTTP status, and no row may
  // be cleared.
  SetAnswer(BoardPath, {500, "<html>down</html>", "text/html"});
  OpenBoard();
  EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "Failed to load leaderboard: HTTP/1.1 500 Internal Server Error"));
  for (int i = 1; i <= 10; ++i) EXPECT_EQ(Row(i).text, "old " + std::to_string(i));
}

TEST_F(LeaderboardUITest, LoggedOutThePanelOffersALoginThatCanBeTriedAgainAndGreetsByNameAfter) {
  LoadBoardScene();
  OpenBoard();
  EXPECT_TRUE(LoginOffered());
  EXPECT_EQ(LoginLabel(), "Log in");
  EXPECT_EQ(Account().text, "Log in to Vexa for the online top ten and XP.");

  LoginButton().OnClick().Raise();
  std::string firstState = BrowserState();
  EXPECT_EQ(LoginLabel(), "Try again");
  EXPECT_EQ(Account().text, "Finish the login in your browser.");
  // Comes back with a state other than the one sent, which must end the login without a token. The
  // button then returns to its first label and the account line tells the reason.
  deepLinks.Post(Redirect(Code, "not-" + firstState));
  StepUntil([this] { return !Auth().LoginUnderWay(); });
  EXPECT_TRUE(LoginOffered());
  EXPECT_EQ(LoginLabel(), "Log in");
  EXPECT_EQ(Account().text, "State mismatch — possible CSRF, aborting login.");

  // A login that succeeds asks for the token, the balance and the leaderboard in one go, so all
  // three answers are set before the button is pressed.
  SetAnswer("/token", {200, R"({"access_token":"at","id_token":")" + IdTokenFor("Ada") + R"(","token_type":"Bearer"})"});
  SetAnswer("/rest/api/v1/clients/account-balance", {200, R"({"debits":1,"credits":7,"available":6})"});
  SetAnswer(BoardPath, {200, Entries(2)});
  LoginButton().OnClick().Raise();
  // The state is read again after the second press, since the one from the first attempt belongs
  // to a login that has ended.
  deepLinks.Post(Redirect(Code, BrowserState()));
  // Being logged in is not enough to stop at: the requests that follow the login may still be
  // running.
  StepUntil([this] { return Auth().IsLoggedIn() && http.InFlight() == 0; });
  Step(2);
  EXPECT_FALSE(LoginOffered());
  EXPECT_EQ(Account().text, "Hello, ada!");
  // The board was last opened while logged out, when no request was sent, so this one request
  // comes from the login itself.
  EXPECT_EQ(Seen(BoardPath).size(), 1u) << "the top ten loads once logged in";
  EXPECT_EQ(Row(1).text, "#1 | racer1 | Score: 390");
}

TEST_F(LeaderboardUITest, ALongNameIsCutWholeCharactersAtATime) {
  LoadBoardScene();
  std::string name;
  for (int i = 0; i < 70; ++i) name += "é";  // two bytes each
  LogIn(IdTokenWithPayload(R"({"sub":"u","name":"x","nickname":")" + name + R"(","aud":"zolta"})"));
  std::string shown;
  // 60 of the 70 characters remain, which is 120 bytes. A limit counted in bytes would stop after
  // 30 of them, and an odd one would split a character.
  for (int i = 0; i < 60; ++i) shown += "é";
  EXPECT_EQ(Account().text, "Hello, " + shown + "…!");
}

}  // namespace
