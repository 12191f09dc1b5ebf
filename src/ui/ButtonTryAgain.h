#pragma once
// Loads the open scene again by its build index: a fresh copy of the level, so a new run.
#include "ui/ButtonBase.h"

namespace Zolta {

class ButtonTryAgain : public ButtonBase {
  ENGINE_COMPONENT(ButtonTryAgain, "Zolta.ButtonTryAgain")
 public:
  template <class V>
  void Reflect(V& v) {
    ButtonBase::Reflect(v);
  }

  void ClickMe() override;
};

}  // namespace Zolta
