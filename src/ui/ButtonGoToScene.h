#pragma once
// Loads a configured scene in place of the open one (despite the field's name, any scene).
#include "flow/ConfigurationRecords.h"
#include "ui/ButtonBase.h"

namespace Zolta {

class ButtonGoToScene : public ButtonBase {
  ENGINE_COMPONENT(ButtonGoToScene, "Zolta.ButtonGoToScene")
 public:
  template <class V>
  void Reflect(V& v) {
    ButtonBase::Reflect(v);
    v("mainMenuScene", mainMenuScene);
  }

  void ClickMe() override;

 private:
  SceneReference mainMenuScene;
};

}  // namespace Zolta
