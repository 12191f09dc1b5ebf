#include "ui/ButtonBase.h"

#include "engine/core/GameObject.h"

namespace Zolta {

void ButtonBase::Awake() {
  button = GetComponent<Engine::Button>();
  // The listener lives as long as the object, as the button does.
  if (Engine::Button* b = button.Get()) b->OnClick().Subscribe<&ButtonBase::Clicked>(this);
}

}  // namespace Zolta
