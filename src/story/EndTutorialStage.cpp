/*
 * Announces the end of a tutorial stage when an object with a Player component enters the trigger.
 */
#include "story/EndTutorialStage.h"

#include "engine/core/GameObject.h"
#include "vehicles/Player.h"

namespace Zolta {

void EndTutorialStage::Awake() { collider = GetComponent<Engine::Collider>(); }

void EndTutorialStage::OnTriggerEnter(Engine::Collider& other) {
  if (!other.gameObject().GetComponent<Player>()) return;
  OnEndTutorialStage.Raise(tutorialStage, waitForNextTutorial);
  // Switching off the collider keeps a second crossing from announcing again.
  if (Engine::Collider* own = collider.Get()) own->SetEnabled(false);
}

}  // namespace Zolta
