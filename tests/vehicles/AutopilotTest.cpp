#include <gtest/gtest.h>

#include "vehicles/Autopilot.h"

namespace {

using Zolta::Autopilot;
using Zolta::Lane;

TEST(AutopilotTest, ChoosesTheLaneWithTheMostRoomAndRewardWithinReach) {
  using View = Autopilot::LaneView;
  const View clear{45, 0, 4};
  struct Case {
    const char* what;
    Lane current;
    std::array<View, 4> views;  // FarLeft, Left, Right, FarRight
    Lane expected;
  };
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

}  // namespace
