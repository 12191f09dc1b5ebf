/*
 * Clicks the game's menu, results and scene buttons and checks where each one leads. A test writes
 * scene JSON, launches it, sets the live player data or the score, clicks, and then reads the
 * active scene, the stored record or the state machine. Tests that run a table of cases launch and
 * end a process for each row, so a row starts from its own data.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "flow/GameStateMachine.h"
#include "flow/IntVariable.h"
#include "progress/PlayerDataManager.h"
#include "progress/ProgressFixture.h"

namespace {

using Zolta::GameState;

// The game's registry (Level1, Level2, then MainMenu) over real scenes and a real store.
class ButtonsTest : public Test::ProgressFixture {
 protected:
  // The scenes are empty on purpose: the tests only look at which one is active after a click.
  ButtonsTest() {
    for (const char* scene : {"MainMenu", "Level1", "Level2", "Tutorial"})
      WriteContent(std::string("scenes/") + scene + ".json", std::string(R"({"scene": ")") + scene + R"(", "objects": []})");
    UseBuildList(
        R"({"scenes": ["scenes/MainMenu.json", "scenes/Level1.json", "scenes/Level2.json", "scenes/Tutorial.json"]})");
  }
  // Puts an Engine.Button and the component under test on the same object; component is the JSON
  // text of one component.
  static std::string ButtonObject(const std::string& name, const std::string& component) {
    return R"({"name": ")" + name + R"(", "components": [{"type": "Engine.Button"}, )" + component + "]}";
  }
  // The step after the click lets a requested scene load or state change take effect before the
  // caller looks. A failed assertion here only leaves this helper, and the calling test goes on.
  void Click(const std::string& path) {
    ASSERT_TRUE(FindComponent<Engine::Button>(path)->Click()) << path;
    Step();
  }
  std::string Scene() const { return Engine::SceneManager::ActiveSceneName(); }
  // An unreadable record gives -99, a value that no case expects, so it shows up as a failure.
  int StoredLastCompleted() const {
    std::string error;
    auto record = Zolta::PlayerData::Parse(StoredText("playerdata"), error);
    return record ? record->lastCompletedLevel : -99;
  }
};

TEST_F(ButtonsTest, PlayLoadsTheLevelAfterTheLastCompletedAndStartsOverOnceAllAreDone) {
  struct Case {
    int lastCompleted;
    bool reset;
    const char* scene;
    int after;
  };
  // Levels count from 0 and -1 means none completed: 0 leads to Level2. After 1 or 2 all levels
  // are done, so with the reset the value returns to -1 and Level1 opens. Without it the value
  // stays and MainMenu opens.
  const Case cases[] = {
      {-1, true, "Level1", -1}, {0, true, "Level2", 0},   {1, true, "Level1", -1},
      {2, true, "Level1", -1},  {1, false, "MainMenu", 1}, {2, false, "MainMenu", 2},
  };
  for (const Case& c : cases) {
    Launch("", ButtonObject("Play", R"({"type": "Zolta.ButtonPlay", "registry": "assets/registry.json",
                                        "resetLevelProgressIfCompleted": )" + std::string(c.reset ? "true" : "false") + "}"),
           "MainMenu");
    Live().lastCompletedLevel = c.lastCompleted;
    // An unseen intro would send Play to the tutorial whatever level comes next.
    Live().hasSeenIntro = true;
    // Cleared so that the check for the reset message sees only what this click logs.
    log.Clear();
    Click("/Play");
    EXPECT_EQ(Scene(), c.scene) << c.lastCompleted << " " << c.reset;
    EXPECT_EQ(Live().lastCompletedLevel, c.after);
    EXPECT_EQ(StoredLastCompleted(), c.after);  // saved before the load
    // The message has to appear exactly in the rows where the stored level changes.
    EXPECT_EQ(log.Contains("Reset last completed level to -1"), c.after != c.lastCompleted);
    EndProcess();
  }
}

TEST_F(ButtonsTest, PlayLeadsToTheTutorialUntilTheIntroIsSeenAndHowToPlayAlways) {
  struct Case {
    const char* button;
    bool seen;
    int lastCompleted;
    const char* scene;
  };
  // The second row shows that an unseen intro wins even when all levels are done. How To Play
  // opens the tutorial whether or not the intro was seen.
  const Case cases[] = {
      {"Play", false, -1, "Tutorial"},      {"Play", false, 1, "Tutorial"},      {"Play", true, -1, "Level1"},
      {"How To Play", false, -1, "Tutorial"}, {"How To Play", true, 0, "Tutorial"},
  };
  for (const Case& c : cases) {
    Launch("", ButtonObject("Play", R"({"type": "Zolta.ButtonPlay", "registry": "assets/registry.json"})") + ", " +
                   ButtonObject("How To Play", R"({"type": "Zolta.ButtonHowToPlay", "registry": "assets/registry.json"})"),
           "MainMenu");
    Live().hasSeenIntro = c.seen;
    Live().lastCompletedLevel = c.lastCompleted;
    Click(std::string("/") + c.button);
    EXPECT_EQ(Scene(), c.scene) << c.button << (c.seen ? ", intro seen" : ", intro not seen");
    EndProcess();
  }
}

// Opens a scene whose state machine starts in Results, with the continue button and the
// leaderboard reading the same score asset.
class ResultsButtonTest : public ButtonsTest {
 protected:
  // Results and Leaderboard, with the name entry when nameEntry; the run scored score.
  void Open(bool nameEntry, int score) {
    std::string entry = nameEntry ? R"(, {"name": "Entry", "components": [{"type": "Zolta.GameStateController",
                                       "activeGameState": "LeaderboardNameEntry", "allowedAncestors": ["Results"]}]})"
                                  : "";
    Launch("", R"({"name": "Machine", "components": [{"type": "Zolta.GameStateMachine", "initialGameState": "Results"}],
        "children": [
          {"name": "Results", "components": [{"type": "Zolta.GameStateController", "activeGameState": "Results",
                                              "allowedAncestors": ["None"]}]},
          {"name": "Board", "components": [{"type": "Zolta.GameStateController", "activeGameState": "Leaderboard",
                                            "allowedAncestors": ["Results", "LeaderboardNameEntry"]}]})" + entry + R"(]},
        {"name": "Leaderboard", "components": [{"type": "Zolta.Leaderboard", "score": "assets/progress/score.json"}]},)" +
               ButtonObject("Continue", R"({"type": "Zolta.ButtonResultsScreen", "score": "assets/progress/score.json"})"));
    Step();
    // The score is set through the asset path that the button and the leaderboard name in their
    // JSON, so all three must resolve to one shared variable.
    assets->Assets().Load<Zolta::IntVariable>("assets/progress/score.json")->SetValue(score);
  }
  GameState State() const { return Zolta::GameStateMachine::Instance->GetCurrentState(); }
};

// The built-in top ten ends at 100: 101 qualifies, 100 does not.
TEST_F(ResultsButtonTest, AQualifyingScoreGoesToTheNameEntryWhenTheSceneHasIt) {
  struct Case {
    bool nameEntry;
    int score;
    GameState next;
  };
  // A score of 100 only ties with the last place and goes straight to the board. So does 101 when
  // the scene has no name entry.
  const Case cases[] = {{true, 101, GameState::LeaderboardNameEntry},
                        {true, 100, GameState::Leaderboard},
                        {false, 101, GameState::Leaderboard},
                        {false, 100, GameState::Leaderboard}};
  for (const Case& c : cases) {
    Open(c.nameEntry, c.score);
    Click("/Continue");
    EXPECT_EQ(State(), c.next) << c.nameEntry << " " << c.score;
    // A scene without the name entry is a supported setup, so choosing the board there must not
    // log an error.
    EXPECT_FALSE(log.Contains(Engine::LogLevel::Error, "not found"));
    EndProcess();
  }
}

TEST_F(ButtonsTest, TryAgainLoadsAFreshCopyOfTheOpenSceneAndGoToSceneTheConfiguredOne) {
  // Replaces the empty Level2 from the constructor, so it has to be written before the scene is
  // loaded.
  WriteContent("scenes/Level2.json", R"({"scene": "Level2", "objects": [)" + ButtonObject("Again", R"({"type": "Zolta.ButtonTryAgain"})") +
                                         ", " +
                                         ButtonObject("Menu", R"({"type": "Zolta.ButtonGoToScene",
                                                                  "mainMenuScene": {"sceneName": "MainMenu"}})") +
                                         "]}");
  Engine::SceneManager::LoadScene("Level2");
  Step();
  // The scene name is Level2 before and after the click, so it cannot prove a reload. This
  // reference can: it turns false once its object is destroyed.
  Engine::Ref<Engine::GameObject> first = Find("/Again");
  ASSERT_TRUE(first);
  Click("/Again");
  EXPECT_EQ(Scene(), "Level2");
  EXPECT_FALSE(first);  // the old copy is gone, a new one stands in its place
  ASSERT_TRUE(Find("/Again"));
  Click("/Menu");
  EXPECT_EQ(Scene(), "MainMenu");
}

}  // namespace
