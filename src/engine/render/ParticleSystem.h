#pragma once
// A particle system (simulation only; the renderer draws Particles()). Playing emits
// burstCount particles at once and emissionRate per second for duration seconds (for ever
// when looping); Emit(n) adds n particles any time. Particles start in a sphere of
// shapeRadius, fly outwards in random directions at startSpeed, fall with gravityModifier
// times standard gravity, fade out and die after startLifetime. Time is scaled game time.
// Storage for maxParticles is made when the fields are set (content, copies) and checked on
// Awake, so a pooled effect first switched on mid-run allocates nothing; emitting beyond it
// drops the excess. Going live plays when playOnAwake is set; going off stops and clears.
// When the system stops being alive (nothing to emit, no particle left), stopAction may
// switch its object off or destroy it. Local space keeps particles in the object's frame, so
// moving the object moves a burst in flight; World space leaves them. Directions come from the
// run's Random unless a RandomStream is given (effects that must not move the run's draws).
#include <span>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Particle.h"

namespace Engine {

class RandomStream;

enum class ParticleStopAction : int32_t { None, Disable, Destroy };
enum class ParticleSimulationSpace : int32_t { Local, World };

}  // namespace Engine

ENGINE_ENUM(Engine::ParticleStopAction, {"None", 0}, {"Disable", 1}, {"Destroy", 2});
ENGINE_ENUM(Engine::ParticleSimulationSpace, {"Local", 0}, {"World", 1});

namespace Engine {

class ParticleSystem : public Behaviour {
  ENGINE_COMPONENT(ParticleSystem, "Engine.ParticleSystem")
 public:
  template <class V>
  void Reflect(V& v) {
    Behaviour::Reflect(v);
    v("maxParticles", maxParticles);
    v("duration", duration);
    v("looping", looping);
    v("playOnAwake", playOnAwake);
    v("burstCount", burstCount);
    v("emissionRate", emissionRate);
    v("startLifetime", startLifetime);
    v("startSpeed", startSpeed);
    v("startSize", startSize);
    v("startColor", startColor);
    v("gravityModifier", gravityModifier);
    v("shapeRadius", shapeRadius);
    v("simulationSpace", simulationSpace);
    v("stopAction", stopAction);
  }

  static constexpr float Gravity = -9.81f;  // along world y

  void Emit(int count);
  // Starts an emission cycle (burst, then the rate); particles already out stay.
  void Play();
  // Ends emission; particles out live on.
  void Stop();
  void Clear();
  bool IsPlaying() const { return playing; }
  bool IsAlive() const { return playing || count > 0; }
  int ParticleCount() const { return count; }
  std::span<const Particle> Particles() const { return std::span(particles.data(), static_cast<size_t>(count)); }
  // Maps particle positions into the world: the object's transform in Local space.
  Matrix4 SimulationToWorld() const;
  void OnValidate() override;
  // Draws the directions of later emissions from stream (null: the run's Random). Not copied
  // with the object; the stream must outlive the system or be taken back.
  void SetRandomStream(RandomStream* stream) { randomStream = stream; }

  int maxParticles = 100;
  float duration = 1.0f;
  bool looping = false;
  bool playOnAwake = true;  // play whenever the system goes live
  int burstCount = 0;
  float emissionRate = 0.0f;
  float startLifetime = 1.0f;
  float startSpeed = 5.0f;
  float startSize = 0.2f;
  Color startColor;
  float gravityModifier = 0.0f;
  float shapeRadius = 0.0f;
  ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::Local;
  ParticleStopAction stopAction = ParticleStopAction::None;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void Simulate(float deltaTime);
  void EmitOverTime(float deltaTime);
  void ApplyStopAction();
  void SizeStorage();

  std::vector<Particle> particles;  // sized once; the first count are alive
  int count = 0;
  bool playing = false;
  bool wasAlive = false;
  float playTime = 0;
  float emissionDebt = 0;  // fractional particles owed by the rate
  RandomStream* randomStream = nullptr;
};

}  // namespace Engine
