/*
 * Checks the numeric helpers of the Math namespace: damping, stepping, interpolation, clamping and
 * the yaw of a rotation. Scalar helpers mostly run over tables of cases, where a struct holds the
 * arguments and the expected result. The damping tests instead simulate many steps and check a
 * property after each one, as the exact values on the way are of no interest. Results are compared
 * exactly where the helper must return a bound or a target itself, and with a tolerance where
 * rounding is expected.
 */
#include <gtest/gtest.h>

#include "engine/core/Math.h"

namespace {

using Engine::Quaternion;
using Engine::Vector3;
namespace Math = Engine::Math;

// Holds one spring: where it starts, where it should settle, and the time constant and step length
// in the same unit of time.
struct DampCase {
  float from;
  float to;
  float smoothTime;
  float deltaTime;
};

class SmoothDampTest : public ::testing::TestWithParam<DampCase> {};

TEST_P(SmoothDampTest, ConvergesWithoutOvershooting) {
  const DampCase c = GetParam();
  float value = c.from, velocity = 0;
  // The sign lets one pair of checks serve rising and falling springs. From 10 to -4 it is -1: a
  // value of -3 gives (-3 + 4) * -1 = -1 and passes, while -5 gives 1 and counts as overshooting.
  float direction = c.to > c.from ? 1.0f : -1.0f;
  float previous = value;
  // The simulated time grows with the spring. A smoothTime of 0.3 runs for 7 seconds, about 420
  // steps of 1/60.
  for (float t = 0; t < 20 * c.smoothTime + 1; t += c.deltaTime) {
    // The same velocity variable goes into each call, so the speed carries over from step to step.
    // Starting it afresh each time would make a different motion.
    value = Math::SmoothDamp(value, c.to, velocity, c.smoothTime, c.deltaTime);
    ASSERT_LE((value - c.to) * direction, 0.0f) << "overshot at t=" << t;
    ASSERT_GE((value - previous) * direction, 0.0f) << "turned back at t=" << t;
    previous = value;
  }
  EXPECT_NEAR(value, c.to, 1e-3f);
}

// The large steps are where the spring's approximation would overshoot without the clamp.
INSTANTIATE_TEST_SUITE_P(Springs, SmoothDampTest,
                         ::testing::Values(DampCase{0, 10, 0.3f, 1.0f / 60}, DampCase{10, -4, 0.3f, 1.0f / 60},
                                           DampCase{0, 1, 0.05f, 0.5f}, DampCase{5, 0, 0.1f, 0.25f},
                                           DampCase{0, 100, 1.0f, 1.0f / 30}));

TEST(MathTest, SmoothDampOfVectorsConvergesWithoutOvershooting) {
  Vector3 value(0), velocity(0), target(3, -4, 12);
  for (int i = 0; i < 600; ++i) {
    value = Math::SmoothDamp(value, target, velocity, 0.2f, 0.1f);
    // The value starts at the origin, so the target is also the direction of travel, and a
    // positive dot product means that the value lies beyond it. The small bound leaves room for
    // rounding.
    ASSERT_LE(glm::dot(value - target, target), 1e-4f) << "overshot at step " << i;
  }
  EXPECT_LT(glm::length(value - target), 1e-3f);
}

TEST(MathTest, SmoothDampRespectsTheMaximumSpeed) {
  float value = 0, velocity = 0;
  // Sixty steps of 1/60 make one second, so a top speed of 5 allows a distance of 5 out of the
  // 100. The check below adds one percent for rounding.
  for (int i = 0; i < 60; ++i) value = Math::SmoothDamp(value, 100, velocity, 0.1f, 1.0f / 60, 5.0f);
  EXPECT_LE(value, 5.0f * 1.01f);
}

struct MoveCase {
  float current, target, maxDelta, expected;
};

class MoveTowardsTest : public ::testing::TestWithParam<MoveCase> {};

TEST_P(MoveTowardsTest, StepsAtMostMaxDelta) {
  EXPECT_FLOAT_EQ(Math::MoveTowards(GetParam().current, GetParam().target, GetParam().maxDelta), GetParam().expected);
}

// maxDelta is a distance without a sign, so 0 towards -10 steps to -3. A step that would pass the
// target lands on it: 9 towards 10 by 3 gives 10, not 12.
INSTANTIATE_TEST_SUITE_P(Steps, MoveTowardsTest,
                         ::testing::Values(MoveCase{0, 10, 3, 3}, MoveCase{0, -10, 3, -3}, MoveCase{9, 10, 3, 10},
                                           MoveCase{10, 10, 3, 10}, MoveCase{-1, 1, 2, 1}));

TEST(MathTest, MoveTowardsOfVectorsStepsAlongTheLine) {
  // The line is 5 long, so a step of 2.5 goes half way, to (1.5, 2, 0). The step of 6 below is
  // longer than the line and must return the target exactly.
  Vector3 moved = Math::MoveTowards(Vector3(0), Vector3(3, 4, 0), 2.5f);
  EXPECT_NEAR(moved.x, 1.5f, 1e-5f);
  EXPECT_NEAR(moved.y, 2.0f, 1e-5f);
  Vector3 arrived = Math::MoveTowards(Vector3(0), Vector3(3, 4, 0), 6.0f);
  EXPECT_EQ(arrived, Vector3(3, 4, 0));
}

TEST(MathTest, SlerpTurnsAlongTheShortestArcAndClampsT) {
  Quaternion a = Math::Euler(0, 0, 0), b = Math::Euler(0, 90, 0);
  EXPECT_LT(Math::Angle(Math::Slerp(a, b, 0.5f), Math::Euler(0, 45, 0)), 0.01f);
  // The dot product of a and -b is negative. Without flipping one of them the blend would go the
  // long way round and miss 45 degrees.
  EXPECT_LT(Math::Angle(Math::Slerp(a, -b, 0.5f), Math::Euler(0, 45, 0)), 0.01f);  // same rotation as b
  EXPECT_LT(Math::Angle(Math::Slerp(a, b, 2.0f), b), 0.01f);
  EXPECT_LT(Math::Angle(Math::Slerp(a, b, -1.0f), a), 0.01f);
}

// Yaw must match EulerAngles().y bit for bit: play reads either, and runs must not move.
TEST(MathTest, YawIsTheYawOfEulerAnglesExactly) {
  const Quaternion rotations[] = {
      Quaternion(1, 0, 0, 0),        Math::Euler(0, 180, 0),      Math::Euler(0, -90, 0),
      Math::Euler(-30, 180, 0),      Math::Euler(12.5f, 359.99f, 3), Math::Euler(90, 40, 0),  // gimbal lock
      Math::Euler(-90, 200, 10),     Math::Euler(45, 90, 170),    Quaternion(-1, 0, 0, 0),
      Quaternion(0.5f, 0.5f, 0.5f, 0.5f) * 3.0f,  // not normalised
  };
  for (const Quaternion& rotation : rotations) {
    float yaw = Math::Yaw(rotation);
    // Compared without a tolerance, so both functions have to agree in the rounding as well, even
    // at the poles and for a quaternion of length 3.
    EXPECT_EQ(yaw, Math::EulerAngles(rotation).y) << rotation.w << " " << rotation.x << " " << rotation.y << " " << rotation.z;
    EXPECT_TRUE(yaw >= 0.0f && yaw < 360.0f) << yaw;
  }
  EXPECT_NEAR(Math::Yaw(Math::Euler(0, -90, 0)), 270.0f, 1e-3f);
  EXPECT_NEAR(Math::Yaw(Math::Euler(-30, 180, 0)), 180.0f, 1e-3f);
}

struct ClampCase {
  float value, min, max, expected;
};

class ClampTest : public ::testing::TestWithParam<ClampCase> {};

TEST_P(ClampTest, KeepsValuesInsideTheBounds) {
  EXPECT_EQ(Math::Clamp(GetParam().value, GetParam().min, GetParam().max), GetParam().expected);
  // The rows hold whole numbers, so the casts lose nothing and the same table also covers the int
  // form.
  EXPECT_EQ(Math::Clamp(static_cast<int>(GetParam().value), static_cast<int>(GetParam().min),
                        static_cast<int>(GetParam().max)),
            static_cast<int>(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(Bounds, ClampTest,
                         ::testing::Values(ClampCase{5, 0, 10, 5}, ClampCase{-3, 0, 10, 0}, ClampCase{12, 0, 10, 10},
                                           ClampCase{0, 0, 10, 0}, ClampCase{10, 0, 10, 10}, ClampCase{-7, -9, -2, -7}));

TEST(MathTest, Clamp01AndLerp) {
  EXPECT_EQ(Math::Clamp01(1.5f), 1.0f);
  EXPECT_EQ(Math::Clamp01(-0.5f), 0.0f);
  EXPECT_FLOAT_EQ(Math::Lerp(2, 4, 0.25f), 2.5f);
  // The fraction 3 is clamped to 1, so the result stops at the end value instead of going on to 8.
  EXPECT_FLOAT_EQ(Math::Lerp(2, 4, 3.0f), 4.0f);
  EXPECT_FLOAT_EQ(Math::InverseLerp(2, 4, 3.0f), 0.5f);
}

}  // namespace
