/*
 * Steps a single car with a mover and compares its position and pitch with worked numbers for lane
 * changes, driving and launches. Spawn loads a bare scene without the run's managers, the test
 * then sets a lane, multiplier or launch, and PhysicsSteps advances the car. Sideways motion
 * follows a damped spring, forward motion is speed times time, and a launch replaces driving until
 * the car lands.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "vehicles/VehicleFixture.h"
#include "vehicles/VehicleMover.h"

namespace {

using Zolta::Lane;
using Zolta::VehicleMover;

// One car with a mover on the game's registry (lane width 1.5), stepped one physics step
// (0.02 s) per frame.
class VehicleMoverTest : public Test::VehicleFixture {
 protected:
  // The fields are JSON properties without a leading comma. The rotation matters beyond looks, as
  // the yaw decides which way along z the car drives.
  void Spawn(const std::string& fields, const std::string& rotation = "[0, 0, 0]") {
    LoadScene(R"({"scene": "Road", "objects": [{"name": "Car", "rotation": )" + rotation +
              R"(, "components": [{"type": "Zolta.VehicleMover", "registry": "assets/registry.json")" +
              (fields.empty() ? "" : ", " + fields) + "}]}]}");
  }
  void PhysicsSteps(int n) { runtime->StepFrames(n, 0.02f); }
  VehicleMover& Mover() { return *FindComponent<VehicleMover>("/Car"); }
  Engine::Transform& Car() { return Find("/Car")->transform(); }
};

TEST_F(VehicleMoverTest, LaneCentresSitHalfAndOneAndAHalfLaneWidthsOut) {
  struct Case {
    Lane lane;
    float x;
  };
  // None shares the centre of Right, 0.5 x 1.5 = 0.75, so a mover without a lane still has a place
  // on the road.
  for (Case c : {Case{Lane::FarLeft, -2.25f}, Case{Lane::Left, -0.75f}, Case{Lane::None, 0.75f}, Case{Lane::Right, 0.75f},
                 Case{Lane::FarRight, 2.25f}})
    EXPECT_FLOAT_EQ(VehicleMover::LaneCentre(c.lane, 1.5f), c.x) << Engine::EnumName(c.lane);
}

TEST_F(VehicleMoverTest, ALaneChangeGlidesCriticallyDampedAndSettlesWithoutOvershoot) {
  Spawn("");
  Mover().SetLane(Lane::Right);
  // Smoothing time 5 x 0.02 s: the spring's first two steps, as fractions of the way.
  PhysicsSteps(1);
  // A critically damped spring from rest with rate 2 / 0.1 s = 20 advances 0.4 per step. After one
  // step it has covered 1 - 1.4 x e^-0.4, about 0.0616, and after two 1 - 1.8 x e^-0.8, about
  // 0.1912.
  EXPECT_NEAR(Car().Position().x / 0.75f, 0.06156f, 1e-4f);
  PhysicsSteps(1);
  EXPECT_NEAR(Car().Position().x / 0.75f, 0.19122f, 1e-4f);
  float highest = 0;
  for (int i = 0; i < 100; ++i) {
    PhysicsSteps(1);
    highest = std::max(highest, Car().Position().x);
  }
  // No tolerance here: even a tiny overshoot fails. The 100 steps are 2 s, twenty times the
  // smoothing time, so the car has settled as well.
  EXPECT_LE(highest, 0.75f);
  EXPECT_NEAR(Car().Position().x, 0.75f, 1e-4f);
  EXPECT_EQ(Car().Position().y, 0.0f);
}

TEST_F(VehicleMoverTest, TheSameLaneAgainRecomputesNothing) {
  Spawn("");
  Mover().SetLane(Lane::Right);
  EXPECT_FLOAT_EQ(Mover().TargetX(), 0.75f);
  Mover().SetLane(Lane::Right);
  EXPECT_FLOAT_EQ(Mover().TargetX(), 0.75f);
  // A different lane with the same centre, so the target stays. Targets are read without a physics
  // step in between, because SetLane updates them at once.
  Mover().SetLane(Lane::None);
  EXPECT_FLOAT_EQ(Mover().TargetX(), 0.75f);
  Mover().SetLane(Lane::FarLeft);
  EXPECT_FLOAT_EQ(Mover().TargetX(), -2.25f);
}

struct DriveCase {
  const char* name;
  std::string fields;
  const char* rotation;
  float throttleMultiplier;
  // Negative when the car drives towards lower z, which the cases expect for a yaw of 90 as well
  // as 180.
  float perStep;  // z covered in one physics step
};

class VehicleDriveTest : public VehicleMoverTest, public ::testing::WithParamInterface<DriveCase> {};

// A step covers speed x throttle x multiplier x 0.02 s: the hurt car makes 5 x 1 x 0.35 x 0.02 =
// 0.035 m, and 60 x 0.02 = 1.2 m is cut to 1 m.
TEST_P(VehicleDriveTest, AdvancesBySpeedTimesThrottleTimesMultipliersClippedToOneMetre) {
  const DriveCase& c = GetParam();
  Spawn(c.fields, c.rotation);
  Mover().SetThrottleMultiplier(c.throttleMultiplier);
  float z = Car().Position().z;
  PhysicsSteps(1);
  EXPECT_NEAR(Car().Position().z - z, c.perStep, 1e-5f);
  PhysicsSteps(1);
  // Both distances are taken from the same start, so exactly double means that the car has no
  // run-up: the first step is already at full speed.
  EXPECT_NEAR(Car().Position().z - z, 2 * c.perStep, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(
    MoverSteps, VehicleDriveTest,
    ::testing::Values(DriveCase{"Cruising", R"("speed": 5, "throttle": 1)", "[0, 0, 0]", 1, 0.1f},
                      DriveCase{"Hurt", R"("speed": 5, "throttle": 1)", "[0, 0, 0]", 0.35f, 0.035f},
                      DriveCase{"Stopped", R"("speed": 5, "throttle": 0)", "[0, 0, 0]", 1, 0},
                      DriveCase{"ClippedAtOneMetre", R"("speed": 60, "throttle": 1)", "[0, 0, 0]", 1, 1},
                      DriveCase{"Oncoming", R"("speed": 5, "throttle": 1)", "[0, 180, 0]", 1, -0.1f},
                      DriveCase{"AnyOtherYawIsBackwards", R"("speed": 5, "throttle": 1)", "[0, 90, 0]", 1, -0.1f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(VehicleMoverTest, ALaunchFliesABallisticArcPitchingAlongItAndLandsOnce) {
  Spawn(R"("speed": 5, "throttle": 1)");
  int launches = 0;
  int landings = 0;
  auto count = [](void* n) { ++*static_cast<int*>(n); };
  // The delegate keeps the address of the counter, so the counter has to stay in scope for as long
  // as the car may launch or land.
  Mover().OnLaunch.Subscribe(Engine::Delegate<>::Bound(&launches, count));
  Mover().OnLand.Subscribe(Engine::Delegate<>::Bound(&landings, count));
  Mover().Launch(30, 2);
  EXPECT_FLOAT_EQ(Mover().AirborneForwardSpeed(), 10);
  // The forward speed is 5 x 1 x 2 = 10, and the climb is that times the sine of the angle: 10 x
  // sin 30 = 5. The forward part is not reduced by the angle.
  EXPECT_FLOAT_EQ(Mover().AirborneVerticalVelocity(), 5);
  Mover().Launch(60, 3);  // in flight: ignored
  EXPECT_FLOAT_EQ(Mover().AirborneForwardSpeed(), 10);

  float highestPitch = 0;
  float lowestPitch = 0;
  int steps = 0;
  // The step limit ends the loop if the car fails to land; the bounds on steps below then report
  // it.
  while (Mover().IsAirborne() && steps < 100) {
    PhysicsSteps(1);
    ++steps;
    // The height of the unit forward vector is the sine of the pitch, positive with the nose up.
    float noseUp = glm::degrees(std::asin(Car().Forward().y));
    highestPitch = std::max(highestPitch, noseUp);
    lowestPitch = std::min(lowestPitch, noseUp);
    EXPECT_GE(Car().Position().y, 0.0f);
  }
  // About 2 x 5 / 20 = 0.5 s in the air, at 10 m/s forward.
  EXPECT_GE(steps, 24);
  EXPECT_LE(steps, 25);
  EXPECT_NEAR(Car().Position().z, steps * 0.2f, 1e-3f);
  EXPECT_EQ(Car().Position().y, 0.0f);
  EXPECT_GT(highestPitch, 5);
  EXPECT_LT(lowestPitch, -5);
  EXPECT_LE(highestPitch, 45);
  EXPECT_GE(lowestPitch, -45);
  EXPECT_EQ(launches, 1);
  EXPECT_EQ(landings, 1);
  // Pitching up and down in flight must not be taken for a turn: the car still faces up the road.
  EXPECT_EQ(Mover().Direction(), 1);
  // The nose is given one second on the ground to level out.
  PhysicsSteps(50);
  EXPECT_NEAR(glm::degrees(std::asin(Car().Forward().y)), 0, 0.1f);
}

TEST_F(VehicleMoverTest, ALaunchAtRestStillFliesAtATenthOfTheSpeed) {
  Spawn(R"("speed": 5, "throttle": 0)");
  Mover().SetThrottleMultiplier(0.35f);
  Mover().Launch(90, 2);
  // With the throttle at 0 a floor of 0.1 takes its place, while the multiplier still counts: 5 x
  // 0.1 x 0.35 x 2 = 0.35.
  EXPECT_FLOAT_EQ(Mover().AirborneForwardSpeed(), 5 * 0.1f * 0.35f * 2);
  // A reset ends the flight at once, without any step that would let the car land.
  Mover().ResetMe();
  EXPECT_FALSE(Mover().IsAirborne());
}

}  // namespace
