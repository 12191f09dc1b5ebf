/*
 * Picks the heart's sprite from the health event and removes the whole object on death or at the
 * finish line. Nothing here activates it again, and it stays subscribed while inactive, until
 * OnDestroy.
 */
#include "ui/hud/HealthHeart.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "flow/GameManager.h"
#include "vehicles/Health.h"

namespace Zolta {

void HealthHeart::Awake() {
  if (Health* watched = health.Get()) watched->OnChangeHealth.Subscribe<&HealthHeart::ChangeHealthResponse>(this);
  GameManager::OnCrossFinishLine.Subscribe<&HealthHeart::CrossFinishLineResponse>(this);
}

void HealthHeart::OnDestroy() {
  if (Health* watched = health.Get()) watched->OnChangeHealth.Unsubscribe<&HealthHeart::ChangeHealthResponse>(this);
  GameManager::OnCrossFinishLine.Unsubscribe<&HealthHeart::CrossFinishLineResponse>(this);
}

void HealthHeart::ChangeHealthResponse(int value) {
  // There is no return here: the empty sprite is still set on the object just switched off.
  if (value <= 0) gameObject().SetActive(false);
  // Too high a value is logged and the current sprite kept.
  if (value > FullHealth) {
    Engine::Log::Format(Engine::LogLevel::Warning, this, "Health is too high! {}", value);
    return;
  }
  if (Engine::Image* image = heartImage.Get()) image->sprite = value == FullHealth ? fullHeartSprite.Get() : emptyHeartSprite.Get();
}

void HealthHeart::CrossFinishLineResponse() { gameObject().SetActive(false); }

}  // namespace Zolta
