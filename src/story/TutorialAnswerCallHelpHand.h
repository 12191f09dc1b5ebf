#pragma once
// The hand that points at the answer button: invisible for the first five seconds of the
// scene, then shown at once. It never takes input, so the tap meant for the button reaches
// it, and it goes when the call panel around it fades out.
#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/ui/CanvasGroup.h"

namespace Zolta {

class TutorialAnswerCallHelpHand : public Engine::Behaviour {
  ENGINE_COMPONENT(TutorialAnswerCallHelpHand, "Zolta.TutorialAnswerCallHelpHand")
 public:
  static constexpr float ShowDelay = 5.0f;

  template <class V>
  void Reflect(V& v) {
    Behaviour::Reflect(v);
  }

 protected:
  void Awake() override;
  void Start() override { StartCoroutine(ShowSequence()); }

 private:
  Engine::Coroutine ShowSequence();

  Engine::Ref<Engine::CanvasGroup> canvasGroup;
};

}  // namespace Zolta
