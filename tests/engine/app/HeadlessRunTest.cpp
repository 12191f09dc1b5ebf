/*
 * Runs the whole application for a few frames and checks how much rendering work a run does when
 * nobody will see it. Options decide whether a run is headless and whether it takes a screenshot.
 * The tests then read the frame count, the null renderer's counter and the sprite decode count,
 * the last sampled in every frame by a probe system.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/app/Application.h"
#include "engine/core/FrameSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/render/NullRenderer.h"
#include "engine/ui/Sprite.h"
#include "support/EngineFixture.h"

namespace {

class HeadlessRunTest : public ::testing::Test {
 protected:
  // The console switch is shared by the whole process, so the destructor turns it back on for the
  // tests that follow.
  HeadlessRunTest() { Engine::Log::SetConsole(false); }
  ~HeadlessRunTest() override { Engine::Log::SetConsole(true); }

  Engine::Options SampleRun(int frames) {
    Engine::Options options;
    options.scene = "UISample";
    options.dataDir = (data.Path() / "data").string();
    options.frames = frames;
    return options;
  }

  ::Test::TempDir data;
};

// Sprites decoded by the time of each frame's input pass.
class DecodesPerFrame final : public Engine::FrameSystem {
 public:
  void ProcessInput() override { counts.push_back(Engine::Sprite::DecodeCount()); }
  std::vector<long> counts;
};

// Nothing is shown and no picture is asked for, so no frame reaches the renderer.
TEST_F(HeadlessRunTest, AHeadlessRunWithoutAPictureWalksNoRenderer) {
  Engine::Options options = SampleRun(4);
  options.headless = true;
  Engine::Application app(options);
  ASSERT_EQ(app.Run(), 0);
  EXPECT_EQ(app.GetRuntime().Clock().frameCount, 4u);
  // The cast is to a reference, so a run that picked another renderer throws std::bad_cast here
  // and fails the test.
  const auto& renderer = dynamic_cast<const Engine::NullRenderer&>(app.GetRenderer());
  EXPECT_EQ(renderer.FramesFinished(), 0);
}

TEST_F(HeadlessRunTest, OnlyARunThatDrawsDecodesSpritesAndAllOfThemBeforeItsFirstFrame) {
  struct Case {
    const char* name;
    bool headless;
    bool screenshot;
    bool decodes;
  };
  for (const Case& c : {Case{"headless", true, false, false}, Case{"headless picture", true, true, true},
                        Case{"windowed", false, false, true}}) {
    SCOPED_TRACE(c.name);
    Engine::Options options = SampleRun(3);
    options.headless = c.headless;
    options.windowWidth = 90;
    options.windowHeight = 160;
    if (c.screenshot) options.screenshot = (data.Path() / "shot.png").string();
    // Declared before the application, which is given its address, so the probe is destroyed after
    // it.
    DecodesPerFrame probe;
    // The decode count is static and carries over from earlier cases and tests, so only growth
    // from this point says anything about this run.
    const long before = Engine::Sprite::DecodeCount();
    Engine::Application app(options);
    app.OnStarted([&probe](Engine::Application& started) { started.GetRuntime().AddSystem(&probe); });
    ASSERT_EQ(app.Run(), 0);
    ASSERT_EQ(probe.counts.size(), 3u);
    // The first sample is taken in the first frame's input pass, so growth by then was start-up
    // work. The next check needs the final count to equal that sample: a sprite decoded during
    // frames 1 to 3 would make it larger.
    EXPECT_EQ(probe.counts.front() > before, c.decodes);
    EXPECT_EQ(Engine::Sprite::DecodeCount(), probe.counts.front()) << "decoded after the first frame began";
  }
}

}  // namespace
