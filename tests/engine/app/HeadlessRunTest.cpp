#include <gtest/gtest.h>

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/render/NullRenderer.h"
#include "support/EngineFixture.h"

namespace {

class HeadlessRunTest : public ::testing::Test {
 protected:
  HeadlessRunTest() { Engine::Log::SetConsole(false); }
  ~HeadlessRunTest() override { Engine::Log::SetConsole(true); }
};

// Nothing is shown and no picture is asked for, so no frame reaches the renderer.
TEST_F(HeadlessRunTest, AHeadlessRunWithoutAPictureWalksNoRenderer) {
  ::Test::TempDir data;
  Engine::Options options;
  options.headless = true;
  options.scene = "UISample";
  options.dataDir = (data.Path() / "data").string();
  options.frames = 4;
  Engine::Application app(options);
  ASSERT_EQ(app.Run(), 0);
  EXPECT_EQ(app.GetRuntime().Clock().frameCount, 4u);
  const auto& renderer = dynamic_cast<const Engine::NullRenderer&>(app.GetRenderer());
  EXPECT_EQ(renderer.FramesFinished(), 0);
}

}  // namespace
