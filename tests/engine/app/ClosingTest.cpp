#include <gtest/gtest.h>

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"
#include "engine/prefs/Prefs.h"
#include "support/EngineFixture.h"

namespace {

// Counts the closing news and, like a game keeping its progress, writes a preference then.
struct Closer {
  int heard = 0;
  void Closing() {
    ++heard;
    Engine::Runtime::Current().FindSystem<Engine::Prefs>()->SetInt("closed.heard", heard);
  }
};

struct ClosingCase {
  const char* name;
  bool quit;  // the game asks to quit before its first frame; else the frame limit ends the run
  int heard;
};

class ClosingTest : public ::testing::TestWithParam<ClosingCase> {
 protected:
  ClosingTest() { Engine::Log::SetConsole(false); }
  ~ClosingTest() override { Engine::Log::SetConsole(true); }
};

// A quit is the player's and is told before the preference store is saved at exit; a run
// ended by its frame limit is a measurement and closes nothing.
TEST_P(ClosingTest, AQuitRaisesClosingBeforeTheStoreIsSavedAndALimitDoesNot) {
  ::Test::TempDir data;
  Engine::Options options;
  options.headless = true;
  options.scene = "UISample";
  options.dataDir = (data.Path() / "data").string();  // made by the game, private
  options.frames = 5;
  Closer closer;
  {
    Engine::Application app(options);
    app.OnStarted([&](Engine::Application& started) {
      started.GetInput().OnClosing().Subscribe<&Closer::Closing>(&closer);
      if (GetParam().quit) started.GetRuntime().Quit();
    });
    ASSERT_EQ(app.Run(), 0);
    EXPECT_EQ(app.GetRuntime().Clock().frameCount, GetParam().quit ? 0u : 5u);
  }
  EXPECT_EQ(closer.heard, GetParam().heard);
  Engine::Prefs stored(data.Path() / "data" / "prefs.sqlite3");
  EXPECT_EQ(stored.GetInt("closed.heard", 0), GetParam().heard);
}

INSTANTIATE_TEST_SUITE_P(Exits, ClosingTest,
                         ::testing::Values(ClosingCase{"Quit", true, 1}, ClosingCase{"FrameLimit", false, 0}),
                         [](const ::testing::TestParamInfo<ClosingCase>& info) { return info.param.name; });

}  // namespace
