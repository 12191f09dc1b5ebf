#pragma once
// An obstacle's hit sound: on each contact its Damager handles, plays audioClip on the
// scene's sound-effect player with probability chance (drawn from the player's own stream).
#include "engine/core/Component.h"
#include "fx/AudioClips.h"

namespace Zolta {

class Damager;

class PlaySoundOnDamageOthers : public Engine::Behaviour {
  ENGINE_COMPONENT(PlaySoundOnDamageOthers, "Zolta.PlaySoundOnDamageOthers")
 public:
  template <class V>
  void Reflect(V& v) {
    Behaviour::Reflect(v);
    v("audioClip", audioClip);
    v("chance", chance);
  }

  float chance = 1;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void DamageResponse(bool bumpOnActivation);

  Engine::Ref<Damager> damager;
  Engine::Ref<AudioClips> audioClip;
};

}  // namespace Zolta
