#pragma once
// Switches one sound group (music or effects) on or off; the label below it says which and
// how it stands ("Music: on", "Effects: off"), also when another toggle changed it.
#include "engine/audio/AudioGroup.h"
#include "engine/ui/Text.h"
#include "ui/ButtonBase.h"

namespace Zolta {

class ButtonSoundToggle : public ButtonBase {
  ENGINE_COMPONENT(ButtonSoundToggle, "Zolta.ButtonSoundToggle")
 public:
  template <class V>
  void Reflect(V& v) {
    ButtonBase::Reflect(v);
    v("group", group);
  }

  void ClickMe() override;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void Refresh();

  Engine::AudioGroup group = Engine::AudioGroup::Music;
  Engine::Ref<Engine::Text> label;
};

}  // namespace Zolta
