#pragma once
// Marks a one-shot effect object and names its particle system; the system's stop action
// switches the object off when it has finished.
#include "engine/core/Component.h"
#include "engine/render/ParticleSystem.h"

namespace Zolta {

class VFXObject : public Engine::Behaviour {
  ENGINE_COMPONENT(VFXObject, "Zolta.VFXObject")
 public:
  template <class V>
  void Reflect(V& v) {
    Behaviour::Reflect(v);
    v("particleSystem", particleSystem);
  }

  Engine::ParticleSystem* GetParticleSystem() const;

 private:
  Engine::Ref<Engine::ParticleSystem> particleSystem;
};

}  // namespace Zolta
