/*
 * Reads go straight to the preference store and fall back to full volume and sound on when there
 * is none. Both setters write their value and then share one path that saves, applies and
 * announces it.
 */
#include "ui/settings/SoundSettings.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"

namespace Zolta {
namespace {

constexpr float FullVolume = 1;

std::string_view GroupKey(Engine::AudioGroup group) {
  // Whatever is not Music shares the effects key.
  return group == Engine::AudioGroup::Music ? SoundSettings::MusicKey : SoundSettings::EffectsKey;
}

// Percent steps keep a volume changed by repeated tenths from drifting off its label.
float WholePercent(float volume) { return std::round(std::clamp(volume, 0.0f, 1.0f) * 100) / 100; }

Engine::Prefs* Store() {
  Engine::Prefs* store = Engine::Prefs::Current();
  if (!store) Engine::Log::Warning("Sound settings: no preference store; the change is not kept");
  return store;
}

}  // namespace

float SoundSettings::MasterVolume() {
  const Engine::Prefs* store = Engine::Prefs::Current();
  // Rounded and clamped on reading too, so a stored 1.7 comes back as 1.
  return WholePercent(store ? store->GetFloat(MasterVolumeKey, FullVolume) : FullVolume);
}

// Rounds instead of truncating, because a volume such as 0.8 has no exact float form.
int SoundSettings::MasterVolumePercent() { return static_cast<int>(std::lround(MasterVolume() * 100)); }

bool SoundSettings::IsOn(Engine::AudioGroup group) {
  const Engine::Prefs* store = Engine::Prefs::Current();
  return !store || store->GetInt(GroupKey(group), 1) != 0;
}

void SoundSettings::SetMasterVolume(float volume) {
  Engine::Prefs* store = Store();
  if (!store) return;
  store->SetFloat(MasterVolumeKey, WholePercent(volume));
  Changed();
}

void SoundSettings::SetOn(Engine::AudioGroup group, bool on) {
  Engine::Prefs* store = Store();
  if (!store) return;
  store->SetInt(GroupKey(group), on ? 1 : 0);
  Changed();
}

// Needs a current store, which both setters check before they call this. Listeners are told last,
// when the new values are already stored and applied.
void SoundSettings::Changed() {
  // A failed save is logged by the store and kept for its next save.
  Engine::Prefs::Current()->Save();
  Apply();
  OnChange.Raise();
}

void SoundSettings::Apply() {
  Engine::AudioSystem* audio = Engine::AudioSystem::Current();
  if (!audio) return;
  audio->SetMasterVolume(MasterVolume());
  // Switching a group off sets its own volume to 0 and leaves the master volume alone.
  for (Engine::AudioGroup group : {Engine::AudioGroup::Effects, Engine::AudioGroup::Music})
    audio->SetGroupVolume(group, IsOn(group) ? 1.0f : 0.0f);
}

}  // namespace Zolta
