/*
 * Keeps the run manager found at creation; without one, the label is left as it is.
 */
#include "ui/hud/TextDeliveryTimer.h"

#include "flow/GameManager.h"

namespace Zolta {

void TextDeliveryTimer::Awake() {
  TextBase::Awake();
  gameManager = GameManager::Instance;
}

void TextDeliveryTimer::Update() {
  if (GameManager* manager = gameManager.Get()) ShowNumber(manager->DeliveryTime(), Digits);
}

}  // namespace Zolta
