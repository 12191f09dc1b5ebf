#pragma once
// The main menu's "How to play": the tutorial scene once more (the call rings only while the
// intro has not been seen).
#include "flow/Registry.h"
#include "ui/ButtonBase.h"

namespace Zolta {

class ButtonHowToPlay : public ButtonBase {
  ENGINE_COMPONENT(ButtonHowToPlay, "Zolta.ButtonHowToPlay")
 public:
  template <class V>
  void Reflect(V& v) {
    ButtonBase::Reflect(v);
    v("registry", registry);
  }

  void ClickMe() override;

 private:
  Engine::Ref<Registry> registry;
};

}  // namespace Zolta
