#pragma once
// The player's engine: a loop on the vehicle's own channel that starts with the run and never
// stops. Its pitch follows the vehicle's forward speed, from minPitch standing still to
// maxPitch at speedAtMaxPitch (m/s) and above; it stands still while the game is paused.
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "flow/GameState.h"

namespace Zolta {

class VehicleMover;

class PlayerEngineSound : public Engine::Behaviour {
  ENGINE_COMPONENT(PlayerEngineSound, "Zolta.PlayerEngineSound")
 public:
  template <class V>
  void Reflect(V& v) {
    Behaviour::Reflect(v);
    v("minPitch", minPitch);
    v("maxPitch", maxPitch);
    v("speedAtMaxPitch", speedAtMaxPitch);
  }

  // The pitch for a forward speed (m/s).
  float PitchFor(float forwardSpeed) const;
  Engine::AudioSource* Channel() const { return audioSource.Get(); }

  float minPitch = 0.8f;
  float maxPitch = 1.6f;
  float speedAtMaxPitch = 30;

 protected:
  void Awake() override;
  void OnDestroy() override;
  void Update() override;

 private:
  template <class Fn>
  void ForEachSubscription(Fn fn);
  void StartGameResponse();
  void ChangeGameStateResponse(GameState state);
  float ForwardSpeed() const;

  Engine::Ref<Engine::AudioSource> audioSource;
  Engine::Ref<VehicleMover> mover;
};

}  // namespace Zolta
