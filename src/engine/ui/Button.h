#pragma once
// A clickable UI object. Pointer presses released over the same button, taps, the keyboard
// (see UiFocus) and the input script's "tap" entries click it while it can take input:
// active, enabled, interactable, and every canvas group above it interactable and blocking
// raycasts. The pointer reaches it through a graphic of its own object or of its children.
// isDefault marks the button that Enter or Space presses when no other has the keyboard
// focus; the focused button's own graphic draws blended towards focusColor (by its alpha).
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace Engine {

class Button final : public Behaviour {
  ENGINE_COMPONENT(Button, "Engine.Button")
 public:
  template <class V>
  void Reflect(V& v) {
    Behaviour::Reflect(v);
    v("interactable", interactable);
    v("isDefault", isDefault);
    v("focusColor", focusColor);
  }

  // Listeners hear every click, in subscription order.
  Event<>& OnClick() { return onClick; }
  // Can the button take a click now (see above)?
  bool IsInteractable() const;
  // Raises OnClick when the button can take input; answers whether it did.
  bool Click();

  bool interactable = true;
  bool isDefault = false;
  Color focusColor{1, 1, 1, 0.45f};

 private:
  Event<> onClick;
};

}  // namespace Engine
