/*
 * Picks the score out of the general stat updates and turns it into a fill fraction.
 */
#include "ui/hud/XPBar.h"

#include "progress/StatManager.h"

namespace Zolta {

void XPBar::Start() { StatManager::OnUpdateStats.Subscribe<&XPBar::UpdateStatsResponse>(this); }

void XPBar::OnDestroy() { StatManager::OnUpdateStats.Unsubscribe<&XPBar::UpdateStatsResponse>(this); }

void XPBar::UpdateStatsResponse(StatType type, float value) {
  if (type != StatType::Score) return;
  // A score of 2500 gives 2500 / 10000 = 0.25, a quarter of the bar.
  if (Engine::Image* image = fillImage.Get()) image->SetFillAmount(value / MaxScore);
}

}  // namespace Zolta
