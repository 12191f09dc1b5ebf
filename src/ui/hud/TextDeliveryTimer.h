#pragma once
// The delivery timer in whole seconds, "00", read from the run manager every frame.
#include "engine/core/Object.h"
#include "ui/hud/TextBase.h"

namespace Zolta {

class GameManager;

class TextDeliveryTimer : public TextBase {
  ENGINE_COMPONENT(TextDeliveryTimer, "Zolta.TextDeliveryTimer")
 public:
  static constexpr int Digits = 2;

  template <class V>
  void Reflect(V& v) {
    TextBase::Reflect(v);
  }

 protected:
  void Awake() override;
  void Update() override;

 private:
  Engine::Ref<GameManager> gameManager;
};

}  // namespace Zolta
