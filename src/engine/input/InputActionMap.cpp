/*
 * Owns a group of actions and attaches them to the current InputSystem while enabled.
 */
#include "engine/input/InputActionMap.h"

#include "engine/input/InputSystem.h"

namespace Engine {

InputActionMap::~InputActionMap() { Disable(); }

InputAction& InputActionMap::AddAction(const std::string& actionName) {
  if (InputAction* existing = FindAction(actionName)) return *existing;
  // Held by pointer, so references to actions stay valid as the vector grows.
  actions.push_back(std::make_unique<InputAction>(*this, actionName));
  return *actions.back();
}

InputAction* InputActionMap::FindAction(std::string_view actionName) const {
  for (const auto& action : actions)
    if (action->Name() == actionName) return action.get();
  return nullptr;
}

void InputActionMap::Enable() {
  if (enabled) return;
  enabled = true;
  // Remembered so that Disable detaches from this same system, even if another is current by then.
  system = InputSystem::Current();
  if (system) system->Attach(*this);
}

void InputActionMap::Disable() {
  if (!enabled) return;
  enabled = false;
  if (system) system->Detach(*this);
  system = nullptr;
}

}  // namespace Engine
