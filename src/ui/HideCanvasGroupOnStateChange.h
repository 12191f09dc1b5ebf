#pragma once
// Fades its panel out for good once a configured state is announced.
#include "engine/core/Component.h"
#include "engine/ui/CanvasGroup.h"
#include "flow/GameState.h"

namespace Zolta {

class HideCanvasGroupOnStateChange : public Engine::Behaviour {
  ENGINE_COMPONENT(HideCanvasGroupOnStateChange, "Zolta.HideCanvasGroupOnStateChange")
 public:
  static constexpr float FadeSeconds = 0.4f;

  template <class V>
  void Reflect(V& v) {
    Behaviour::Reflect(v);
    v("gameState", gameState);
  }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void ChangeGameStateResponse(GameState state);

  GameState gameState = GameState::None;
  Engine::Ref<Engine::CanvasGroup> canvasGroup;
};

}  // namespace Zolta
