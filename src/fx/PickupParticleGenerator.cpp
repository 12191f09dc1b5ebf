/*
 * Bursts particles where a pickup of one type is collected. Awake copies the template into a ring
 * and destroys it, and each matching pickup event then takes the next system in turn. All the
 * copies share the generator's random stream, so OnDestroy has to detach them from it.
 */
#include "fx/PickupParticleGenerator.h"

#include <fmt/format.h>

#include "engine/content/Instantiate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "pickups/Pickup.h"

namespace Zolta {

void PickupParticleGenerator::Awake() {
  if (Engine::ParticleSystem* original = particleSystemTemplate.Get()) {
    MakeRing(*original);
    Engine::Destroy(&original->gameObject());
  } else {
    Engine::Log::Warning("PickupParticleGenerator: no particle system template; no sparkles", this);
  }
  index = 0;
  Pickup::OnPickupItem.Subscribe<&PickupParticleGenerator::PickupItemResponse>(this);
}

void PickupParticleGenerator::MakeRing(Engine::ParticleSystem& original) {
  // The template needs the stream too, since Start still emits from it.
  original.SetRandomStream(&random);
  // A negative particleCount would turn into a huge size_t and make reserve throw; as 0 it gives
  // an empty ring.
  particleSystems.reserve(static_cast<size_t>(std::max(0, particleCount)));
  for (int i = 0; i < particleCount; ++i) {
    Engine::ParticleSystem* copy = Engine::Instantiate(original);
    copy->gameObject().SetName(fmt::format("{} Pickup Particles {}", Engine::EnumName(pickupType), i));
    copy->SetRandomStream(&random);
    particleSystems.emplace_back(copy);
  }
}

void PickupParticleGenerator::Start() {
  // The template lives to the end of this frame.
  if (Engine::ParticleSystem* original = particleSystemTemplate.Get()) original->Emit(emitCount);
}

void PickupParticleGenerator::OnDestroy() {
  Pickup::OnPickupItem.Unsubscribe<&PickupParticleGenerator::PickupItemResponse>(this);
  // The ring may outlive the generator; its stream goes with the generator.
  for (const auto& system : particleSystems)
    if (Engine::ParticleSystem* s = system.Get()) s->SetRandomStream(nullptr);
}

void PickupParticleGenerator::PickupItemResponse(PickupType type, Engine::Vector3 position) {
  if (type == pickupType) PickupCollectResponse(position);
}

void PickupParticleGenerator::PickupCollectResponse(Engine::Vector3 position) {
  if (particleSystems.empty()) return;
  // The index moves on before it is used: with five systems the bursts go to 1, 2, 3, 4, 0, then 1
  // again. A sixth quick pickup reuses the system of the first.
  index = (index + 1) % static_cast<int>(particleSystems.size());
  Engine::ParticleSystem* system = particleSystems[static_cast<size_t>(index)].Get();
  if (!system) return;
  system->transform().SetPosition(position + Offset);
  system->Emit(emitCount);
}

}  // namespace Zolta
