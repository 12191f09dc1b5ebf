#include "ui/hud/DistanceTravelledText.h"

#include "flow/GameManager.h"
#include "vehicles/Player.h"

namespace Zolta {

void DistanceTravelledText::Awake() {
  TextBase::Awake();
  GameManager::OnGameOver.Subscribe<&DistanceTravelledText::GameOverResponse>(this);
}

void DistanceTravelledText::OnDestroy() { GameManager::OnGameOver.Unsubscribe<&DistanceTravelledText::GameOverResponse>(this); }

void DistanceTravelledText::GameOverResponse(GameOverReason) {
  if (Player* player = Player::Instance.Get()) ShowNumber(player->MyTransform().Position().z, Digits, " m");
}

}  // namespace Zolta
