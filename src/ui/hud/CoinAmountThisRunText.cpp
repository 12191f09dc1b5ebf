/*
 * Writes each value the coin counter reports to the label; with no counter set, nothing is
 * subscribed.
 */
#include "ui/hud/CoinAmountThisRunText.h"

namespace Zolta {

void CoinAmountThisRunText::Awake() {
  TextBase::Awake();
  if (coin) coin->OnUpdateValue.Subscribe<&CoinAmountThisRunText::UpdateValueResponse>(this);
}

void CoinAmountThisRunText::OnDestroy() {
  if (coin) coin->OnUpdateValue.Unsubscribe<&CoinAmountThisRunText::UpdateValueResponse>(this);
}

}  // namespace Zolta
