/*
 * Checks that InputSystem::Swipe plays a synthetic touch over several frames, from Began at the
 * start point to Ended at the end point.
 */
#include <gtest/gtest.h>

#include <vector>

#include "InputFixture.h"

namespace {

class Swipes : public Test::InputFixture {};

using Engine::TouchPhase;
using Engine::Vector2;

TEST_F(Swipes, SwipeBeginsAtItsStartMovesAlongAndEndsAtItsEnd) {
  input.EnableTouchTracking();
  const Vector2 from{540, 900}, to{900, 960};
  int64_t id = input.Swipe(from, to, 0.1f);
  std::vector<Engine::Touch> seen;
  // The limit of 12 frames ends the loop even if Ended never comes.
  for (int frame = 0; frame < 12 && (seen.empty() || seen.back().phase != TouchPhase::Ended); ++frame) {
    Step();
    ASSERT_EQ(input.TouchCount(), 1u);
    seen.push_back(input.GetTouch(0));
  }
  ASSERT_GE(seen.size(), 3u);
  EXPECT_EQ(seen.front().phase, TouchPhase::Began);
  EXPECT_EQ(seen.front().position, from);
  EXPECT_EQ(seen.back().phase, TouchPhase::Ended);
  EXPECT_EQ(seen.back().position, to);
  EXPECT_EQ(seen.size(), 7u);  // 0.1 s at 60 frames a second, then the end
  // Leaves out the first and last touch. With 360 pixels over 6 frames, x must grow in each frame
  // between them and stay short of the end.
  for (size_t i = 1; i + 1 < seen.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(seen[i].phase, TouchPhase::Moved);
    EXPECT_GT(seen[i].position.x, seen[i - 1].position.x);
    EXPECT_LT(seen[i].position.x, to.x);
  }
  for (const Engine::Touch& touch : seen) {
    EXPECT_EQ(touch.id, id);
    EXPECT_EQ(touch.startPosition, from);
  }
  Step();
  EXPECT_EQ(input.TouchCount(), 0u);
}

// Even with no duration, Began and Ended take a frame each, so code that polls once per frame sees
// both.
TEST_F(Swipes, InstantSwipeStillShowsBeganThenEnded) {
  input.EnableTouchTracking();
  input.Swipe({0, 0}, {400, 0}, 0);
  Step();
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
  Step();
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(input.GetTouch(0).position, Vector2(400, 0));
}

}  // namespace
