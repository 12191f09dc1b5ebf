/*
 * Turns the player's first entry into the trigger into a single OnCrossFinishLine event.
 */
#include "world/FinishLine.h"

#include "engine/core/SingleInstance.h"
#include "engine/physics/Collider.h"
#include "flow/GameManager.h"
#include "vehicles/Player.h"

namespace Zolta {

void FinishLine::Awake() {
  if (!Engine::TakeInstance(Instance, *this, Engine::LogLevel::Warning, "Finish line already exists! Destroying self"))
    return;
  sectionObject = GetComponent<SectionObject>();
}

void FinishLine::OnTriggerEnter(Engine::Collider& other) {
  if (!other.gameObject().GetComponent<Player>()) return;
  Engine::Log::Info("Crossed finish line!", this);
  if (crossed) return;
  // Set before raising, so a handler that reads HasBeenCrossed already gets true and a repeated
  // contact raises nothing.
  crossed = true;
  GameManager::OnCrossFinishLine.Raise();
}

}  // namespace Zolta
