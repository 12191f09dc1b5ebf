/*
 * Zeroes the label on creation, then rewrites it whenever the score counter raises its update
 * event.
 */
#include "ui/hud/ScoreThisRunText.h"

namespace Zolta {

void ScoreThisRunText::Awake() {
  TextBase::Awake();
  ShowNumber(0, Digits);
  if (score) score->OnUpdateValue.Subscribe<&ScoreThisRunText::UpdateValueResponse>(this);
}

void ScoreThisRunText::OnDestroy() {
  if (score) score->OnUpdateValue.Unsubscribe<&ScoreThisRunText::UpdateValueResponse>(this);
}

}  // namespace Zolta
