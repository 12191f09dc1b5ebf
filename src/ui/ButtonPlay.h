#pragma once
// Starts the next level by the saved progress; a player who has not seen the intro yet gets
// the tutorial scene first. When every level has been completed (and
// resetLevelProgressIfCompleted is set) the progress starts over and the first level loads.
#include "engine/core/Object.h"
#include "flow/Registry.h"
#include "ui/ButtonBase.h"

namespace Zolta {

class ButtonPlay : public ButtonBase {
  ENGINE_COMPONENT(ButtonPlay, "Zolta.ButtonPlay")
 public:
  template <class V>
  void Reflect(V& v) {
    ButtonBase::Reflect(v);
    v("resetLevelProgressIfCompleted", resetLevelProgressIfCompleted);
    v("registry", registry);
  }

  void ClickMe() override;

 private:
  bool IntroStillToSee() const;
  // The last completed level after the save (and the reset, when one is due).
  int SaveAndReadProgress() const;

  bool resetLevelProgressIfCompleted = false;
  Engine::Ref<Registry> registry;
};

}  // namespace Zolta
