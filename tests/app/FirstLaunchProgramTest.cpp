/*
 * Plays the game from its first scene as a separate program and checks the path a new player
 * takes. Play runs it on a data folder, then gathers the exit summary, the state changes, the
 * story lines and the problems from the log, and the player record from the store. The folder
 * belongs to the test, so two launches on the same one act as the first and second launch of one
 * player.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/prefs/Prefs.h"
#include "support/EngineFixture.h"
#include "support/Program.h"

namespace {

// What one finished run left behind, collected by Play from its output, its log file and its
// store.
struct Launch {
  nlohmann::json summary;
  std::vector<std::string> states;   // as the log says them, in order
  std::vector<std::string> story;    // the intro's and the tutorial's own lines, in order
  std::vector<std::string> problems;  // WARN and ERROR lines
  nlohmann::json record;              // the player record stored afterwards
};

// The texts are looked for anywhere in the line, since a level word stands before them; some are
// only beginnings, followed by a trigger's or a scene's name.
bool IsStoryLine(const std::string& line) {
  for (const char* text : {"Start intro cutscene", "Initialise call interface", "Start conversation",
                           "Player enter trigger ", "Crossed finish line!", "Get next scene: "})
    if (line.find(text) != std::string::npos) return true;
  return false;
}

// The program from the build list's first scene on the data folder of dir; script, when
// given, is its input script.
Launch Play(const ::Test::TempDir& dir, const std::string& arguments, const std::string& script = "") {
  const std::string logFile = (dir.Path() / "run.log").string();
  std::string scriptOption;
  if (!script.empty()) {
    dir.Write("input.json", script);
    scriptOption = " --input-script " + (dir.Path() / "input.json").string();
  }
  auto result = ::Test::RunProgram("--headless " + arguments + scriptOption + " --data-dir " +
                                   (dir.Path() / "data").string() + " --log-file " + logFile);
  // Not an ASSERT, which GoogleTest allows only in functions that return void.
  EXPECT_EQ(result.status, 0) << result.err;
  Launch launch{nlohmann::json::parse(result.out), {}, {}, {}, {}};
  std::istringstream log(::Test::ReadFile(logFile));
  const std::string change = "INFO Change game state to ";
  for (std::string line; std::getline(log, line);) {
    // The line "INFO Change game state to MainMenu" gives "MainMenu".
    if (line.starts_with(change)) launch.states.push_back(line.substr(change.size()));
    // Cuts off the first word, the level: "INFO Start conversation" is kept as "Start
    // conversation".
    if (IsStoryLine(line)) launch.story.push_back(line.substr(line.find(' ') + 1));
    if (line.starts_with("WARN") || line.starts_with("ERROR")) launch.problems.push_back(line);
  }
  // Read only once the program has ended, so this is the record it left for the next launch.
  launch.record = nlohmann::json::parse(Engine::Prefs(dir.Path() / "data" / "prefs.sqlite3").GetString("playerdata"));
  return launch;
}

// The second launch depends on the first: both use one folder, and the stored hasSeenIntro is what
// the first leaves behind. The order of the two must stay.
TEST(FirstLaunchProgramTest, TheFirstLaunchRingsChatsAndTeachesOnTheTutorialRoadThenLevelOneAndTheNextGoesStraightThere) {
  ::Test::TempDir dir;
  // The autopilot answers, taps through the conversation and drives, all as taps and commands.
  const Launch first = Play(dir, "--autopilot --seconds 50");
  // SetupWorld, PreGame and Gameplay come twice, once for the tutorial and once for Level1, which
  // the same launch goes on to; the cutscene comes only before the first.
  const std::vector<std::string> firstStates = {"MainMenu", "SetupWorld", "IntroCutscene", "PreGame", "Gameplay",
                                                "SetupWorld", "PreGame", "Gameplay"};
  EXPECT_EQ(first.states, firstStates);
  // Each start trigger logs the entering object's name ("Player"), then that a player entered.
  const std::vector<std::string> story = {"Start intro cutscene",
                                          "Initialise call interface",
                                          "Start conversation",
                                          "Player enter trigger Start Swipe Right",
                                          "Player enter trigger Start Swipe Right",
                                          "Player enter trigger Start Swipe Left",
                                          "Player enter trigger Start Swipe Left",
                                          "Crossed finish line!",
                                          "Get next scene: Level1"};
  EXPECT_EQ(first.story, story);
  EXPECT_EQ(first.summary["scene"], "Level1");
  EXPECT_EQ(first.record["hasSeenIntro"], true);
  EXPECT_EQ(first.problems, std::vector<std::string>{});

  // Stops at the first Gameplay, which must already be the one in Level1, with no cutscene state
  // on the way.
  const Launch second = Play(dir, "--autopilot --exit-on-state Gameplay");
  const std::vector<std::string> secondStates = {"MainMenu", "SetupWorld", "PreGame", "Gameplay"};
  EXPECT_EQ(second.states, secondStates);
  EXPECT_EQ(second.summary["scene"], "Level1");
  EXPECT_EQ(second.story, std::vector<std::string>{"Get next scene: Level1"}) << "no call rings again";
}

// Runs without the autopilot, so nothing moves on unless the script acts. The scripted tap on the
// play button is what takes the tutorial from PreGame to Gameplay.
TEST(FirstLaunchProgramTest, EscapeDuringTheConversationSkipsTheRestAndTheTutorialRunStartsWithATap) {
  ::Test::TempDir dir;
  // The conversation gets one tap at 6 and Escape at 7, so the skip comes while it is under way
  // and not before it.
  const std::string script = R"([
    {"on": "MainMenu", "delay": 0.5, "tap": "/Menu Canvas/Menu Panel/Play"},
    {"on": "IntroCutscene", "delay": 1, "tap": "/Call Canvas/Call Panel/Answer"},
    {"on": "IntroCutscene", "delay": 6, "tap": "/Conversation/Conversation Panel/Backdrop"},
    {"on": "IntroCutscene", "delay": 7, "key": "Escape"},
    {"on": "PreGame", "delay": 1, "tap": "/Level Rig/Start Screen/Start Canvas/Start Panel/Play Button"}])";
  const Launch launch = Play(dir, "--exit-on-state Gameplay", script);
  const std::vector<std::string> states = {"MainMenu", "SetupWorld", "IntroCutscene", "PreGame", "Gameplay"};
  EXPECT_EQ(launch.states, states);
  // The run ends on entering Gameplay, so the scene is still the tutorial.
  EXPECT_EQ(launch.summary["scene"], "Tutorial");
  // Skipping counts as having seen the intro, just as watching it to the end does.
  EXPECT_EQ(launch.record["hasSeenIntro"], true);
  EXPECT_EQ(launch.problems, std::vector<std::string>{});
}

}  // namespace
