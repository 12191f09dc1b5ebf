#pragma once
// Put on a button: every click it takes plays the scene's click sound.
#include "engine/core/Component.h"
#include "engine/ui/Button.h"

namespace Zolta {

class PlayClickSound : public Engine::Behaviour {
  ENGINE_COMPONENT(PlayClickSound, "Zolta.PlayClickSound")
 public:
  template <class V>
  void Reflect(V& v) {
    Behaviour::Reflect(v);
  }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void ClickResponse();

  Engine::Ref<Engine::Button> button;
};

}  // namespace Zolta
