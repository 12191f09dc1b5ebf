/*
 * Finds the player's health in Start, shows it and follows its change event; without a player or
 * health the label is not written here.
 */
#include "ui/hud/HealthAmountText.h"

#include "vehicles/Player.h"

namespace Zolta {

void HealthAmountText::Start() {
  Player* player = Player::Instance.Get();
  health = player ? player->GetHealth() : nullptr;
  Health* playerHealth = health.Get();
  if (!playerHealth) return;
  // The event reports changes, so the starting value has to be read directly.
  ShowNumber(playerHealth->CurrentHealth(), 1);
  playerHealth->OnChangeHealth.Subscribe<&HealthAmountText::ChangeHealthResponse>(this);
}

void HealthAmountText::OnDestroy() {
  if (Health* playerHealth = health.Get()) playerHealth->OnChangeHealth.Unsubscribe<&HealthAmountText::ChangeHealthResponse>(this);
}

}  // namespace Zolta
