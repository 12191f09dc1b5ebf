/*
 * Listens to the statistics event from Awake to OnDestroy and shows the delivery figure.
 */
#include "ui/hud/DeliveryCountText.h"

#include "progress/StatManager.h"

namespace Zolta {

void DeliveryCountText::Awake() {
  TextBase::Awake();
  StatManager::OnUpdateStats.Subscribe<&DeliveryCountText::UpdateStatsResponse>(this);
}

void DeliveryCountText::OnDestroy() { StatManager::OnUpdateStats.Unsubscribe<&DeliveryCountText::UpdateStatsResponse>(this); }

void DeliveryCountText::UpdateStatsResponse(StatType type, float newValue) {
  // The event names the statistic it reports; another one's value must not overwrite the count.
  if (type == StatType::Delivery) ShowNumber(newValue, Digits);
}

}  // namespace Zolta
