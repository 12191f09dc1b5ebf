/*
 * Looks up the keyboard through its parents at click time and passes itself along; without one the
 * click has no effect.
 */
#include "ui/NameEntryKey.h"

#include "engine/core/GameObject.h"
#include "ui/OnScreenKeyboard.h"

namespace Zolta {

void NameEntryKey::ClickMe() {
  if (OnScreenKeyboard* keyboard = GetComponentInParent<OnScreenKeyboard>()) keyboard->Press(*this);
}

}  // namespace Zolta
