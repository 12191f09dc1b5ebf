#pragma once
// The touch screen's way to skip the intro: the same as the cancel input.
#include "story/IntroCutscene.h"
#include "ui/ButtonBase.h"

namespace Zolta {

class ButtonSkipIntro : public ButtonBase {
  ENGINE_COMPONENT(ButtonSkipIntro, "Zolta.ButtonSkipIntro")
 public:
  template <class V>
  void Reflect(V& v) {
    ButtonBase::Reflect(v);
    v("introCutscene", introCutscene);
  }

  void ClickMe() override {
    if (IntroCutscene* intro = introCutscene.Get()) intro->CancelConversation();
  }

 private:
  Engine::Ref<IntroCutscene> introCutscene;
};

}  // namespace Zolta
