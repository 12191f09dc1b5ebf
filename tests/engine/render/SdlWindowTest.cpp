/*
 * Checks the size chosen for a portrait window on displays of various shapes. The result is a
 * whole number of 9 × 16 steps, as many as fit in 90 percent of both the usable width and height,
 * and at least one.
 */
#include <gtest/gtest.h>

#include "engine/render/SdlWindow.h"

namespace {

using Engine::WindowSize;

struct DisplayCase {
  const char* display;
  int usableWidth;
  int usableHeight;
  WindowSize window;
};

class PortraitWindowTest : public ::testing::TestWithParam<DisplayCase> {};

TEST_P(PortraitWindowTest, IsNineBySixteenWithinNinetyPercentOfTheUsableArea) {
  const DisplayCase& c = GetParam();
  const WindowSize window = Engine::PortraitWindowWithin(c.usableWidth, c.usableHeight);
  EXPECT_EQ(window, c.window);
  // Cross-multiplied to stay in whole numbers, so the ratio and the 90 percent limits are exact.
  EXPECT_EQ(window.width * 16, window.height * 9);
  EXPECT_LE(window.height * 10, c.usableHeight * 9);
  EXPECT_LE(window.width * 10, c.usableWidth * 9);
}

// For 1920 × 1053, 90 percent of the height is 947.7, which holds 59 steps of 16: 531 × 944. For
// 400 × 1900 the width allows 360 / 9 = 40 steps, fewer than the height would.
INSTANTIATE_TEST_SUITE_P(
    Displays, PortraitWindowTest,
    ::testing::Values(DisplayCase{"full HD, no panel", 1920, 1080, {540, 960}},
                      DisplayCase{"full HD under a panel", 1920, 1053, {531, 944}},
                      DisplayCase{"laptop", 1366, 740, {369, 656}},
                      DisplayCase{"4K", 3840, 2112, {1062, 1888}},
                      DisplayCase{"portrait monitor", 1080, 1890, {954, 1696}},
                      DisplayCase{"narrow and tall: the width decides", 400, 1900, {360, 640}}));

TEST(PortraitWindowTest, ADisplaySmallerThanOneStepStillGetsAWindow) {
  EXPECT_EQ(Engine::PortraitWindowWithin(5, 10), (WindowSize{9, 16}));
}

}  // namespace
