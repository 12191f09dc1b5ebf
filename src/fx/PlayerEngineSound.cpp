/*
 * Loops an engine sound whose pitch follows the vehicle's forward speed. The start of the run
 * plays it, state changes pause and resume it, and Update sets the pitch from the mover each
 * frame. The mover is looked up once in Awake, on this object or its parents.
 */
#include "fx/PlayerEngineSound.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "flow/GameManager.h"
#include "flow/GameStateMachine.h"
#include "fx/GamePauseAudio.h"
#include "fx/OutputClock.h"
#include "vehicles/VehicleMover.h"

namespace Zolta {

template <class Fn>
void PlayerEngineSound::ForEachSubscription(Fn fn) {
  using Self = PlayerEngineSound;
  fn(GameManager::OnStartGame, Engine::Delegate<>::Member<&Self::StartGameResponse>(this));
  fn(GameStateMachine::OnChangeState, Engine::Delegate<GameState>::Member<&Self::ChangeGameStateResponse>(this));
}

void PlayerEngineSound::Awake() {
  audioSource = GetComponent<Engine::AudioSource>();
  mover = GetComponentInParent<VehicleMover>();
  if (Engine::AudioSource* source = audioSource.Get()) source->loop = true;
  else Engine::Log::Warning("PlayerEngineSound: no AudioSource on its object; the engine is silent", this);
  ForEachSubscription([](auto& event, auto handler) { event.Subscribe(handler); });
}

void PlayerEngineSound::OnDestroy() {
  ForEachSubscription([](auto& event, auto handler) { event.Unsubscribe(handler); });
}

void PlayerEngineSound::StartGameResponse() {
  Engine::AudioSource* source = audioSource.Get();
  if (!source) return;
  source->Play();
  Engine::Log::Format(Engine::LogLevel::Verbose, this, "Engine {} at {:.3f} s, output {:.6f} s",
                      source->clip.Get() ? source->clip.Get()->Name().c_str() : "none", Engine::Time::RealtimeSinceStartup(), OutputClock());
}

void PlayerEngineSound::ChangeGameStateResponse(GameState state) {
  if (Engine::AudioSource* source = audioSource.Get()) FollowGamePause(*source, state);
}

float PlayerEngineSound::PitchFor(float forwardSpeed) const {
  // With pitches 1 to 2 and speedAtMaxPitch 20, a speed of 10 gives t 0.5 and pitch 1.5, while 30
  // is clamped to pitch 2. Negative speeds stay at minPitch. A speedAtMaxPitch of 0 or less skips
  // the division and gives maxPitch.
  const float t = speedAtMaxPitch > 0 ? std::clamp(forwardSpeed / speedAtMaxPitch, 0.0f, 1.0f) : 1.0f;
  return minPitch + (maxPitch - minPitch) * t;
}

// What the mover advances by per second, on the ground or in the air.
float PlayerEngineSound::ForwardSpeed() const {
  const VehicleMover* m = mover.Get();
  // A missing or disabled mover counts as standing still, so the engine idles instead of holding
  // its last pitch.
  if (!m || !m->IsEnabled()) return 0;
  if (m->IsAirborne()) return m->AirborneForwardSpeed();
  return m->Speed() * m->Throttle() * m->ThrottleMultiplier() * m->LevelSpeedMultiplier();
}

void PlayerEngineSound::Update() {
  if (Engine::AudioSource* source = audioSource.Get()) source->SetPitch(PitchFor(ForwardSpeed()));
}

}  // namespace Zolta
