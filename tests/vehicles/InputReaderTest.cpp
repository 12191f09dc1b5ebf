/*
 * Injects touches and keys and checks which InputReader commands reach a CommandRecorder. Swipes
 * run through a table of screen densities and distances, while keys and a second finger have tests
 * of their own. Frames are stepped between injecting and reading the recorder, so the reader can
 * see the input.
 */
#include <gtest/gtest.h>

#include "vehicles/CommandRecorder.h"
#include "vehicles/InputReader.h"
#include "vehicles/VehicleFixture.h"

namespace {

using Commands = std::vector<std::string>;

// The recorder is a member and so subscribes before SetUp loads the reader, which works because
// the events are static.
class InputReaderTest : public Test::VehicleFixture {
 protected:
  void SetUp() override {
    LoadScene(R"({"scene": "Input", "objects": [{"name": "Input", "components": [{"type": "Zolta.InputReader"}]}]})");
  }
  ::Test::CommandRecorder recorder;
};

struct SwipeCase {
  const char* name;
  float dpi;
  // Pixels from start to end, with y growing upwards. In (20, -200) the vertical part is the
  // longer one, so the command is Down.
  Engine::Vector2 delta;
  Commands expected;
};

class SwipeThresholdTest : public InputReaderTest, public ::testing::WithParamInterface<SwipeCase> {};

TEST_P(SwipeThresholdTest, ASwipeCommandsAlongItsMainAxisOnceItCoversFourTenthsOfAnInch) {
  const SwipeCase& c = GetParam();
  input.SetDpi(c.dpi);
  Engine::Vector2 from(500, 900);
  input.Swipe(from, from + c.delta);
  Step(12);
  EXPECT_EQ(recorder.commands, c.expected);
}

// 0.4 inch is 38.4 px at 96 dpi (also for a screen that reports none) and 168 px at 420 dpi.
INSTANTIATE_TEST_SUITE_P(
    InputSwipes, SwipeThresholdTest,
    ::testing::Values(SwipeCase{"ShortAt96", 96, {38, 0}, {}}, SwipeCase{"LongEnoughAt96", 96, {39, 0}, {"Right"}},
                      SwipeCase{"NoDpiCountsAs96", 0, {-39, 5}, {"Left"}}, SwipeCase{"NoDpiShort", 0, {-38, 5}, {}},
                      SwipeCase{"ShortAt420", 420, {0, 167}, {}}, SwipeCase{"UpAt420", 420, {0, 168}, {"Up"}},
                      SwipeCase{"DownAt420", 420, {20, -200}, {"Down"}},
                      SwipeCase{"ATieIsHorizontal", 96, {-50, 50}, {"Left"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(InputReaderTest, AKeyCommandsOnceWhenPressed) {
  input.InjectKey(Engine::Key::RightArrow, true);
  Step(5);
  input.InjectKey(Engine::Key::RightArrow, false);
  input.InjectKey(Engine::Key::A, true);
  input.InjectKey(Engine::Key::S, true);
  Step();
  EXPECT_EQ(recorder.commands, (Commands{"Right", "Left", "Down"}));
}

TEST_F(InputReaderTest, ASecondFingerIsIgnoredWhileTheFirstStaysDown) {
  input.SetDpi(96);
  input.InjectTouch(1, Engine::TouchPhase::Began, {100, 100});
  Step();
  input.InjectTouch(2, Engine::TouchPhase::Began, {500, 500});
  Step();
  // Finger 2 covers 400 px and finger 1 later 200 px, both far beyond the 38.4 px limit, so the
  // missing Left is due to the finger and not to the distance.
  input.InjectTouch(2, Engine::TouchPhase::Ended, {100, 500});  // a long swipe left, second finger
  Step();
  input.InjectTouch(1, Engine::TouchPhase::Ended, {100, 300});  // up, first finger
  Step(2);
  EXPECT_EQ(recorder.commands, Commands{"Up"});
}

}  // namespace
