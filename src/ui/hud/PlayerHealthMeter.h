#pragma once
// The row of hearts that hangs below the player's vehicle on screen: it shows the health in
// half hearts (the heart at the edge throbs on a change), fades in a second after the run
// starts, and while its state is current it eases after the vehicle, shifted toward the side
// of the vehicle's lane.
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "flow/IGameStateSubscriber.h"
#include "ui/hud/HeartContainer.h"

namespace Zolta {

class Health;
class VehicleMover;

class PlayerHealthMeter : public Engine::Behaviour, public IGameStateSubscriber {
  ENGINE_COMPONENT(PlayerHealthMeter, "Zolta.PlayerHealthMeter")
 public:
  static constexpr float FadeDelay = 1.0f;
  static constexpr float FadeSeconds = 1.0f;

  template <class V>
  void Reflect(V& v) {
    Behaviour::Reflect(v);
    v("smoothTime", smoothTime);
    v("yOffset", yOffset);
    v("xOffset", xOffset);
    v("heartContainers", heartContainers);
  }

  void EnterActiveState() override { SetEnabled(true); }
  void ExitActiveState() override { SetEnabled(false); }
  void ResetMe() override;

  // Each container stands for two health points, left to right.
  void UpdateHearts(int currentHealth);

 protected:
  void Awake() override;
  void OnDestroy() override;
  void LateUpdate() override;

 private:
  void PlayerChangeHealthResponse(int currentHealth);
  void PlayerDeathResponse() { UpdateHearts(0); }
  void StartWorldResponse();

  float smoothTime = 1;
  float yOffset = -0.1f;
  float xOffset = 0.075f;
  std::vector<Engine::Ref<HeartContainer>> heartContainers;
  Engine::Ref<Engine::CanvasGroup> canvasGroup;
  Engine::Ref<Engine::RectTransform> rectTransform;
  Engine::Ref<Engine::Transform> playerTransform;
  Engine::Ref<Health> playerHealth;
  Engine::Ref<VehicleMover> vehicleMover;
  Engine::Ref<Engine::Camera> mainCamera;
};

}  // namespace Zolta
