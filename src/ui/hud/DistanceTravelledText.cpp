#include "ui/hud/DistanceTravelledText.h"

#include <cmath>

#include "flow/GameManager.h"
#include "vehicles/Player.h"

namespace Zolta {

void DistanceTravelledText::Awake() {
  TextBase::Awake();
  GameManager::OnGameOver.Subscribe<&DistanceTravelledText::GameOverResponse>(this);
}

void DistanceTravelledText::OnDestroy() { GameManager::OnGameOver.Unsubscribe<&DistanceTravelledText::GameOverResponse>(this); }

void DistanceTravelledText::GameOverResponse(GameOverReason) {
  // Whole metres driven, as the run's distance counter (and the results screen) has them: a
  // rounded 275.6 would read 276 here and 275 a screen later.
  if (Player* player = Player::Instance.Get()) ShowNumber(std::floor(player->MyTransform().Position().z), Digits, " m");
}

}  // namespace Zolta
