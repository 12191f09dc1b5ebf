#pragma once
// The way out of a finished level: hidden and refusing input until the finish line is
// crossed, then it fades in after two seconds and takes input once shown. (The class name's
// spelling is the one content uses.)
#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"
#include "engine/ui/CanvasGroup.h"

namespace Zolta {

class ExitGameplayButtton : public Engine::Behaviour {
  ENGINE_COMPONENT(ExitGameplayButtton, "Zolta.ExitGameplayButtton")
 public:
  static constexpr float ShowDelay = 2.0f;
  static constexpr float FadeSeconds = 1.0f;

  template <class V>
  void Reflect(V& v) {
    Behaviour::Reflect(v);
  }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void CrossFinishLineResponse() { StartCoroutine(ShowSequence()); }
  Engine::Coroutine ShowSequence();
  void Shown();

  Engine::Ref<Engine::CanvasGroup> canvasGroup;
};

}  // namespace Zolta
