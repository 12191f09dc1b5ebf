#pragma once
// A - or + button of the master volume: each click moves it by step (clamped to 0..1).
#include "ui/ButtonBase.h"

namespace Zolta {

class ButtonVolumeStep : public ButtonBase {
  ENGINE_COMPONENT(ButtonVolumeStep, "Zolta.ButtonVolumeStep")
 public:
  template <class V>
  void Reflect(V& v) {
    ButtonBase::Reflect(v);
    v("step", step);
  }

  void ClickMe() override;

 private:
  float step = 0.1f;
};

}  // namespace Zolta
