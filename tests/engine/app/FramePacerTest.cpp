#include "engine/app/FramePacer.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

// Wall seconds that ticks of a pacer take, and the game seconds they answered.
struct Ticked {
  double wall;
  double game;
};

Ticked Tick(Engine::FramePacer& pacer, int ticks) {
  const auto start = std::chrono::steady_clock::now();
  double game = 0;
  for (int i = 0; i < ticks; ++i) game += pacer.Tick();
  return {std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), game};
}

TEST(FramePacerTest, PacedFramesLastThePeriodAndUnpacedOnesDoNotWaitButFollowTheRealClock) {
  constexpr double Period = 0.02;
  constexpr int Ticks = 11;
  Engine::FramePacer paced(Period, 0.1, true);
  const Ticked slow = Tick(paced, Ticks);
  EXPECT_GE(slow.wall, (Ticks - 1) * Period * 0.95);
  Engine::FramePacer unpaced(Period, 0.1, false);
  const Ticked fast = Tick(unpaced, Ticks);
  EXPECT_LT(fast.wall, Period) << "ten periods would have been waited for";
  // The first tick answers the period; the others the real time between them.
  EXPECT_NEAR(fast.game, Period + fast.wall, 0.005);
}

}  // namespace
