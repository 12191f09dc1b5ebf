#pragma once
// Alpha and input gating for an object and everything below it: alphas multiply down the
// tree; a group that is not interactable makes every button below it refuse clicks (its
// graphics still catch the pointer); a group that does not block raycasts lets the pointer
// pass through its graphics to whatever lies below. A disabled group has no effect.
#include "engine/core/Component.h"

namespace Engine {

class CanvasGroup final : public Behaviour {
  ENGINE_COMPONENT(CanvasGroup, "Engine.CanvasGroup")
 public:
  template <class V>
  void Reflect(V& v) {
    Behaviour::Reflect(v);
    v("alpha", alpha);
    v("interactable", interactable);
    v("blocksRaycasts", blocksRaycasts);
  }

  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
};

}  // namespace Engine
