/*
 * Forwards each query to the InputSystem that is current at the moment of the call, and gives a
 * neutral answer when there is none. Nothing is cached between calls, so a change of the current
 * system takes effect at once.
 */
#include "engine/input/Input.h"

#include "engine/input/InputSystem.h"

namespace Engine {
namespace {
// GetTouch returns a reference, so its fallback needs an object that outlives the call.
const Touch NoTouch{};
}  // namespace

size_t Input::TouchCount() {
  InputSystem* input = InputSystem::Current();
  return input ? input->TouchCount() : 0;
}

const Touch& Input::GetTouch(size_t index) {
  InputSystem* input = InputSystem::Current();
  return input ? input->GetTouch(index) : NoTouch;
}

void Input::EnableTouchTracking() {
  if (InputSystem* input = InputSystem::Current()) input->EnableTouchTracking();
}

void Input::DisableTouchTracking() {
  if (InputSystem* input = InputSystem::Current()) input->DisableTouchTracking();
}

bool Input::IsKeyPressed(Key key) {
  InputSystem* input = InputSystem::Current();
  return input && input->GetKeyboard().IsPressed(key);
}

bool Input::IsMouseButtonPressed(MouseButton button) {
  InputSystem* input = InputSystem::Current();
  return input && input->GetMouse().IsPressed(button);
}

Vector2 Input::MousePosition() {
  InputSystem* input = InputSystem::Current();
  return input ? input->GetMouse().Position() : Vector2(0, 0);
}

}  // namespace Engine
