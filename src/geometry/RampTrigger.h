#pragma once
// A ramp: a trigger volume that throws every vehicle driving into it (the player's and the
// traffic's) into the air at launchAngle, a little faster than it came. Vehicles already in
// flight pass through untouched.
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace Engine {
class Collider;
}

namespace Zolta {

class VehicleMover;

class RampTrigger : public Engine::Behaviour {
  ENGINE_COMPONENT(RampTrigger, "Zolta.RampTrigger")
 public:
  template <class V>
  void Reflect(V& v) {
    Behaviour::Reflect(v);
    v("launchAngle", launchAngle);
    v("speedMultiplier", speedMultiplier);
  }

  // Raised for every jump, just before the vehicle takes off (the effect player plays the jump sound).
  static inline Engine::Event<VehicleMover&> OnJump;

  float launchAngle = 25;  // degrees
  float speedMultiplier = 1.1f;

 protected:
  // The ramp works only as a trigger volume, whatever its collider was made as.
  void Awake() override;
  void OnTriggerEnter(Engine::Collider& other) override;
};

}  // namespace Zolta
