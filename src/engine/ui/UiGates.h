#pragma once
// What the canvas groups above an object allow, multiplied and combined from the canvas down.
#include "engine/core/Math.h"

namespace Engine {

class GameObject;

struct UiGates {
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;

  // These gates combined with the object's own canvas group (if it has an enabled one).
  UiGates Below(const GameObject& object) const;
  // The gates of every canvas group from the object up to the root, the object's own included.
  static UiGates Of(const GameObject& object);
};

}  // namespace Engine
