/*
 * Loads scenes written as JSON text, plays scores into them and checks the resulting list, the row
 * texts and colours, and the text left in the store. Open builds the usual scene and takes the
 * board from it. A test then either calls Initialise and SubmitScore on the board directly, or
 * uses EnterWithScore, which sets the score asset and switches the state machine so that the board
 * submits by itself. Tests with stored data must write it before Open, and a second run inside one
 * test needs EndProcess first. The climbing tests build scenes of their own around
 * RankClimberManager.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/RectTransform.h"
#include "flow/GameStateMachine.h"
#include "flow/IntVariable.h"
#include "progress/Leaderboard.h"
#include "progress/ProgressFixture.h"
#include "progress/RankClimberManager.h"

namespace {

using Zolta::Leaderboard;
using Zolta::LeaderboardEntry;

// The list is stored under this key; a list that cannot be read is kept under the same name with
// ".unreadable" added.
constexpr const char* Key = "LocalLeaderboardData";
// Compared with ==, so the components must equal the row's highlight colour exactly, not nearly.
const Engine::Color Yellow{1, 0.92156863f, 0.015686275f, 1};
// Ten scores from highest to lowest. Many expectations hang on the last one: 101 gets onto the
// list and 100 does not, and half of it is the bound for almost qualifying.
const std::vector<int> BuiltIn{2000, 1700, 1400, 1200, 1000, 800, 600, 400, 200, 100};

// One row as JSON, without a trailing comma, so callers put the separators in. The component
// refers to its two texts by the names of the child objects, so those names have to change
// together. With 0 it also serves as the row template of the climbing tests.
std::string RowObject(int i) {
  return R"({"name": "Row )" + std::to_string(i) + R"(", "rect": {}, "components": [
    {"type": "Zolta.LeaderboardRow", "nameText": "Name", "scoreText": "Score"}], "children": [
    {"name": "Name", "components": [{"type": "Engine.Text"}]}, {"name": "Score", "components": [{"type": "Engine.Text"}]}]})";
}

// Goes through the same wrapper that writes the save, so it follows any change of the format; the
// format test is what pins the bytes.
std::string Stored(const std::vector<LeaderboardEntry>& list) { return Zolta::SerializationWrapper{list}.ToString(); }

// Gives 0 both for an empty list and for text that does not parse, but the second also fails the
// test with the parser's reason.
size_t ParsedSize(const std::string& text) {
  std::string error;
  auto parsed = Zolta::SerializationWrapper::Parse(text, error);
  EXPECT_TRUE(parsed) << error;
  return parsed ? parsed->list.size() : 0;
}

// Keeps the given order and gives each score the same name; nothing is sorted here.
std::vector<LeaderboardEntry> Rows(const std::vector<int>& scores, const char* name = "roadhero") {
  std::vector<LeaderboardEntry> rows;
  for (int score : scores) rows.push_back({name, score});
  return rows;
}

class LeaderboardTest : public Test::ProgressFixture {
 protected:
  // The leaderboard on the subscriber of the Leaderboard state, with ten rows.
  void Open(const std::string& fields = "") {
    // Both strings count from 1 in step, so entry i - 1 of the board's "rows" is the object "Row
    // i", and the place on the list matches the object's name.
    std::string rows, paths;
    for (int i = 1; i <= 10; ++i) {
      rows += (i > 1 ? ", " : "") + RowObject(i);
      // The std::string is needed here because two character pointers cannot be added; in the line
      // above, RowObject already returns a string.
      paths += std::string(i > 1 ? ", " : "") + "\"Row " + std::to_string(i) + "\"";
    }
    // Results and Leaderboard name each other as allowed ancestors, so a test can go to the
    // leaderboard, back, and in again. The fields argument is raw JSON members placed after
    // "rows", with the comma added only when there are some.
    LoadScene(R"({"scene": "Board", "objects": [
      {"name": "Machine", "components": [{"type": "Zolta.GameStateMachine", "initialGameState": "Results"}], "children": [
        {"name": "Results", "components": [{"type": "Zolta.GameStateController", "activeGameState": "Results",
                                            "allowedAncestors": ["None", "Leaderboard"]}]},
        {"name": "Leaderboard", "components": [{"type": "Zolta.GameStateController", "activeGameState": "Leaderboard",
                                                "allowedAncestors": ["Results"]}]}]},
      {"name": "Board", "layer": "UI", "components": [{"type": "Engine.Canvas"},
        {"type": "Zolta.ObjectSpawner", "activeGameState": "Leaderboard"},
        {"type": "Zolta.Leaderboard", "score": "assets/progress/score.json", "rows": [)" +
               paths + "]" + (fields.empty() ? "" : ", " + fields) + R"(}], "children": [)" + rows + "]}]}");
    Step();
    // Fetched anew by each Open, so a test that ends the process and opens again does not go on
    // with the earlier board.
    board = Leaderboard::Instance.Get();
  }
  void EnterWithScore(int score) {
    // This path must be the one in the board's "score" field. The value is set before the state
    // changes, because entering the state is what submits it.
    assets->Assets().Load<Zolta::IntVariable>("assets/progress/score.json")->SetValue(score);
    Engine::GameObject* machine = Find("/Machine");
    machine->GetComponent<Zolta::GameStateMachine>()->ChangeGameState(Zolta::GameState::Leaderboard);
  }
  // Finds rows directly under Board, as Open lays them out; in a scene that nests them under Table
  // this path does not fit.
  Zolta::LeaderboardRow* Row(int i) const { return FindComponent<Zolta::LeaderboardRow>("/Board/Row " + std::to_string(i)); }
  // Keeps the list's own order, so a comparison checks the sorting as well as the values.
  std::vector<int> Scores() const {
    std::vector<int> scores;
    for (const LeaderboardEntry& entry : board->ScoreList()) scores.push_back(entry.score);
    return scores;
  }
  // The rows that show the highlight, 1-based.
  std::vector<int> Highlighted() const {
    std::vector<int> rows;
    // A row counts only if both its texts are yellow, so one with a single coloured text is left
    // out. All ten rows of Open's scene have to exist.
    for (int i = 1; i <= 10; ++i)
      if (Row(i)->NameText()->color == Yellow && Row(i)->ScoreText()->color == Yellow) rows.push_back(i);
    return rows;
  }

  // Null until Open; the scene owns the object.
  Leaderboard* board = nullptr;
};

TEST(LeaderboardFormatTest, TheListIsWrittenAndReadInTheSavedFormatByteForByte) {
  Zolta::SerializationWrapper wrapper{{{"roadhero", 2000}, {"Test", 1800}}};
  const std::string text = R"({"list":[{"playerName":"roadhero","score":2000},{"playerName":"Test","score":1800}]})";
  EXPECT_EQ(wrapper.ToString(), text);
  std::string error;
  // The first entry lacks a name and the second a score: they read as "" and 0. The unknown
  // members "medal" and "v" are skipped.
  auto read = Zolta::SerializationWrapper::Parse(R"({"list":[{"score":5,"medal":"gold"},{"playerName":"x"}],"v":2})", error);
  ASSERT_TRUE(read) << error;
  EXPECT_EQ(read->list, (std::vector<LeaderboardEntry>{{"", 5}, {"x", 0}}));
  // One value of the wrong type refuses the whole text, and the reason names the list before the
  // member.
  EXPECT_FALSE(Zolta::SerializationWrapper::Parse(R"({"list":[{"score":"high"}]})", error));
  EXPECT_EQ(error, R"(in "list": "score" is not a 32-bit integer)");
}

TEST_F(LeaderboardTest, FirstUseShowsTheBuiltInRowsWithoutSavingThem) {
  Open();
  board->Initialise();
  EXPECT_EQ(Scores(), BuiltIn);
  // The spelling has to match the logged message letter for letter.
  EXPECT_TRUE(log.Contains("Playerprefs does not have saved leadaerboard"));
  EXPECT_EQ(Row(1)->NameText()->text, "1. roadhero");
  EXPECT_EQ(Row(1)->ScoreText()->text, "2000");
  EXPECT_EQ(Row(10)->NameText()->text, "10. roadhero");
  // Showing the built-in rows writes nothing; the key appears only once a score has got onto the
  // list.
  EXPECT_FALSE(StoredHas(Key));
}

TEST_F(LeaderboardTest, EnteringTheStateSubmitsTheRunsScoreAndStoresTenRows) {
  Open();
  EnterWithScore(150);
  // 150 beats the lowest score, 100, so it takes tenth place and the 100 drops out, which keeps
  // the list at ten.
  EXPECT_EQ(Scores(), (std::vector<int>{2000, 1700, 1400, 1200, 1000, 800, 600, 400, 200, 150}));
  EXPECT_EQ(Row(10)->NameText()->text, "10. Test");
  EXPECT_EQ(Row(10)->ScoreText()->text, "150");
  EXPECT_EQ(Highlighted(), std::vector<int>{10});
  EXPECT_TRUE(log.Contains("Test qualifies for leaderboard. Score: 150 Minimum: 100"));
  std::vector<LeaderboardEntry> expected = Rows({2000, 1700, 1400, 1200, 1000, 800, 600, 400, 200});
  expected.push_back({"Test", 150});
  EXPECT_EQ(StoredText(Key), Stored(expected));
}

TEST_F(LeaderboardTest, AScoreIsInsertedBelowEqualScoresOrRefusedAtTheLowestScore) {
  struct Case {
    int score;
    int position;  // 1-based; 0: not on the list
  };
  // 1700 equals the second score and goes below it, to place 3. 101 just beats the lowest and
  // takes place 10, while 100 only equals it and is refused.
  const Case cases[] = {{1700, 3}, {2001, 1}, {101, 10}, {100, 0}, {90, 0}};
  for (const Case& c : cases) {
    Open();
    board->Initialise();
    board->SubmitScore("Test", c.score);
    std::vector<int> highlighted = Highlighted();
    if (c.position == 0) {
      EXPECT_EQ(Scores(), BuiltIn);
      EXPECT_TRUE(highlighted.empty());
      EXPECT_TRUE(log.Contains("Test does not qualify for leaderboard. Score: " + std::to_string(c.score) + " Minimum: 100"));
      EXPECT_FALSE(StoredHas(Key));
    } else {
      EXPECT_EQ(board->ScoreList()[c.position - 1], (LeaderboardEntry{"Test", c.score})) << c.score;
      EXPECT_EQ(highlighted, std::vector<int>{c.position});
      EXPECT_EQ(board->ScoreList().size(), 10u);
    }
    // A score that got onto the list is saved, so the next case would start from that list instead
    // of the built-in rows. The store is closed before its file is removed and opened again
    // afterwards, empty.
    EndProcess();
    CloseStore();
    std::filesystem::remove(file);
    OpenStore();
  }
}

TEST_F(LeaderboardTest, AlmostQualifyingMeansAboveHalfTheLowestScore) {
  Open();
  board->Initialise();
  // The lowest score is 100 and half of it is 50, so 51 is above the bound and 50 is not. Full
  // qualification likewise needs more than 100, not 100 itself.
  EXPECT_TRUE(board->AlmostQualifiesForLeaderboard(51));
  EXPECT_FALSE(board->AlmostQualifiesForLeaderboard(50));
  EXPECT_FALSE(board->QualifiesForLeaderboard(100));
  EXPECT_TRUE(board->QualifiesForLeaderboard(101));
  EndProcess();
  // Half of 101 is 50.5, or 50 in whole numbers; either way 51 passes and 50 does not.
  StoreEarlier(Key, Stored(Rows({500, 101})));
  Open();
  board->Initialise();
  EXPECT_TRUE(board->AlmostQualifiesForLeaderboard(51));
  EXPECT_FALSE(board->AlmostQualifiesForLeaderboard(50));
}

TEST_F(LeaderboardTest, AStoredListIsShownInItsStoredOrder) {
  // Deliberately out of order and shorter than ten, to tell loading, which keeps the order, from
  // inserting, which sorts.
  StoreEarlier(Key, Stored({{"ann", 5}, {"bo", 90}, {"cy", 40}}));
  Open();
  board->Initialise();
  EXPECT_TRUE(log.Contains("Player prefs has saved leaderboard."));
  EXPECT_EQ(Scores(), (std::vector<int>{5, 90, 40}));
  EXPECT_EQ(Row(2)->NameText()->text, "2. bo");
  EXPECT_EQ(Row(4)->NameText()->text, "");  // rows beyond the list stay as they were
  // An insertion sorts the whole list.
  board->SubmitScore("Test", 50);
  // The list has room, so nothing drops out: 5, 90, 40 and the new 50 become 90, 50, 40, 5, with
  // the new score in row 2.
  EXPECT_EQ(Scores(), (std::vector<int>{90, 50, 40, 5}));
  EXPECT_EQ(Highlighted(), std::vector<int>{2});
}

TEST_F(LeaderboardTest, ResetScoresStartsEveryLoadFromTheBuiltInRows) {
  StoreEarlier(Key, Stored(Rows({5000}, "champ")));
  Open(R"("resetScores": true)");
  board->Initialise();
  EXPECT_EQ(Scores(), BuiltIn);
  // The stored list is removed as well as passed over, so the 5000 is gone for later loads too.
  EXPECT_FALSE(StoredHas(Key));
}

TEST_F(LeaderboardTest, AStoredListWithoutEntriesShowsTheBuiltInRows) {
  // An empty array and a missing "list" both parse without error to no entries, which is treated
  // like a first use.
  for (const char* empty : {R"({"list":[]})", "{}"}) {
    StoreEarlier(Key, empty);
    Open();
    board->Initialise();
    EXPECT_EQ(Scores(), BuiltIn) << empty;
    EndProcess();
  }
}

TEST_F(LeaderboardTest, AnUnreadableListIsKeptAsideAndTheBuiltInRowsAreShown) {
  // Cut off in the middle of an entry, so it is not valid JSON.
  const std::string damaged = R"({"list":[{"playerName":"ann","score":)";
  StoreEarlier(Key, damaged);
  Open();
  board->Initialise();
  EXPECT_EQ(Scores(), BuiltIn);
  EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, R"(kept its text as "LocalLeaderboardData.unreadable")"));
  EXPECT_EQ(StoredText("LocalLeaderboardData.unreadable"), damaged);
  // This saves a proper list under the usual key; the damaged text set aside must come through
  // that save unchanged.
  board->SubmitScore("Test", 300);
  EXPECT_EQ(StoredText("LocalLeaderboardData.unreadable"), damaged);
  EXPECT_EQ(ParsedSize(StoredText(Key)), 10u);
}

TEST_F(LeaderboardTest, TheRunsScoreIsSubmittedOncePerRunHoweverOftenTheStateIsEntered) {
  Open();
  EnterWithScore(900);
  Find("/Machine")->GetComponent<Zolta::GameStateMachine>()->ChangeGameState(Zolta::GameState::Results);
  EnterWithScore(900);
  // The third attempt skips the state machine and calls the board directly. It is refused too, so
  // 900 stands on the list once, in sixth place between 1000 and 800.
  board->SubmitRunScore("Late");
  EXPECT_EQ(Scores(), (std::vector<int>{2000, 1700, 1400, 1200, 1000, 900, 800, 600, 400, 200}));
  EXPECT_EQ(Highlighted(), (std::vector<int>{6}));
  EXPECT_TRUE(board->RunScoreSubmitted());
}

TEST_F(LeaderboardTest, ARowSlidesLinearlyToItsTargetAndLandsExactlyOnIt) {
  Open();
  Engine::RectTransform* rect = Row(1)->GetComponent<Engine::RectTransform>();
  rect->anchoredPosition = {0, 0};
  Row(1)->MoveToPosition({0, -120}, 0.5f);
  Advance(0.25);
  // Half of the 0.5 seconds has passed, so the row is about half way to -120. The tolerance allows
  // for time moving in frames.
  EXPECT_NEAR(rect->anchoredPosition.y, -60, 5);
  // 0.25 + 0.3 is past the 0.5 second slide, so from here the position must be exact.
  Advance(0.3);
  EXPECT_EQ(rect->anchoredPosition, Engine::Vector2(0, -120));
  // A duration of 0 puts the row on its target within the call, with no time advanced.
  Row(1)->MoveToPosition({10, 20}, 0);
  EXPECT_EQ(rect->anchoredPosition, Engine::Vector2(10, 20));
}

TEST_F(LeaderboardTest, ANewScoreClimbsToItsRankPushingThePassedRowsDown) {
  // The template must exist before the scene that names it is loaded.
  WriteContent("prefabs/test_row.json", RowObject(0));
  LoadScene(R"({"scene": "Climb", "objects": [{"name": "Canvas", "layer": "UI", "components": [{"type": "Engine.Canvas"},
    {"type": "Zolta.RankClimberManager", "rowTemplate": "prefabs/test_row.json", "container": "Rows", "rowHeight": 60,
     "climbSpeed": 0.5, "currentLeaderboard": [{"playerName": "a", "score": 300}, {"playerName": "b", "score": 200},
                                               {"playerName": "c", "score": 100}]}],
    "children": [{"name": "Rows", "rect": {}}]}]})");
  auto* climber = FindComponent<Zolta::RankClimberManager>("/Canvas");
  climber->ProcessNewScore("Test", 250);
  auto position = [](Zolta::LeaderboardRow* row) { return row->GetComponent<Engine::RectTransform>()->anchoredPosition; };
  ASSERT_EQ(climber->OtherRows().size(), 3u);
  // The new row starts below the three others, at 3 * 60 = 180 down, but its text already shows
  // the final rank. 250 lies between 300 and 200, so it ends at -60; the 300 stays at 0 and the
  // other two move down by 60 each.
  EXPECT_EQ(position(climber->PlayerRow()), Engine::Vector2(0, -180));
  EXPECT_EQ(climber->PlayerRow()->NameText()->text, "2. Test");
  Advance(3);
  EXPECT_EQ(position(climber->PlayerRow()), Engine::Vector2(0, -60));
  EXPECT_EQ(position(climber->OtherRows()[0].Get()), Engine::Vector2(0, 0));
  EXPECT_EQ(position(climber->OtherRows()[1].Get()), Engine::Vector2(0, -120));
  EXPECT_EQ(position(climber->OtherRows()[2].Get()), Engine::Vector2(0, -180));
  EXPECT_EQ(climber->OtherRows()[1]->ScoreText()->text, "200");
}

}  // namespace

TEST_F(LeaderboardTest, AnEnteredScoreClimbsTheOldTableWhileTheStillTableWaitsHidden) {
  WriteContent("prefabs/test_row.json", RowObject(0));
  std::string rows, paths;
  for (int i = 1; i <= 10; ++i) {
    rows += (i > 1 ? ", " : "") + RowObject(i);
    // The rows hang under Table here, so that hiding Table hides them all while the climb is shown
    // in its own container.
    paths += std::string(i > 1 ? ", " : "") + "\"Table/Row " + std::to_string(i) + "\"";
  }
  LoadScene(R"({"scene": "Board", "objects": [
    {"name": "Machine", "components": [{"type": "Zolta.GameStateMachine", "initialGameState": "Results"}], "children": [
      {"name": "Results", "components": [{"type": "Zolta.GameStateController", "activeGameState": "Results",
                                          "allowedAncestors": ["None"]}]},
      {"name": "Leaderboard", "components": [{"type": "Zolta.GameStateController", "activeGameState": "Leaderboard",
                                              "allowedAncestors": ["Results"]}]}]},
    {"name": "Board", "layer": "UI", "components": [{"type": "Engine.Canvas"},
      {"type": "Zolta.ObjectSpawner", "activeGameState": "Leaderboard"},
      {"type": "Zolta.Leaderboard", "score": "assets/progress/score.json", "rows": [)" + paths + R"(]},
      {"type": "Zolta.RankClimberManager", "leaderboard": "#Zolta.Leaderboard", "table": "Table", "container": "Climb",
       "rowTemplate": "prefabs/test_row.json", "rowHeight": 60, "climbSpeed": 0.25}],
     "children": [{"name": "Table", "rect": {}, "children": [)" + rows + R"(]}, {"name": "Climb", "rect": {}}]}]})");
  Step();
  auto* climber = FindComponent<Zolta::RankClimberManager>("/Board");
  EnterWithScore(1500);  // climbs past 1400 … 100 to third place
  Step();
  ASSERT_NE(climber->PlayerRow(), nullptr);
  EXPECT_EQ(climber->OtherRows().size(), 10u) << "the table as it was, with the row that drops out";
  EXPECT_FALSE(Find("/Board/Table")->ActiveSelf());
  EXPECT_EQ(climber->PlayerRow()->NameText()->text, "3. Test");
  EXPECT_EQ(climber->PlayerRow()->NameText()->color, Yellow);
  // The new row starts at -600 and passes eight rows, 60 each, to reach -120. The eight slides add
  // up to 2 seconds, yet at 2.1 the last one, from -180 to -120, is still expected to be running;
  // 0.3 more sees it finished.
  Advance(8 * 0.25 + 0.1);
  float y = climber->PlayerRow()->GetComponent<Engine::RectTransform>()->anchoredPosition.y;
  EXPECT_TRUE(y < -120 && y > -180) << "the last slide is under way: " << y;
  EXPECT_FALSE(Find("/Board/Table")->ActiveSelf());
  Advance(0.3);
  EXPECT_TRUE(Find("/Board/Table")->ActiveSelf());
  // The climbing rows are gone once the table is back, so rows taken from the climber must not be
  // used after this point.
  EXPECT_EQ(climber->PlayerRow(), nullptr);
  EXPECT_TRUE(climber->OtherRows().empty());
  EXPECT_EQ(FindComponent<Zolta::LeaderboardRow>("/Board/Table/Row 3")->NameText()->text, "3. Test");
}

TEST_F(LeaderboardTest, AScoreThatDoesNotQualifyStartsNoClimb) {
  Open();
  int climbs = 0;
  // The counter comes in through the void pointer, so the lambda captures nothing.
  auto count = [](void* counter, const std::vector<LeaderboardEntry>&, const LeaderboardEntry&) { ++*static_cast<int*>(counter); };
  board->OnScoreEntered.Subscribe(decltype(board->OnScoreEntered)::Handler::Bound(&climbs, count));
  // 90 is below the lowest built-in score, 100, so the board must not raise OnScoreEntered.
  EnterWithScore(90);
  Step();
  EXPECT_EQ(climbs, 0);
}
