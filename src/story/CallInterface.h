#pragma once
// The intro phone call: Initialise brings the call panel to the front and rings; the answer
// button raises OnAnswerCall, on which the ringing pauses and the panel fades out (the intro
// cutscene and the music player answer it too).
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "ui/UIScreen.h"

namespace Zolta {

class CallInterface : public Engine::Behaviour {
  ENGINE_COMPONENT(CallInterface, "Zolta.CallInterface")
 public:
  static inline Engine::Event<> OnAnswerCall;

  template <class V>
  void Reflect(V& v) {
    Behaviour::Reflect(v);
    v("answerCallButton", answerCallButton);
  }

  void Initialise();
  void AnswerCall() { OnAnswerCall.Raise(); }
  void AnswerCallResponse();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  Engine::Ref<Engine::Button> answerCallButton;
  Engine::Ref<Engine::AudioSource> audioSource;
  Engine::Ref<Engine::RectTransform> rectTransform;
  Engine::Ref<UIScreen> screen;
};

}  // namespace Zolta
