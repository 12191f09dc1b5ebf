#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Button.h"
#include "flow/GameStateMachine.h"
#include "ui/UiGameFixture.h"
#include "vehicles/Autopilot.h"

namespace {

using Zolta::GameState;

// A level's start: PreGame with a start button (Gameplay), which stays on screen in Gameplay,
// and the engaged autopilot. The button may be the default, and may be under a cover. The UI
// draws nothing, as in a headless run.
class AutopilotScreensTest : public Test::UiGameFixture {
 protected:
  AutopilotScreensTest() {
    Zolta::Autopilot::Engaged = true;
    ui.SetDrawing(false);
  }
  ~AutopilotScreensTest() override { Zolta::Autopilot::Engaged = false; }

  void Open(bool withMachine, bool isDefault, bool covered) {
    const std::string machine = R"({"name": "Machine", "components": [{"type": "Zolta.GameStateMachine",
        "initialGameState": "PreGame"}], "children": [
      {"name": "Pre Game", "components": [{"type": "Zolta.GameStateController", "activeGameState": "PreGame",
                                           "allowedAncestors": ["None"]}]},
      {"name": "Gameplay", "components": [{"type": "Zolta.GameStateController", "activeGameState": "Gameplay",
                                           "allowedAncestors": ["PreGame"]}]}]}, )";
    LoadCanvas(std::string(R"({"name": "Start", "rect": {"sizeDelta": [400, 200]},
                 "components": [{"type": "Engine.Image"}, {"type": "Engine.Button", "isDefault": )") +
                   (isDefault ? "true" : "false") + R"(}, {"type": "Zolta.ButtonChangeGameState", "gameState": "Gameplay"}]})" +
                   (covered ? R"(, {"name": "Cover", "rect": {"sizeDelta": [600, 400]}, "components": [{"type": "Engine.Image"}]})" : ""),
               (withMachine ? machine : "") + R"({"name": "Pilot", "components": [{"type": "Zolta.Autopilot"}]})");
    FindComponent<Engine::Button>("/Canvas/Start")->OnClick().Subscribe(
        Engine::Delegate<>::Bound(&clicks, [](void* count) { ++*static_cast<int*>(count); }));
  }
  GameState State() const { return Zolta::GameStateMachine::Instance->GetCurrentState(); }
  // Steps until the run starts (at most until limit).
  void GameplayAt(double limit) {
    while (State() != GameState::Gameplay && Now() < limit) Step();
  }

  int clicks = 0;
};

struct StartCase {
  const char* what;
  bool isDefault;
  bool covered;
  int clicks;          // of the start button
  unsigned long startedIn;  // the frame after the scene opened in which the run starts
};

class AutopilotStartTest : public AutopilotScreensTest, public testing::WithParamInterface<StartCase> {};

// The autopilot first sees PreGame in frame 1 and waits its startDelay (0.5 s, 30 frames): a
// tap on a default start button at its place on screen lands in the same frame as a direct
// start of a PreGame without one; one whose default cannot be tapped is started 3 s after.
TEST_P(AutopilotStartTest, StartsTheRunThroughTheStartScreensDefaultButton) {
  const StartCase& c = GetParam();
  Open(true, c.isDefault, c.covered);
  const unsigned long openedIn = runtime->Clock().frameCount;
  Step();
  ASSERT_EQ(State(), GameState::PreGame);
  GameplayAt(Now() + 10);
  EXPECT_EQ(State(), GameState::Gameplay);
  EXPECT_EQ(runtime->Clock().frameCount - openedIn, c.startedIn);
  EXPECT_EQ(clicks, c.clicks);
  EXPECT_EQ(log.Contains("Autopilot: taps \"Start\""), c.clicks > 0);
  EXPECT_EQ(log.Contains(Engine::LogLevel::Warning, "took no tap in 3 s"), c.covered);
}

INSTANTIATE_TEST_SUITE_P(Cases, AutopilotStartTest,
                         testing::Values(StartCase{"Tapped", true, false, 1, 31},
                                         StartCase{"NoDefaultStartedDirectly", false, false, 0, 31},
                                         StartCase{"CoveredDefaultStartedWithoutItInTheEnd", true, true, 0, 211}),
                         [](const testing::TestParamInfo<StartCase>& info) { return std::string(info.param.what); });

// In Gameplay the start button is still shown, the default, and tappable: the autopilot drives.
TEST_F(AutopilotScreensTest, NeverTapsDuringGameplay) {
  Open(true, true, false);
  GameplayAt(Now() + 10);
  ASSERT_EQ(State(), GameState::Gameplay);
  ASSERT_EQ(clicks, 1);
  Advance(3);
  EXPECT_EQ(ui.DefaultButton(), FindComponent<Engine::Button>("/Canvas/Start"));
  EXPECT_EQ(clicks, 1);
}

// A scene without a state machine (a menu) is used the same way, again after each delay while
// its default button stays.
TEST_F(AutopilotScreensTest, TapsAMenusDefaultButtonAfterEachDelay) {
  Open(false, true, false);
  Advance(0.45);
  EXPECT_EQ(clicks, 0);
  Advance(0.1);
  EXPECT_EQ(clicks, 1);
  Advance(0.5);
  EXPECT_EQ(clicks, 2);
}

}  // namespace
