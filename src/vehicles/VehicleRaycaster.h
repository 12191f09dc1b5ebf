#pragma once
// The probes of a traffic vehicle, each physics step: a box swept ahead along its path and a
// ray to each side. Only what is ahead changes how it drives; the side rays only record.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

namespace Zolta {

// The latest result of one probe. Direction is the nominal one; casts use the vehicle's axes.
struct Raycast {
  Engine::Vector3 Direction{0.0f};
  Engine::RaycastHit Hit;
};

class VehicleRaycaster : public Engine::Behaviour {
  ENGINE_COMPONENT(VehicleRaycaster, "Zolta.VehicleRaycaster")
 public:
  // Probes start this far above the vehicle's origin, along its up direction.
  static constexpr float OriginHeight = 0.5f;

  template <class V>
  void Reflect(V& v) {
    Behaviour::Reflect(v);
    v("layerMask", layers);
    v("extents", extents);
    v("forwardLength", forwardLength);
    v("sideLength", sideLength);
  }

  // Copies of the latest hit records; an empty record (no collider) when nothing was hit.
  Engine::RaycastHit Forward() const { return forwardRay.Hit; }
  Engine::RaycastHit Left() const { return leftRay.Hit; }
  Engine::RaycastHit Right() const { return rightRay.Hit; }
  // The colliders of the latest hits; null when nothing was hit or the collider is gone.
  Engine::Collider* ForwardCollider() const { return forwardCollider.Get(); }
  Engine::Collider* LeftCollider() const { return leftCollider.Get(); }
  Engine::Collider* RightCollider() const { return rightCollider.Get(); }
  int LayerMaskBits() const { return layerMask; }

 protected:
  void Awake() override;
  void FixedUpdate() override;

 private:
  // Records the outcome of one probe.
  static void Store(bool hit, const Engine::RaycastHit& found, Raycast& ray, Engine::Ref<Engine::Collider>& collider);

  std::vector<std::string> layers;  // names of the layers the probes see
  int layerMask = 0;
  Engine::Vector3 extents{1.0f, 0.5f, 0.5f};
  float forwardLength = 15;
  float sideLength = 6;
  Engine::Vector3 origin{0.0f};
  Raycast forwardRay{{0, 0, 1}, {}};
  Raycast leftRay{{-1, 0, 0}, {}};
  Raycast rightRay{{1, 0, 0}, {}};
  Engine::Ref<Engine::Collider> forwardCollider;
  Engine::Ref<Engine::Collider> rightCollider;
  Engine::Ref<Engine::Collider> leftCollider;
};

}  // namespace Zolta
