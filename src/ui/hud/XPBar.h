#pragma once
// A bar that fills with the run's score: full at MaxScore.
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "flow/Enums.h"

namespace Zolta {

class XPBar : public Engine::Behaviour {
  ENGINE_COMPONENT(XPBar, "Zolta.XPBar")
 public:
  static constexpr float MaxScore = 10000;

  template <class V>
  void Reflect(V& v) {
    Behaviour::Reflect(v);
    v("fillImage", fillImage);
  }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void UpdateStatsResponse(StatType type, float value);

  Engine::Ref<Engine::Image> fillImage;
};

}  // namespace Zolta
