/*
 * Switches the hearts on or off at each health change; until the first one they stay as the scene
 * set them.
 */
#include "ui/hud/HealthBar.h"

#include "vehicles/Health.h"

namespace Zolta {

void HealthBar::Awake() {
  if (Health* watched = health.Get()) watched->OnChangeHealth.Subscribe<&HealthBar::ChangeHealthResponse>(this);
}

void HealthBar::OnDestroy() {
  if (Health* watched = health.Get()) watched->OnChangeHealth.Unsubscribe<&HealthBar::ChangeHealthResponse>(this);
}

void HealthBar::ChangeHealthResponse(int value) {
  // A value of 2 leaves hearts 0 and 1 active. The signed comparison makes a negative value switch
  // all off.
  for (size_t i = 0; i < hearts.size(); ++i)
    if (Engine::GameObject* heart = hearts[i].Get()) heart->SetActive(static_cast<int>(i) < value);
}

}  // namespace Zolta
