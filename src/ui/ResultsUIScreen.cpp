/*
 * Entering the state sends four pairs of label and counter through one helper, which formats
 * straight into the label's own string.
 */
#include "ui/ResultsUIScreen.h"

#include "ui/NumberFormat.h"

namespace Zolta {

namespace {
void Show(const Engine::Ref<Engine::Text>& label, const Engine::Ref<IntVariable>& counter, int minDigits) {
  Engine::Text* text = label.Get();
  IntVariable* value = counter.Get();
  // An unset label or counter skips only its own pair; the label keeps its text.
  if (text && value) FormatNumber(text->text, value->Value(), minDigits);
}
}  // namespace

void ResultsUIScreen::EnterActiveState() {
  Show(coinsCollectedText, coinsCollected, 3);
  Show(deliveriesMadeText, deliveriesMade, 2);
  Show(distanceTravelledText, distanceTravelled, 1);
  Show(scoreText, score, 6);
}

}  // namespace Zolta
