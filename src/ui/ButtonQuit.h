#pragma once
// Ends the program at the end of the frame, as closing the window does (a desktop menu's Quit).
#include "ui/ButtonBase.h"

namespace Zolta {

class ButtonQuit : public ButtonBase {
  ENGINE_COMPONENT(ButtonQuit, "Zolta.ButtonQuit")
 public:
  template <class V>
  void Reflect(V& v) {
    ButtonBase::Reflect(v);
  }

  void ClickMe() override;
};

}  // namespace Zolta
