/*
 * Reads keys, mouse and touch state through static functions that take no system argument, and
 * compares them with events injected into the fixture's input system. Injected state is read after
 * a Step. A separate test has a runtime with no input system added, where the same calls must
 * still return neutral answers.
 */
#include "engine/input/Input.h"

#include <gtest/gtest.h>

#include "InputFixture.h"

namespace {

class InputFacade : public Test::InputFixture {};

TEST_F(InputFacade, ReadsTheDevicesOfTheCurrentInputSystem) {
  input.InjectKey(Engine::Key::W, true);
  input.InjectMouseButton(Engine::MouseButton::RightButton, true);
  input.InjectMouseMove({320, 48});
  Step();
  EXPECT_TRUE(Engine::Input::IsKeyPressed(Engine::Key::W));
  EXPECT_FALSE(Engine::Input::IsKeyPressed(Engine::Key::S));
  EXPECT_TRUE(Engine::Input::IsMouseButtonPressed(Engine::MouseButton::RightButton));
  EXPECT_FALSE(Engine::Input::IsMouseButtonPressed(Engine::MouseButton::LeftButton));
  EXPECT_EQ(Engine::Input::MousePosition(), Engine::Vector2(320, 48));
  input.InjectKey(Engine::Key::W, false);
  Step();
  EXPECT_FALSE(Engine::Input::IsKeyPressed(Engine::Key::W));
}

TEST_F(InputFacade, TouchTrackingIsCountedAndValuesOutsideTheEnumerationsReadAsUp) {
  Engine::Input::EnableTouchTracking();
  // Two enables need two disables: after the first disable one request remains and tracking stays
  // on, and the second ends it.
  Engine::Input::EnableTouchTracking();
  Engine::Input::DisableTouchTracking();
  EXPECT_TRUE(input.IsTouchTracking());
  Engine::Input::DisableTouchTracking();
  EXPECT_FALSE(input.IsTouchTracking());
  // Count is used here as a value that names no key, so even an injected press must leave it
  // reading as up.
  input.InjectKey(Engine::Key::Count, true);
  Step();
  EXPECT_FALSE(Engine::Input::IsKeyPressed(Engine::Key::Count));
}

TEST(InputFacadeWithoutSystem, ReportsNothing) {
  Engine::Runtime runtime;
  Engine::Input::EnableTouchTracking();
  EXPECT_EQ(Engine::Input::TouchCount(), 0u);
  // There is no touch at index 0, yet the call returns a value whose phase is Canceled, so callers
  // get no active touch.
  EXPECT_EQ(Engine::Input::GetTouch(0).phase, Engine::TouchPhase::Canceled);
  EXPECT_FALSE(Engine::Input::IsKeyPressed(Engine::Key::A));
}

}  // namespace
