/*
 * Keeps a row of hearts near the player's vehicle on screen. Awake collects the player's parts and
 * the camera and subscribes to the events; the start of the game fades the meter in. Health
 * changes then redraw the hearts, while LateUpdate moves the meter's anchors after the vehicle,
 * independently of the health.
 */
#include "ui/hud/PlayerHealthMeter.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "flow/GameManager.h"
#include "vehicles/Health.h"
#include "vehicles/Player.h"
#include "vehicles/VehicleMover.h"

namespace Zolta {

void PlayerHealthMeter::Awake() {
  canvasGroup = GetComponent<Engine::CanvasGroup>();
  rectTransform = GetComponent<Engine::RectTransform>();
  if (Player* player = Player::Instance.Get()) {
    playerTransform = &player->MyTransform();
    playerHealth = player->GetHealth();
    vehicleMover = player->GetVehicleMover();
  }
  mainCamera = Engine::Camera::Main();
  if (Health* health = playerHealth.Get()) {
    health->OnChangeHealth.Subscribe<&PlayerHealthMeter::PlayerChangeHealthResponse>(this);
    health->OnDie.Subscribe<&PlayerHealthMeter::PlayerDeathResponse>(this);
  }
  GameManager::OnStartGame.Subscribe<&PlayerHealthMeter::StartWorldResponse>(this);
  // Hides the meter until OnStartGame arrives.
  ResetMe();
}

void PlayerHealthMeter::OnDestroy() {
  // The stored reference is used, so the handlers are removed from the same Health they were added
  // to.
  if (Health* health = playerHealth.Get()) {
    health->OnChangeHealth.Unsubscribe<&PlayerHealthMeter::PlayerChangeHealthResponse>(this);
    health->OnDie.Unsubscribe<&PlayerHealthMeter::PlayerDeathResponse>(this);
  }
  GameManager::OnStartGame.Unsubscribe<&PlayerHealthMeter::StartWorldResponse>(this);
}

void PlayerHealthMeter::ResetMe() {
  if (Engine::CanvasGroup* group = canvasGroup.Get()) group->alpha = 0;
  // With no offset of its own, the meter's place is decided by its anchors alone.
  if (Engine::RectTransform* rect = rectTransform.Get()) rect->anchoredPosition = Engine::Vector2(0.0f);
}

// Each heart stands for two points. Health 5 gives full = 2 and a half: hearts 0 and 1 are filled,
// heart 2 is half filled and throbs. Health 4 also gives full = 2, but heart 2 is emptied with a
// throb. With three hearts, health 6 fills them all and none throbs.
void PlayerHealthMeter::UpdateHearts(int currentHealth) {
  int full = currentHealth / 2;
  bool halfHeart = currentHealth > 0 && currentHealth % 2 == 1;
  for (size_t i = 0; i < heartContainers.size(); ++i) {
    HeartContainer* heart = heartContainers[i].Get();
    // An unset entry is skipped but keeps its index, so the hearts after it still stand for the
    // same points.
    if (!heart) continue;
    int index = static_cast<int>(i);
    if (index < full) heart->SetFill(1);
    else if (index > full) heart->SetFill(0);
    else if (halfHeart) heart->Activate(true, true);
    else heart->Deactivate(true);
  }
}

void PlayerHealthMeter::PlayerChangeHealthResponse(int currentHealth) {
  Engine::Log::Format(Engine::LogLevel::Info, this, "Player change health to {}", currentHealth);
  UpdateHearts(currentHealth);
}

void PlayerHealthMeter::StartWorldResponse() {
  if (Engine::CanvasGroup* group = canvasGroup.Get()) Engine::Tweens::Fade(*group, 1, FadeSeconds).SetDelay(FadeDelay);
}

// Runs after the frame's Update calls, so it sees where they have moved the player.
void PlayerHealthMeter::LateUpdate() {
  Engine::Transform* player = playerTransform.Get();
  Engine::Camera* camera = mainCamera.Get();
  Engine::RectTransform* rect = rectTransform.Get();
  if (!player || !camera || !rect) return;
  Engine::Vector3 viewport = camera->WorldToViewportPoint(player->Position());
  VehicleMover* mover = vehicleMover.Get();
  float lane = mover ? static_cast<float>(static_cast<int>(mover->GetLane())) : 0.0f;
  // Viewport coordinates and anchors are both fractions of the screen or parent, so one can be
  // used as the other; the lane's number scales the sideways shift.
  Engine::Vector2 target(viewport.x + xOffset * lane, viewport.y + yOffset);
  // smoothTime acts as a rate: at 5 and a frame of 0.02 s, t is 0.1, a tenth of the remaining way.
  // The upper bound stops a long frame from overshooting the target.
  float t = std::clamp(Engine::Time::DeltaTime() * smoothTime, 0.0f, 1.0f);
  Engine::Vector2 anchor = rect->anchorMin + (target - rect->anchorMin) * t;
  rect->anchorMin = anchor;
  rect->anchorMax = anchor;
}

}  // namespace Zolta
