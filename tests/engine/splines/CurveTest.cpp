/*
 * Checks a keyed curve that eases between its keys, holds the end values outside them, and copes
 * with no key or just one.
 */
#include <gtest/gtest.h>

#include "engine/splines/Curve.h"

namespace {

TEST(CurveTest, FlatTangentsEaseThroughTheKeysAndHoldOutsideThem) {
  const Engine::Curve curve{{0, 0.2f}, {0.5f, 1}, {1, 0.4f}};
  struct Case {
    float time;
    float value;
  };
  // Between keys the share is 3t² - 2t³. Time 0.125 is t = 0.25 of the first span, so 0.1875 -
  // 0.03125 = 0.15625 of the rise of 0.8.
  const Case cases[] = {
      {-3, 0.2f}, {0, 0.2f}, {0.125f, 0.2f + 0.8f * 0.15625f}, {0.25f, 0.6f}, {0.5f, 1}, {0.75f, 0.7f}, {1, 0.4f}, {7, 0.4f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.time);
    EXPECT_NEAR(curve.Evaluate(c.time), c.value, 1e-6f);
  }
  EXPECT_EQ(Engine::Curve{}.Evaluate(0.5f), 0);
  const Engine::Curve single{{0.3f, 5}};
  EXPECT_EQ(single.Evaluate(0.9f), 5);
}

}  // namespace
