#pragma once
// The scene's sound-effect player: a fixed row of channels and the six effects. An effect
// plays on the first channel not playing, or cuts off the first one when all play, at
// volume × the set's volume, as one clip of its set drawn from the player's own random
// stream (never the run's, so sound cannot change play). Pickups, lane changes, deliveries
// and the finish line play theirs through the static events; controls and ramps call in.
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/RandomStream.h"
#include "flow/Enums.h"
#include "flow/GameState.h"
#include "fx/AudioClips.h"

namespace Zolta {

class VehicleMover;

class SFXPlayer : public Engine::Behaviour {
  ENGINE_COMPONENT(SFXPlayer, "Zolta.SFXPlayer")
 public:
  static inline Engine::Ref<SFXPlayer> Instance;

  template <class V>
  void Reflect(V& v) {
    Behaviour::Reflect(v);
    v("clickSound", clickSound);
    v("collectSound", collectSound);
    v("jumpSound", jumpSound);
    v("successSound", successSound);
    v("swooshSound", swooshSound);
    v("twinkleSound", twinkleSound);
    v("audioSources", audioSources);
    v("volume", volume);
    v("randomSeed", randomSeed);
  }

  void PlayClickSound() { PlayClip(clickSound.Get()); }
  void PlayCollectSound() { PlayClip(collectSound.Get()); }
  // Ramps call it as they launch a vehicle.
  void PlayJumpSound() { PlayClip(jumpSound.Get()); }
  void PlaySuccessSound() { PlayClip(successSound.Get()); }
  void PlaySwooshSound() { PlayClip(swooshSound.Get()); }
  void PlayTwinkleSound() { PlayClip(twinkleSound.Get()); }
  // One clip of set; a missing set warns and plays nothing.
  void PlayClip(const AudioClips* set);

  // A draw in [0, 1] from the player's stream, for sounds that play by chance.
  float RandomValue() { return random.Value(); }
  // The channel the next effect plays on: the first not playing, else the first.
  Engine::AudioSource* NextChannel() const;

  float volume = 1;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  template <class Fn>
  void ForEachSubscription(Fn fn);
  void PrepareClips();
  void PickupItemResponse(PickupType type, Engine::Vector3 position);
  void MoveResponse() { PlaySwooshSound(); }
  void MakeDeliveryResponse(int) { PlayTwinkleSound(); }
  void CrossFinishLineResponse() { PlaySuccessSound(); }
  void JumpResponse(VehicleMover&) { PlayJumpSound(); }
  void ChangeGameStateResponse(GameState state);

  Engine::Ref<AudioClips> clickSound;
  Engine::Ref<AudioClips> collectSound;
  Engine::Ref<AudioClips> jumpSound;
  Engine::Ref<AudioClips> successSound;
  Engine::Ref<AudioClips> swooshSound;
  Engine::Ref<AudioClips> twinkleSound;
  std::vector<Engine::Ref<Engine::AudioSource>> audioSources;
  // Seeds the player's own stream: the same seed draws the same clips.
  int32_t randomSeed = 0;
  Engine::RandomStream random;
  bool isInstance = false;
};

}  // namespace Zolta
