#pragma once
// The deliveries of the run, "00", from the run's statistics.
#include "flow/Enums.h"
#include "ui/hud/TextBase.h"

namespace Zolta {

class DeliveryCountText : public TextBase {
  ENGINE_COMPONENT(DeliveryCountText, "Zolta.DeliveryCountText")
 public:
  static constexpr int Digits = 2;

  template <class V>
  void Reflect(V& v) {
    TextBase::Reflect(v);
  }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void UpdateStatsResponse(StatType type, float newValue);
};

}  // namespace Zolta
