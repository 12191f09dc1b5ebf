#include <gtest/gtest.h>

#include "geometry/RampTrigger.h"
#include "vehicles/Player.h"
#include "vehicles/VehicleFixture.h"
#include "vehicles/VehicleMover.h"

namespace {

using Zolta::RampTrigger;
using Zolta::VehicleMover;

// The game's ramp prefab 10 m ahead of the player's van, which drives at full throttle.
class RampTriggerTest : public Test::VehicleFixture {
 protected:
  void SetUp() override {
    StartRun(Place("player", "Player", "[0.75, 0, 0]") + ", " + Place("world/ramp", "Ramp", "[0.75, 0, 10]"));
    RampTrigger::OnJump.Subscribe(Engine::Delegate<VehicleMover&>::Bound(&jumps, [](void* n, VehicleMover&) {
      ++*static_cast<int*>(n);
    }));
    Mover().OnLaunch.Subscribe(Engine::Delegate<>::Bound(&launches, [](void* n) { ++*static_cast<int*>(n); }));
  }
  void TearDown() override { RampTrigger::OnJump.Clear(); }
  VehicleMover& Mover() { return *FindComponent<VehicleMover>("/Player"); }
  float PlayerZ() { return Find("/Player")->transform().Position().z; }

  int jumps = 0;
  int launches = 0;
};

TEST_F(RampTriggerTest, AVanOnTheGroundIsThrownAtTheRampsAngleAndSpeed) {
  while (PlayerZ() < 9 && !Mover().IsAirborne()) Advance(0.02);
  ASSERT_TRUE(Mover().IsAirborne());
  EXPECT_EQ(jumps, 1);
  EXPECT_EQ(launches, 1);
  EXPECT_NEAR(Mover().AirborneForwardSpeed(), 12 * 1.1f, 1e-4f);  // the van's speed 12 at throttle 1
  EXPECT_LT(PlayerZ(), 10);  // thrown at the foot of the ramp, not past it
  Advance(1);
  EXPECT_FALSE(Mover().IsAirborne());
  EXPECT_EQ(jumps, 1);
}

TEST_F(RampTriggerTest, AVehicleAlreadyInTheAirPassesWithoutASecondLaunchOrJump) {
  // A low flight that starts just short of the ramp (its volume spans z 8.75 to 11.25, up to
  // 0.6 m) and lands beyond it: the van's box sweeps through the volume all the way.
  Find("/Player")->transform().SetPosition({0.75f, 0, 7.6f});
  Mover().Launch(20, 1);
  ASSERT_EQ(launches, 1);
  const float speed = Mover().AirborneForwardSpeed();
  bool throughRamp = false;
  while (Mover().IsAirborne()) {
    Advance(0.02);
    const Engine::Vector3 at = Find("/Player")->transform().Position();
    throughRamp = throughRamp || (at.z + 0.95f > 8.75f && at.z - 0.95f < 11.25f && at.y < 0.6f && at.y > 0);
  }
  Advance(0.5);
  EXPECT_TRUE(throughRamp);
  EXPECT_GT(PlayerZ(), 12.2f);
  EXPECT_EQ(launches, 1);
  EXPECT_EQ(jumps, 0);
  EXPECT_FLOAT_EQ(Mover().AirborneForwardSpeed(), speed);
}

}  // namespace
