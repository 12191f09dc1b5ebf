/*
 * Checks that screen metrics set on the InputSystem are what the static Screen facade reports, and
 * that their text form is parsed strictly.
 */
#include "engine/input/Screen.h"

#include <gtest/gtest.h>

#include "InputFixture.h"

namespace {

class ScreenInput : public Test::InputFixture {};

TEST_F(ScreenInput, DpiIsUnknownUntilSetAndZeroMeansUnknown) {
  EXPECT_EQ(Engine::Screen::Dpi(), 0);
  input.SetScreen({1080, 1920, 420});
  EXPECT_EQ(Engine::Screen::Width(), 1080);
  EXPECT_EQ(Engine::Screen::Height(), 1920);
  EXPECT_EQ(Engine::Screen::Dpi(), 420);
  // Changes the density alone; the size set before must survive. A negative value is likewise read
  // back as 0, unknown.
  input.SetDpi(0);
  EXPECT_EQ(Engine::Screen::Dpi(), 0);
  EXPECT_EQ(Engine::Screen::Width(), 1080);
  input.SetDpi(-3);
  EXPECT_EQ(Engine::Screen::Dpi(), 0);
}

// The runtime has no InputSystem added, so the facade must answer 0.
TEST(Screen, FacadeReportsNothingWithoutAnInputSystem) {
  Engine::Runtime runtime;
  EXPECT_EQ(Engine::Screen::Dpi(), 0);
  EXPECT_EQ(Engine::Screen::Width(), 0);
}

TEST(ScreenMetrics, ParsesWidthHeightAndDpi) {
  struct Case {
    const char* text;
    bool ok;
    Engine::ScreenMetrics expected;
  };
  // A density of 0 is accepted, but a width of 0, a wrong separator or trailing text is not.
  const Case cases[] = {
      {"1080x1920@420", true, {1080, 1920, 420}},
      {"720x1280@0", true, {720, 1280, 0}},
      {"720x1280@326.5", true, {720, 1280, 326.5f}},
      {"1080x1920", false, {}},
      {"1080*1920@420", false, {}},
      {"0x1920@420", false, {}},
      {"1080x1920@420dpi", false, {}},
      {"", false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Starts from recognisable values, so a failed parse is seen to leave the output untouched.
    Engine::ScreenMetrics out{1, 2, 3};
    EXPECT_EQ(Engine::ScreenMetrics::Parse(c.text, out), c.ok);
    Engine::ScreenMetrics expected = c.ok ? c.expected : Engine::ScreenMetrics{1, 2, 3};
    EXPECT_EQ(out.width, expected.width);
    EXPECT_EQ(out.height, expected.height);
    EXPECT_EQ(out.dpi, expected.dpi);
  }
}

}  // namespace
