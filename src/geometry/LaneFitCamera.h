#pragma once
// Widens the camera's vertical field of view on narrow screens so the whole road (all four
// lanes and a margin) fits across the picture where the target drives; on wide screens the
// configured minimum stands. Runs after the followers, so it sees the camera where it draws.
#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "flow/Registry.h"

namespace Zolta {

class LaneFitCamera : public Engine::Behaviour {
  ENGINE_COMPONENT(LaneFitCamera, "Zolta.LaneFitCamera")
 public:
  template <class V>
  void Reflect(V& v) {
    Behaviour::Reflect(v);
    v("registry", registry);
    v("target", target);
    v("margin", margin);
    v("nearReach", nearReach);
    v("minFieldOfView", minFieldOfView);
  }

  // The smallest vertical field of view (degrees) at which a road of halfWidth around x = 0
  // fits across a picture of aspect (width / height), seen at depth along the camera's view
  // from a camera at cameraX; never below minFieldOfView.
  static float FittingFieldOfView(float halfWidth, float cameraX, float depth, float aspect, float minFieldOfView);
  // Applies the fitting field of view for the camera's current aspect.
  void Fit();

  Engine::Ref<Registry> registry;
  Engine::Ref<Engine::Transform> target;
  float margin = 0.4f;     // beyond the outer lane edges, metres
  float nearReach = 1.0f;  // how far behind the target the road must still fit (its tail)
  float minFieldOfView = 60;

 protected:
  void Awake() override;
  void LateUpdate() override { Fit(); }

 private:
  Engine::Ref<Engine::Camera> camera;
};

}  // namespace Zolta
