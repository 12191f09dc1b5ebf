/*
 * Runs every scene of the build list headless inside the test process, one parameterised test per
 * scene, and demands exit code 0 and a log of nothing but Info entries. BuildListScenes reads the
 * names from the content's JSON and marks the levels; the mark decides how long the scene runs and
 * whether the autopilot drives.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "flow/GameHooks.h"
#include "flow/GameState.h"
#include "flow/GameStateMachine.h"
#include "support/EngineFixture.h"
#include "support/Program.h"

namespace {

// A scene of the game's build list; a level is one the registry lists among its levels.
struct BuildListScene {
  std::string name;
  bool level;
};

nlohmann::json ReadContent(const std::string& relative) {
  return nlohmann::json::parse(::Test::ReadFile(std::string(ZOLTA_SOURCE_CONTENT_DIR) + "/" + relative));
}

std::vector<BuildListScene> BuildListScenes() {
  const nlohmann::json registry = ReadContent("assets/registry.json");
  const nlohmann::json buildList = ReadContent("build.json");
  std::vector<std::string> levels;
  for (const auto& level : registry["levels"]) levels.push_back(level["Scene"]["sceneName"]);
  std::vector<BuildListScene> scenes;
  for (const auto& path : buildList["scenes"]) {
    std::string name = ReadContent(path.get<std::string>())["scene"];
    // The match is on the name inside the scene file, not on its path, because the registry refers
    // to levels by scene name.
    scenes.push_back({name, std::find(levels.begin(), levels.end(), name) != levels.end()});
  }
  return scenes;
}

class BuildListScenesTest : public ::testing::TestWithParam<BuildListScene> {
 protected:
  // The console stays quiet during the run; the destructor turns it on again even when an ASSERT
  // leaves the test early.
  BuildListScenesTest() { Engine::Log::SetConsole(false); }
  ~BuildListScenesTest() override { Engine::Log::SetConsole(true); }
};

// A level plays 10 s of game time with the autopilot driving; any other scene runs a few frames.
TEST_P(BuildListScenesTest, RunsHeadlessWithNoErrorOrWarningLine) {
  ::Test::TempDir data;
  Engine::Options options;
  options.headless = true;
  options.scene = GetParam().name;
  options.dataDir = (data.Path() / "data").string();  // made by the game, private
  if (GetParam().level) {
    options.autopilot = true;
    options.seconds = 10;
  } else {
    options.frames = 5;
  }
  // The capture is made before the application and outlives it: the inner block destroys the
  // application before the entries are read, so lines logged at start and at shutdown count too.
  Engine::LogCapture log;
  {
    Engine::Application app(options);
    Zolta::GameHooks::Install(app);
    ASSERT_EQ(app.Run(), 0);
    if (GetParam().level) {
      // The clock may end up to a millisecond short of the ten seconds asked for.
      EXPECT_GE(app.GetRuntime().Clock().time, 10.0 - 1e-3);
      ASSERT_TRUE(Zolta::GameStateMachine::Instance);
      // A level must still be in Gameplay at the end, so a run that slipped into another state
      // fails even with a clean exit.
      EXPECT_EQ(Zolta::GameStateMachine::Instance->GetCurrentState(), Zolta::GameState::Gameplay);
    }
  }
  for (const Engine::LogEntry& entry : log.Entries()) EXPECT_EQ(entry.level, Engine::LogLevel::Info) << entry.text;
}

INSTANTIATE_TEST_SUITE_P(Content, BuildListScenesTest, ::testing::ValuesIn(BuildListScenes()),
                         [](const ::testing::TestParamInfo<BuildListScene>& info) { return info.param.name; });

}  // namespace
