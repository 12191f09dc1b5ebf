#pragma once
// The master volume as a percentage ("80%"), kept up to date with every settings change.
#include "ui/hud/TextBase.h"

namespace Zolta {

class VolumeText : public TextBase {
  ENGINE_COMPONENT(VolumeText, "Zolta.VolumeText")
 public:
  template <class V>
  void Reflect(V& v) {
    TextBase::Reflect(v);
  }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void Refresh();
};

}  // namespace Zolta
