/*
 * Checks the autopilot's lane choice at two levels. First the choice is called as a plain function
 * on made-up views of the four lanes. Then the engaged autopilot drives the real player prefab
 * towards a delivery spot, and static game events count the deliveries made and the hits taken.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/Transform.h"
#include "vehicles/Autopilot.h"
#include "vehicles/Player.h"
#include "vehicles/VehicleFixture.h"
#include "world/DeliverySpot.h"

namespace {

using Zolta::Autopilot;
using Zolta::Lane;

TEST(AutopilotTest, ChoosesTheLaneWithTheMostRoomAndRewardWithinReach) {
  using View = Autopilot::LaneView;
  // The baseline lane for the cases below, each of which changes only what it is about. A smaller
  // first value stands for danger ahead, a larger second one for a reward, and a smaller third one
  // for a car alongside.
  const View clear{45, 0, 4};
  struct Case {
    const char* what;
    Lane current;
    std::array<View, 4> views;  // FarLeft, Left, Right, FarRight
    Lane expected;
  };
  // The rewards of 40 and 4 mark the two sides of the trade: 40 is worth leaving a clear lane for,
  // while 4 does not pay for two moves. In the blocked case the van stays although its own lane
  // has only 8 of room, because the neighbouring lane it would have to cross is taken.
  const Case cases[] = {
      {"all clear: stay", Lane::Right, {clear, clear, clear, clear}, Lane::Right},
      {"danger ahead: the clear neighbour", Lane::Right, {clear, clear, View{10, 0, 4}, View{20, 0, 4}}, Lane::Left},
      {"a delivery two lanes away is worth the moves", Lane::Right, {clear, View{45, 40, 4}, clear, clear}, Lane::Left},
      {"a coin is not worth two moves", Lane::Right, {View{45, 4, 4}, clear, clear, clear}, Lane::Right},
      {"a car beside blocks the way across", Lane::FarRight,
       {View{45, 40, 4}, clear, View{45, 0, 1}, View{8, 0, 4}}, Lane::FarRight},
      {"no lane means Right", Lane::None, {clear, clear, clear, clear}, Lane::Right},
  };
  Autopilot pilot;
  for (const Case& c : cases) EXPECT_EQ(pilot.ChooseLane(c.current, c.views), c.expected) << c.what;
}

struct DeliveryCase {
  const char* what;
  const char* spot;
  const char* spotAt;
  const char* barrierAt;  // empty for none
  bool delivers;
  float laneX;  // centre of the spot's lane nearest the van's: where it is at the spot when it delivers
};

// The engaged autopilot on the game's player prefab (lane Right, 12 m/s) with one delivery
// spot 60 m ahead, and maybe a barrier just past it.
class AutopilotDeliveryTest : public Test::VehicleFixture, public testing::WithParamInterface<DeliveryCase> {
 protected:
  // The flag is static, so the destructor has to clear it or later tests in the same process would
  // run with the autopilot engaged.
  AutopilotDeliveryTest() { Autopilot::Engaged = true; }
  ~AutopilotDeliveryTest() override { Autopilot::Engaged = false; }
  // These events are static and hold a pointer to this fixture's counters. TearDown must
  // unsubscribe with the same pointer and function pairs, or a later event would write into a
  // destroyed object.
  void SetUp() override {
    Zolta::DeliverySpot::OnMakeDelivery.Subscribe(Engine::Delegate<int>::Bound(&deliveries, &CountDelivery));
    Zolta::Player::OnHurt.Subscribe(Engine::Delegate<>::Bound(&hurts, &CountHurt));
  }
  void TearDown() override {
    Zolta::DeliverySpot::OnMakeDelivery.Unsubscribe(Engine::Delegate<int>::Bound(&deliveries, &CountDelivery));
    Zolta::Player::OnHurt.Unsubscribe(Engine::Delegate<>::Bound(&hurts, &CountHurt));
  }
  static void CountDelivery(void* count, int) { ++*static_cast<int*>(count); }
  static void CountHurt(void* count) { ++*static_cast<int*>(count); }

  int deliveries = 0;
  int hurts = 0;
};

TEST_P(AutopilotDeliveryTest, SteersIntoTheLanesOfTheSpotUnlessDangerStandsJustPastIt) {
  const DeliveryCase& c = GetParam();
  StartRun(Place("player", "Player", "[0.75, 0, 0]") + ", " + Place(std::string("world/") + c.spot, "Spot", c.spotAt) +
           (*c.barrierAt ? ", " + Place("barrier", "Barrier", c.barrierAt) : "") +
           R"(, {"name": "Pilot", "components": [{"type": "Zolta.Autopilot"}]})");
  Engine::Transform& van = Zolta::Player::Instance->MyTransform();
  while (van.Position().z < 60) Step();
  // The position is judged on reaching the spot's z of 60. When no delivery is expected, the van
  // must be away from the spot's lane, not merely fail to deliver.
  EXPECT_EQ(std::fabs(van.Position().x - c.laneX) < 0.05f, c.delivers) << "at x = " << van.Position().x;
  // At 12 m/s another second covers about 12 m, enough to pass the barrier at z = 63, so a
  // collision there would show in hurts.
  Advance(1);
  EXPECT_EQ(deliveries, c.delivers ? 1 : 0);
  EXPECT_EQ(hurts, 0);
}

// The wide spot is centred at -1.5 and covers the lanes at -2.25 and -0.75; coming from 0.75, the
// van should stop at the nearer one, -0.75. The last case repeats the first with a barrier 3 m
// behind the spot in the same lane, so only the danger can explain the skipped delivery.
INSTANTIATE_TEST_SUITE_P(
    Cases, AutopilotDeliveryTest,
    testing::Values(DeliveryCase{"OneLaneThreeLanesOver", "delivery_spot", "[-2.25, 0, 60]", "", true, -2.25f},
                    DeliveryCase{"TwoLanesOnTheLeft", "delivery_spot_wide", "[-1.5, 0, 60]", "", true, -0.75f},
                    DeliveryCase{"ABarrierThreeMetresPastIt", "delivery_spot", "[-2.25, 0, 60]", "[-2.25, 0, 63]", false, -2.25f}),
    [](const testing::TestParamInfo<DeliveryCase>& info) { return std::string(info.param.what); });

}  // namespace
