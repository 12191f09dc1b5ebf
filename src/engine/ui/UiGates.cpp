/*
 * Walks from the root down to an object and folds each enabled canvas group into one set of gates.
 */
#include "engine/ui/UiGates.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace Engine {

UiGates UiGates::Below(const GameObject& object) const {
  const CanvasGroup* group = object.GetComponent<CanvasGroup>();
  if (!group || !group->Enabled()) return *this;
  // Alphas multiply (0.5 under 0.5 gives 0.25), while one false flag shuts everything below it.
  return {alpha * Math::Clamp01(group->alpha), interactable && group->interactable, blocksRaycasts && group->blocksRaycasts};
}

UiGates UiGates::Of(const GameObject& object) {
  const Transform* parent = object.transform().Parent();
  UiGates above = parent ? Of(parent->gameObject()) : UiGates{};
  return above.Below(object);
}

}  // namespace Engine
