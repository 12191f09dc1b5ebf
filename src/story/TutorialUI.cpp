/*
 * Turns the stage events into changes of one canvas group. Awake subscribes to both events and
 * OnDestroy must undo both, or they would keep calling a destroyed object.
 */
#include "story/TutorialUI.h"

#include "engine/core/GameObject.h"

#include "story/EndTutorialStage.h"
#include "story/StartTutorialStage.h"

namespace Zolta {

void TutorialUI::Awake() {
  canvasGroup = GetComponent<Engine::CanvasGroup>();
  StartTutorialStage::OnStartTutorialStage.Subscribe<&TutorialUI::StartTutorialStageResponse>(this);
  EndTutorialStage::OnEndTutorialStage.Subscribe<&TutorialUI::EndTutorialStageResponse>(this);
}

void TutorialUI::OnDestroy() {
  StartTutorialStage::OnStartTutorialStage.Unsubscribe<&TutorialUI::StartTutorialStageResponse>(this);
  EndTutorialStage::OnEndTutorialStage.Unsubscribe<&TutorialUI::EndTutorialStageResponse>(this);
}

void TutorialUI::StartTutorialStageResponse(TutorialStage stage) {
  if (Engine::Text* text = label.Get()) {
    // The loop runs to the end, so the last entry for a stage wins; a stage without an entry
    // leaves the previous text standing.
    for (const TutorialStageText& entry : stageTexts)
      if (entry.Stage == stage) text->text = entry.Text;
  }
  Show();
}

void TutorialUI::EndTutorialStageResponse(TutorialStage, bool waitForNextTutorial) {
  if (!waitForNextTutorial) Hide();
}

void TutorialUI::Show() { SetGroup(1, true); }

void TutorialUI::Hide() { SetGroup(0, false); }

void TutorialUI::SetGroup(float alpha, bool takesInput) {
  Engine::CanvasGroup* group = canvasGroup.Get();
  if (!group) return;
  // Alpha alone would leave an invisible overlay catching taps, so input is switched along with
  // it.
  group->alpha = alpha;
  group->interactable = takesInput;
  group->blocksRaycasts = takesInput;
}

}  // namespace Zolta
