#pragma once
// The screen of the intro conversation panel; the conversation player finds it as the
// UIScreen on its own object.
#include "ui/UIScreen.h"

namespace Zolta {

class IntroCutsceneUIScreen : public UIScreen {
  ENGINE_COMPONENT(IntroCutsceneUIScreen, "Zolta.IntroCutsceneUIScreen")
 public:
  template <class V>
  void Reflect(V& v) {
    UIScreen::Reflect(v);
  }
};

}  // namespace Zolta
