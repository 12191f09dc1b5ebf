#pragma once
// Sparkles of one pickup type: a ring of particle systems copied from a template at
// creation; each pickup of the type moves the next system of the ring above and ahead of the
// collection point and bursts it. Nothing is created during the run. Directions come from a
// stream of the generator's own, so sparkles never move the run's random draws.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/RandomStream.h"
#include "engine/render/ParticleSystem.h"
#include "flow/Enums.h"

namespace Zolta {

class PickupParticleGenerator : public Engine::Behaviour {
  ENGINE_COMPONENT(PickupParticleGenerator, "Zolta.PickupParticleGenerator")
 public:
  static constexpr Engine::Vector3 Offset{0.0f, 1.0f, 2.0f};
  // The ring's stream is seeded alike in every run: sparkles look the same each time.
  static constexpr uint64_t RandomSeed = 9;

  template <class V>
  void Reflect(V& v) {
    Behaviour::Reflect(v);
    v("pickupType", pickupType);
    v("particleSystemTemplate", particleSystemTemplate);
    v("particleCount", particleCount);
    v("emitCount", emitCount);
  }

  void PickupItemResponse(PickupType type, Engine::Vector3 position);
  // One burst at position, whatever was picked up.
  void PickupCollectResponse(Engine::Vector3 position);

  int Index() const { return index; }
  const std::vector<Engine::Ref<Engine::ParticleSystem>>& ParticleSystems() const { return particleSystems; }

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void MakeRing(Engine::ParticleSystem& original);

  PickupType pickupType = PickupType::None;
  Engine::Ref<Engine::ParticleSystem> particleSystemTemplate;
  int32_t particleCount = 5;
  std::vector<Engine::Ref<Engine::ParticleSystem>> particleSystems;
  int32_t emitCount = 10;
  int32_t index = 0;
  Engine::RandomStream random{RandomSeed};
};

}  // namespace Zolta
