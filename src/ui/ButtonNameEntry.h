#pragma once
// OK or Cancel of the name entry above it.
#include "ui/ButtonBase.h"

namespace Zolta {

class ButtonNameEntry : public ButtonBase {
  ENGINE_COMPONENT(ButtonNameEntry, "Zolta.ButtonNameEntry")
 public:
  template <class V>
  void Reflect(V& v) {
    ButtonBase::Reflect(v);
    v("cancel", cancel);
  }

  void ClickMe() override;

 private:
  bool cancel = false;  // submit under the default name instead of the typed one
};

}  // namespace Zolta
