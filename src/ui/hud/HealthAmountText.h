#pragma once
// The player's health as a plain number, from the first frame on.
#include "engine/core/Object.h"
#include "ui/hud/TextBase.h"

namespace Zolta {

class Health;

class HealthAmountText : public TextBase {
  ENGINE_COMPONENT(HealthAmountText, "Zolta.HealthAmountText")
 public:
  template <class V>
  void Reflect(V& v) {
    TextBase::Reflect(v);
  }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void ChangeHealthResponse(int value) { ShowNumber(value, 1); }

  Engine::Ref<Health> health;
};

}  // namespace Zolta
