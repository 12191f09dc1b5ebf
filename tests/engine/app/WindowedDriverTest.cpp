// A window opened on another thread, while this one does other start-up work, is drawn
// into from this one.
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/app/WindowedDriver.h"
#include "engine/input/InputSystem.h"
#include "engine/render/GlFixture.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/SdlWindow.h"

namespace {

constexpr int Width = ::Test::GlFixture::Width;
constexpr int Height = ::Test::GlFixture::Height;

TEST(WindowedDriverTest, AWindowOpenedAsideIsCurrentAndDrawsOnTheThreadThatTakesIt) {
  std::unique_ptr<Engine::SdlWindow> window;
  try {
    // Waits for the other thread; a failure to open the window is thrown here and skips the test
    // instead of failing it.
    window = Engine::OpenWindowAside(::Test::GlFixture::SmallHiddenWindow()).get();
  } catch (const std::exception& e) {
    GTEST_SKIP() << "no SDL window on this machine: " << e.what();
  }
  // An OpenGL context can be current on one thread at a time, so the opening thread must have let
  // go of it before this one can take it.
  ASSERT_EQ(SDL_GL_GetCurrentContext(), nullptr) << "the context is current on this thread before it is taken";
  Engine::InputSystem input;
  // The driver takes ownership of the window, and constructing it makes the context current here
  // and gives the input system its screen size.
  Engine::WindowedDriver driver(input, std::move(window), false);
  EXPECT_NE(SDL_GL_GetCurrentContext(), nullptr);
  EXPECT_EQ(input.GetScreen().width, Width);
  EXPECT_EQ(input.GetScreen().height, Height);

  Engine::GlRenderer& renderer = driver.GetRenderer();
  renderer.DrawIntoPicture();
  Engine::FrameSetup frame;
  frame.clearColor = Engine::Color(1, 0, 0, 1);
  renderer.BeginFrame(frame);
  renderer.EndFrame();
  Engine::Pixels picture;
  ASSERT_TRUE(renderer.ReadPixels(picture));
  ASSERT_EQ(picture.rgba.size(), static_cast<size_t>(Width) * Height * 4);
  // Four bytes per pixel, row by row: in a 4 by 2 picture the centre is (1 * 4 + 2) * 4 = byte 24.
  // The middle of a single-colour frame is the same whichever row comes first.
  const size_t centre = (static_cast<size_t>(Height / 2) * Width + Width / 2) * 4;
  EXPECT_EQ(picture.rgba[centre], 255);
  EXPECT_EQ(picture.rgba[centre + 1], 0);
  EXPECT_EQ(picture.rgba[centre + 2], 0);
}

}  // namespace
