#pragma once
// The title of the level being played, written once; outside a level the scene's text stays.
#include "ui/hud/TextBase.h"

namespace Zolta {

class LevelTitleText : public TextBase {
  ENGINE_COMPONENT(LevelTitleText, "Zolta.LevelTitleText")
 public:
  template <class V>
  void Reflect(V& v) {
    TextBase::Reflect(v);
  }

 protected:
  void Awake() override;
};

}  // namespace Zolta
