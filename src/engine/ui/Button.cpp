/*
 * Decides whether a click counts, from the button's own state and the gates above it, and raises
 * onClick if so.
 */
#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UiGates.h"

namespace Engine {

bool Button::IsInteractable() const {
  if (!interactable || !IsLive()) return false;
  UiGates gates = UiGates::Of(gameObject());
  return gates.interactable && gates.blocksRaycasts;
}

bool Button::Click() {
  if (!IsInteractable()) return false;
  onClick.Raise();
  return true;
}

}  // namespace Engine
