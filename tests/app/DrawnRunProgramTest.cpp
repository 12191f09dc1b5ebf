// Runs that draw into a window (SDL's offscreen driver, real GL) against headless ones: what
// the summary line says of the drawing, and the picture a drawn run takes.
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "engine/render/PngImage.h"
#include "support/EngineFixture.h"
#include "support/Program.h"

namespace {

using ::Test::RunProgram;

// Summary fields that appear together: all of them in a run that draws, none in a headless one.
constexpr const char* DrawnFields[] = {"drawnFrames", "fps", "longestFrameMs", "framesOver20Ms",
                                         "drawCalls", "triangles"};

// Runs the same twelve frames paced, unpaced and headless, so the presence of the fields can
// depend only on drawing and not on pacing.
TEST(DrawnRunProgramTest, OnlyARunThatDrawsReportsItsFramesRateAndWhatAFrameDrew) {
  struct Case {
    const char* arguments;
    bool drawn;
  };
  const Case cases[] = {
      {"--window 90x160 --unpaced", true},
      {"--window 90x160", true},
      {"--headless", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments);
    ::Test::TempDir dir;
    auto result = RunProgram(std::string(c.arguments) + " --scene Level1 --autopilot --frames 12 --data-dir " +
                             (dir.Path() / "data").string());
    ASSERT_EQ(result.status, 0) << result.err;
    const auto summary = nlohmann::json::parse(result.out);
    EXPECT_EQ(summary["frames"], 12);
    for (const char* field : DrawnFields) EXPECT_EQ(summary.contains(field), c.drawn) << field;
    // The checks below read the drawn fields, which a headless summary does not have.
    if (!c.drawn) continue;
    EXPECT_EQ(summary["drawnFrames"], 12);
    EXPECT_GT(summary["fps"].get<double>(), 0.0);
    EXPECT_GT(summary["longestFrameMs"].get<double>(), 0.0);
    // Late frames are among those after the first, and there is one if the longest is late.
    const long late = summary["framesOver20Ms"].get<long>();
    // The first frame is not counted as late, so of twelve drawn frames at most eleven can be.
    EXPECT_LE(late, summary["drawnFrames"].get<long>() - 1);
    // Ties the two fields to the same frames and the same limit: a longest frame of 25 ms needs a
    // count of at least 1, one of 18 ms needs a count of 0.
    EXPECT_EQ(late > 0, summary["longestFrameMs"].get<double>() > 20.0);
    EXPECT_GT(summary["drawCalls"].get<int>(), 2);
    // More triangles than draw calls means that a call draws more than one triangle on average.
    EXPECT_GT(summary["triangles"].get<long>(), summary["drawCalls"].get<long>());
  }
}

// Both runs stop after one frame of the same scene, and their pictures must agree byte for byte,
// so drawing through a window may change nothing in the image.
TEST(DrawnRunProgramTest, AWindowedScreenshotIsThePictureAHeadlessRunTakesOfTheSameFrame) {
  ::Test::TempDir dir;
  const std::string common = " --scene Level1 --autopilot --frames 1 --data-dir " + (dir.Path() / "data").string();
  const auto windowShot = dir.Path() / "window.png", headlessShot = dir.Path() / "headless.png";
  auto windowed = RunProgram("--window 90x160 --screenshot " + windowShot.string() + common);
  ASSERT_EQ(windowed.status, 0) << windowed.err;
  // The headless screen repeats the window's 90x160, since pictures of different sizes could not
  // match.
  auto headless = RunProgram("--headless --screen 90x160@96 --screenshot " + headlessShot.string() + common);
  ASSERT_EQ(headless.status, 0) << headless.err;
  Engine::Pixels fromWindow, fromHeadless;
  ASSERT_TRUE(Engine::PngImage::Read(windowShot, fromWindow));
  ASSERT_TRUE(Engine::PngImage::Read(headlessShot, fromHeadless));
  // The size is checked on its own because the pixel bytes alone do not tell the width from the
  // height.
  EXPECT_EQ(fromWindow.width, 90);
  EXPECT_EQ(fromWindow.height, 160);
  EXPECT_TRUE(fromWindow.rgba == fromHeadless.rgba) << "the windowed picture differs from the headless one";
}

}  // namespace
