#pragma once
// The tutorial overlay: hidden from its first frame, shown with the stage's own text when a
// start trigger is crossed, so it says what to do now, and hidden again at an end trigger
// unless that trigger waits for the next stage.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "flow/Enums.h"

namespace Zolta {

struct TutorialStageText {
  TutorialStage Stage = TutorialStage::None;
  std::string Text;

  template <class V>
  void Reflect(V& v) {
    v("Stage", Stage);
    v("Text", Text);
  }
};

class TutorialUI : public Engine::Behaviour {
  ENGINE_COMPONENT(TutorialUI, "Zolta.TutorialUI")
 public:
  template <class V>
  void Reflect(V& v) {
    Behaviour::Reflect(v);
    v("label", label);
    v("stageTexts", stageTexts);
  }

  // At once, without a fade: the overlay answers the trigger in the same frame.
  void Show();
  void Hide();
  void StartTutorialStageResponse(TutorialStage stage);
  void EndTutorialStageResponse(TutorialStage stage, bool waitForNextTutorial);

 protected:
  void Awake() override;
  void Start() override { Hide(); }
  void OnDestroy() override;

 private:
  void SetGroup(float alpha, bool takesInput);

  Engine::Ref<Engine::CanvasGroup> canvasGroup;
  Engine::Ref<Engine::Text> label;
  std::vector<TutorialStageText> stageTexts;
};

}  // namespace Zolta
