#pragma once
// The tutorial road ends at its finish line: delay seconds after the player crosses it the
// next level loads, as the Next level button would load it.
#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "ui/ButtonPlay.h"

namespace Zolta {

class TutorialFinish : public Engine::Behaviour {
  ENGINE_COMPONENT(TutorialFinish, "Zolta.TutorialFinish")
 public:
  template <class V>
  void Reflect(V& v) {
    Behaviour::Reflect(v);
    v("nextLevelButton", nextLevelButton);
    v("delay", delay);
  }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void CrossFinishLineResponse() { StartCoroutine(LoadSequence()); }
  Engine::Coroutine LoadSequence();

  Engine::Ref<ButtonPlay> nextLevelButton;
  float delay = 3.0f;
};

}  // namespace Zolta
