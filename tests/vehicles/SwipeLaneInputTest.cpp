/*
 * Raises the InputReader events by hand and checks how SwipeLaneInput changes its lane and
 * throttle, with no keys or touches involved. The events are static, so each enabled car in the
 * scene hears them, and a test with several cars disables each one before it spawns the next.
 */
#include <gtest/gtest.h>

#include "vehicles/CommandRecorder.h"
#include "vehicles/InputReader.h"
#include "vehicles/SwipeLaneInput.h"
#include "vehicles/VehicleFixture.h"

namespace {

using Zolta::InputReader;
using Zolta::Lane;
using Zolta::SwipeLaneInput;

class SwipeLaneInputTest : public Test::VehicleFixture {
 protected:
  // A car of its own name; scenes built here add to the one already loaded.
  SwipeLaneInput& Spawn(const std::string& name, float throttle) {
    // The name must be new within the test, because the car is looked up by its path and earlier
    // cars stay loaded.
    LoadScene(R"({"scene": "Lanes", "objects": [{"name": ")" + name + R"(", "components": [
      {"type": "Zolta.SwipeLaneInput", "throttle": )" + std::to_string(throttle) + "}]}]}");
    return *FindComponent<SwipeLaneInput>("/" + name);
  }
  ::Test::CommandRecorder recorder;
};

TEST_F(SwipeLaneInputTest, LeftAndRightStepBetweenTheFourLanesSkippingTheCentre) {
  SwipeLaneInput& input = Spawn("Car", 1);
  struct Case {
    Lane from;
    Lane left;
    Lane right;
  };
  for (Case c : {Case{Lane::FarLeft, Lane::FarLeft, Lane::Left}, Case{Lane::Left, Lane::FarLeft, Lane::Right},
                 Case{Lane::None, Lane::Left, Lane::Right}, Case{Lane::Right, Lane::Left, Lane::FarRight},
                 Case{Lane::FarRight, Lane::Right, Lane::FarRight}}) {
    input.SetLane(c.from);
    InputReader::OnMoveLeft.Raise();
    EXPECT_EQ(input.GetLane(), c.left) << Engine::EnumName(c.from);
    // Set again because the first command may have moved the car. Both commands start from the
    // same lane.
    input.SetLane(c.from);
    InputReader::OnMoveRight.Raise();
    EXPECT_EQ(input.GetLane(), c.right) << Engine::EnumName(c.from);
  }
  // Five starting lanes with two commands each.
  EXPECT_EQ(recorder.moves, 10);  // also where the lane could not change
}

TEST_F(SwipeLaneInputTest, ADisabledInputIgnoresCommandsAndDoesNotRecover) {
  SwipeLaneInput& input = Spawn("Car", 1);
  InputReader::OnMoveDown.Raise();
  input.SetEnabled(false);
  InputReader::OnMoveRight.Raise();
  InputReader::OnMoveDown.Raise();
  Advance(1);
  EXPECT_EQ(input.GetLane(), Lane::None);
  // One brake leaves 0.9. A second brake would have given 0.8, and a second of recovery 0.91, so
  // this value rules out both.
  EXPECT_FLOAT_EQ(input.Throttle(), 0.9f);
  EXPECT_EQ(recorder.moves, 0);
}

TEST_F(SwipeLaneInputTest, BrakingStopsAtTheMinimumAndTheThrottleCreepsBack) {
  struct Case {
    float cruising;
    int brakes;
    float braked;
  };
  int n = 0;
  // A brake takes off 0.1 but stops at 0.5: five brakes from 1 just reach it, two more change
  // nothing, and 0.55 loses only 0.05.
  for (Case c : {Case{1, 1, 0.9f}, Case{1, 5, 0.5f}, Case{1, 7, 0.5f}, Case{0.55f, 1, 0.5f}}) {
    SwipeLaneInput& input = Spawn("Braked" + std::to_string(n++), c.cruising);
    for (int i = 0; i < c.brakes; ++i) InputReader::OnMoveDown.Raise();
    EXPECT_NEAR(input.Throttle(), c.braked, 1e-5f) << c.cruising << " " << c.brakes;
    input.SetEnabled(false);  // deaf to the next cars' brakes
  }
  SwipeLaneInput& input = Spawn("Car", 1);
  InputReader::OnMoveDown.Raise();
  InputReader::OnMoveUp.Raise();  // no effect
  Advance(5);
  EXPECT_NEAR(input.Throttle(), 0.95f, 1e-3f);  // 0.01 per second
  // Uncapped, 0.95 + 6 * 0.01 would give 1.01, so this wait is long enough to show the limit at 1.
  Advance(6);
  EXPECT_FLOAT_EQ(input.Throttle(), 1);  // never past the cruising throttle
  EXPECT_FLOAT_EQ(input.TargetThrottle(), 1);
}

}  // namespace
