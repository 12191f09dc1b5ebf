#pragma once
// Base of the game's buttons: listens to the engine button on its object and runs ClickMe.
#include "engine/core/Component.h"
#include "engine/ui/Button.h"

namespace Zolta {

class ButtonBase : public Engine::Behaviour {
  ENGINE_COMPONENT(ButtonBase, "Zolta.ButtonBase")
 public:
  template <class V>
  void Reflect(V& v) {
    Behaviour::Reflect(v);
  }

  virtual void ClickMe() {}

 protected:
  void Awake() override;

 private:
  void Clicked() { ClickMe(); }
  Engine::Ref<Engine::Button> button;
};

}  // namespace Zolta
