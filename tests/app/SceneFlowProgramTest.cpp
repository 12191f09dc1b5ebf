/*
 * Plays the whole program headless with scripted taps and checks which game states it passes
 * through. Each test builds a JSON script from Tap entries and hands it to PlayByTaps, which runs
 * the program to its end on a fresh data folder. The FlowRun it returns is gathered from the
 * summary on standard output, the log file and the preference store. States are compared as one
 * ordered list, so an extra, absent or swapped change fails the test.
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

using ::Test::RunProgram;

constexpr const char* StartButton = "/Level Rig/Start Screen/Start Canvas/Start Panel/Play Button";

struct FlowRun {
  nlohmann::json summary;
  std::vector<std::string> states;  // as the log says them, in order
  std::vector<std::string> problems;  // WARN and ERROR lines
  float masterVolume = 0;  // the sound settings the store holds afterwards
  int music = 0;
};

// Plays the build list's first scene with the script's taps as its only input, for a player
// who has seen the intro.
FlowRun PlayByTaps(const std::string& script, const std::string& limit) {
  ::Test::TempDir dir;
  dir.Write("taps.json", script);
  ::Test::StoreIntroSeen(dir.Path() / "data");
  const std::string logFile = (dir.Path() / "run.log").string();
  auto result = RunProgram("--headless " + limit + " --input-script " + (dir.Path() / "taps.json").string() +
                           " --data-dir " + (dir.Path() / "data").string() + " --log-file " + logFile);
  // An ASSERT cannot stand in a function that returns a value, so a bad exit status is recorded
  // and the function goes on. Output that is not JSON then makes parse throw, which also fails the
  // test.
  EXPECT_EQ(result.status, 0) << result.err;
  FlowRun run{nlohmann::json::parse(result.out), {}, {}};
  Engine::Prefs stored(dir.Path() / "data" / "prefs.sqlite3");
  // The fallback of 1 differs from the 0.9 and 0 the settings test expects, so a setting that was
  // never stored cannot pass there.
  run.masterVolume = stored.GetFloat("settings.masterVolume", 1);
  run.music = stored.GetInt("settings.music", 1);
  std::istringstream log(::Test::ReadFile(logFile));
  const std::string change = "INFO Change game state to ";
  for (std::string line; std::getline(log, line);) {
    // Only lines that begin with the prefix count, and what follows it is the state: "INFO Change
    // game state to Pause" gives "Pause".
    if (line.starts_with(change)) run.states.push_back(line.substr(change.size()));
    if (line.starts_with("WARN") || line.starts_with("ERROR")) run.problems.push_back(line);
  }
  return run;
}

std::string Tap(const std::string& on, double delay, const std::string& path) {
  // Neither the state nor the path is escaped, so they must hold no quotes or backslashes. The
  // delay comes out with six decimals, 0.5 as 0.500000, which is still a valid JSON number.
  return R"({"on": ")" + on + R"(", "delay": )" + std::to_string(delay) + R"(, "tap": ")" + path + R"("})";
}

std::string Script(const std::vector<std::string>& entries) {
  std::string script = "[";
  // The script is longer than one character once an entry follows the "[", so the first entry gets
  // no comma and an empty list gives "[]".
  for (const std::string& entry : entries) script.append(script.size() > 1 ? ", " : "").append(entry);
  return script.append("]");
}

TEST(SceneFlowProgramTest, TapsLeadFromTheMainMenuThroughARunItsScreensAndTryAgainToASecondRun) {
  const std::string script = Script({Tap("MainMenu", 0.5, "/Menu Canvas/Menu Panel/Play"),
                                          Tap("PreGame", 1, StartButton),
                                          Tap("GameOver", 1, "/Level Rig/Game Over Screen/Panel/Continue"),
                                          Tap("Results", 1, "/Level Rig/Results Screen/Panel/Continue"),
                                          // The run's score makes the top ten.
                                          Tap("LeaderboardNameEntry", 1, "/Level Rig/Name Entry Screen/Panel/OK"),
                                          Tap("Leaderboard", 1, "/Level Rig/Leaderboard Buttons/Panel/Try Again"),
                                          // The reloaded level's start screen, a second after its PreGame began.
                             Tap("Leaderboard", 3, StartButton)});
  FlowRun run = PlayByTaps(script, "--seconds 60");
  const std::vector<std::string> expected = {"MainMenu", "SetupWorld", "PreGame", "Gameplay", "GameOver", "Results",
                                             "LeaderboardNameEntry", "Leaderboard", "SetupWorld", "PreGame", "Gameplay"};
  EXPECT_EQ(run.states, expected);
  EXPECT_EQ(run.summary["scene"], "Level1");
  EXPECT_EQ(run.summary["state"], "Gameplay");
  // Comparing with an empty list, rather than asking for empty(), makes a failure print the
  // offending log lines.
  EXPECT_EQ(run.problems, std::vector<std::string>{}) << "a tap that pressed nothing says so";
}

TEST(SceneFlowProgramTest, ThePauseButtonPausesTheRunAndResumeGoesBackToIt) {
  const std::string script = Script({Tap("MainMenu", 0.5, "/Menu Canvas/Menu Panel/Play"),
                                          Tap("PreGame", 1, StartButton),
                                          Tap("Gameplay", 1.5, "/Level Rig/HUD/HUD Panel/Pause Button"),
                                          Tap("Pause", 1, "/Level Rig/Pause Screen/Panel/Resume")});
  FlowRun run = PlayByTaps(script, "--seconds 8");
  // Gameplay straight after Pause, with no SetupWorld between them, shows that Resume returns to
  // the same run; loading the level again would log SetupWorld, as Try Again does.
  const std::vector<std::string> expected = {"MainMenu", "SetupWorld", "PreGame", "Gameplay", "Pause", "Gameplay"};
  EXPECT_EQ(run.states, expected);
  EXPECT_EQ(run.problems, std::vector<std::string>{});
}

TEST(SceneFlowProgramTest, QuitInTheMainMenuEndsTheProgramAndTheMenuLeadsToItsPanelsAndBack) {
  const std::string controls = "/Settings Canvas/Panel/Controls/Sound Settings/";
  // The "on" entries wait for a state, the "at" entries for a time in the run. Back is tapped
  // about 1.5 s in, so the menu is there again by 3. The settings taps then fall at about 3.5, 3.7
  // and 4 s, well before Quit at 6.
  const std::string script = Script({Tap("MainMenu", 0.5, "/Menu Canvas/Menu Panel/Leaderboard"),
                                     Tap("Leaderboard", 1, "/Leaderboard Back/Panel/Back"),
                                     R"({"at": 3, "tap": "/Menu Canvas/Menu Panel/Settings"})",
                                     Tap("Settings", 0.5, controls + "Quieter"),
                                     Tap("Settings", 0.7, controls + "Music"),
                                     Tap("Settings", 1, "/Settings Canvas/Panel/Back"),
                                     R"({"at": 6, "tap": "/Menu Canvas/Menu Panel/Quit"})"});
  FlowRun run = PlayByTaps(script, "--seconds 30");
  const std::vector<std::string> expected = {"MainMenu", "Leaderboard", "MainMenu", "Settings", "MainMenu"};
  EXPECT_EQ(run.states, expected);
  EXPECT_EQ(run.summary["scene"], "MainMenu");
  EXPECT_NEAR(run.summary["gameSeconds"].get<double>(), 6.0, 0.05) << "ended by Quit, not by --seconds";
  EXPECT_EQ(run.problems, std::vector<std::string>{});
  EXPECT_FLOAT_EQ(run.masterVolume, 0.9f) << "one step quieter, stored";
  EXPECT_EQ(run.music, 0) << "music switched off, stored";
}

}  // namespace
