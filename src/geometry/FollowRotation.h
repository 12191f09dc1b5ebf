#pragma once
// Copies chosen rotation angles (x, y, z Euler degrees) of a source placement onto its own
// object every frame, keeping its own angles on the other axes and its position.
#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace Zolta {

class FollowRotation : public Engine::Behaviour {
  ENGINE_COMPONENT(FollowRotation, "Zolta.FollowRotation")
 public:
  template <class V>
  void Reflect(V& v) {
    Behaviour::Reflect(v);
    v("x", x);
    v("y", y);
    v("z", z);
    v("source", source);
  }

  bool x = false;
  bool y = false;
  bool z = false;
  Engine::Ref<Engine::Transform> source;
  // The angles applied last, in degrees, each in [0, 360).
  Engine::Vector3 rotation{0.0f};

 protected:
  void Update() override;
};

}  // namespace Zolta
