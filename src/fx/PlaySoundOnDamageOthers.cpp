/*
 * Listens to the Damager on its object and rolls a chance for a sound on each damage event.
 */
#include "fx/PlaySoundOnDamageOthers.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "fx/SFXPlayer.h"
#include "vehicles/Damager.h"

namespace Zolta {

void PlaySoundOnDamageOthers::Awake() {
  damager = GetComponent<Damager>();
  if (Damager* d = damager.Get()) d->OnDamage.Subscribe<&PlaySoundOnDamageOthers::DamageResponse>(this);
  else Engine::Log::Warning("PlaySoundOnDamageOthers: no Damager on its object; it stays silent", this);
}

void PlaySoundOnDamageOthers::OnDestroy() {
  if (Damager* d = damager.Get()) d->OnDamage.Unsubscribe<&PlaySoundOnDamageOthers::DamageResponse>(this);
}

void PlaySoundOnDamageOthers::DamageResponse(bool) {
  SFXPlayer* player = SFXPlayer::Instance.Get();
  // Without a player no number is drawn. With a chance of 0.25 a draw of 0.1 plays and one of 0.25
  // does not.
  if (player && player->RandomValue() < chance) player->PlayClip(audioClip.Get());
}

}  // namespace Zolta
