#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/RandomStream.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/render/LiveList.h"

namespace Engine {

void ParticleSystem::OnValidate() { SizeStorage(); }

void ParticleSystem::Awake() { SizeStorage(); }

void ParticleSystem::SizeStorage() {
  particles.resize(static_cast<size_t>(std::max(0, maxParticles)));
  count = std::min(count, static_cast<int>(particles.size()));
}

void ParticleSystem::OnEnable() {
  LiveList<ParticleSystem>::Add(this);
  if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
  LiveList<ParticleSystem>::Remove(this);
  Stop();
  Clear();
  wasAlive = false;
}

void ParticleSystem::Emit(int requested) {
  const int room = static_cast<int>(particles.size()) - count;
  const int n = std::clamp(requested, 0, room);
  const bool world = simulationSpace == ParticleSimulationSpace::World;
  const Vector3 origin = world ? transform().Position() : Vector3(0.0f);
  for (int i = 0; i < n; ++i) {
    const Vector3 offset = randomStream ? randomStream->InsideUnitSphere() : Random::InsideUnitSphere();
    Vector3 direction = Math::Normalized(offset);
    if (direction == Vector3(0.0f)) direction = Vector3(0, 1, 0);
    Particle& p = particles[static_cast<size_t>(count++)];
    p.position = origin + offset * shapeRadius;
    p.velocity = direction * startSpeed;
    p.color = startColor;
    p.size = startSize;
    p.age = 0;
    p.lifetime = startLifetime;
  }
  wasAlive = wasAlive || n > 0;
}

void ParticleSystem::Play() {
  playing = true;
  wasAlive = true;
  playTime = 0;
  emissionDebt = 0;
  Emit(burstCount);
}

void ParticleSystem::Stop() { playing = false; }

void ParticleSystem::Clear() { count = 0; }

Matrix4 ParticleSystem::SimulationToWorld() const {
  return simulationSpace == ParticleSimulationSpace::World ? Matrix4(1.0f) : transform().LocalToWorldMatrix();
}

void ParticleSystem::Update() {
  const float dt = Time::DeltaTime();
  Simulate(dt);
  if (playing) EmitOverTime(dt);
  const bool alive = IsAlive();
  if (wasAlive && !alive) ApplyStopAction();
  wasAlive = alive;
}

void ParticleSystem::Simulate(float dt) {
  // Gravity pulls along world -y; in Local space that is the object's own view of it.
  Vector3 gravity(0, Gravity * gravityModifier, 0);
  if (simulationSpace == ParticleSimulationSpace::Local) gravity = glm::inverse(transform().Rotation()) * gravity;
  for (int i = 0; i < count;) {
    Particle& p = particles[static_cast<size_t>(i)];
    p.age += dt;
    if (p.age >= p.lifetime) {
      p = particles[static_cast<size_t>(--count)];  // order does not matter; keep it dense
      continue;
    }
    p.velocity += gravity * dt;
    p.position += p.velocity * dt;
    p.color.a = startColor.a * (1.0f - p.age / p.lifetime);
    ++i;
  }
}

void ParticleSystem::EmitOverTime(float dt) {
  const float emitting = looping ? dt : std::clamp(duration - playTime, 0.0f, dt);
  playTime += dt;
  emissionDebt += emissionRate * emitting;
  const int due = static_cast<int>(std::floor(emissionDebt));
  emissionDebt -= static_cast<float>(due);
  Emit(due);
  if (!looping && playTime >= duration) playing = false;
}

void ParticleSystem::ApplyStopAction() {
  if (stopAction == ParticleStopAction::Disable) gameObject().SetActive(false);
  else if (stopAction == ParticleStopAction::Destroy) Runtime::Current().Destroy(&gameObject());
}

}  // namespace Engine
