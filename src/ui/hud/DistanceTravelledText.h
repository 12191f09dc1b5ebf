#pragma once
// The distance driven, "0000 m", written when the run ends: the player's z along the road.
#include "flow/Enums.h"
#include "ui/hud/TextBase.h"

namespace Zolta {

class DistanceTravelledText : public TextBase {
  ENGINE_COMPONENT(DistanceTravelledText, "Zolta.DistanceTravelledText")
 public:
  static constexpr int Digits = 4;

  template <class V>
  void Reflect(V& v) {
    TextBase::Reflect(v);
  }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void GameOverResponse(GameOverReason reason);
};

}  // namespace Zolta
