#pragma once
// A button with no action of its own (the scene wires what it does).
#include "ui/ButtonBase.h"

namespace Zolta {

class ButtonStartWorld : public ButtonBase {
  ENGINE_COMPONENT(ButtonStartWorld, "Zolta.ButtonStartWorld")
 public:
  template <class V>
  void Reflect(V& v) {
    ButtonBase::Reflect(v);
  }
};

}  // namespace Zolta
