/*
 * Announces the start of a tutorial stage when the player enters the trigger, and logs whatever
 * enters.
 */
#include "story/StartTutorialStage.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "vehicles/Player.h"

namespace Zolta {

void StartTutorialStage::Awake() { collider = GetComponent<Engine::Collider>(); }

void StartTutorialStage::OnTriggerEnter(Engine::Collider& other) {
  const std::string& own = gameObject().Name();
  Engine::Log::Info(other.gameObject().Name() + " enter trigger " + own, this);
  // Other objects leave the collider enabled, so the trigger still waits for the player.
  if (!other.gameObject().GetComponent<Player>()) return;
  Engine::Log::Info("Player enter trigger " + own, this);
  OnStartTutorialStage.Raise(tutorialStage);
  // One announcement per trigger: the collider goes off after the first.
  if (Engine::Collider* ownCollider = collider.Get()) ownCollider->SetEnabled(false);
}

}  // namespace Zolta
