/*
 * Turns a scene object's play, pause and volume calls into calls on the current AudioSystem,
 * looked up anew each time. The source keeps one voice for Play and a fixed row of slots for
 * one-shots. Voices are not cleared when their sound ends; the AudioSystem finds them no longer
 * live and ignores them, so every slot can be passed to it unchecked. Without an AudioSystem,
 * volume, pitch and clip are still stored.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"

namespace Engine {

template <class Fn>
void AudioSource::ForEachVoice(Fn fn) const {
  fn(voice);
  for (const OneShot& shot : oneShots) fn(shot.voice);
}

void AudioSource::Awake() {
  AudioSystem* system = AudioSystem::Current();
  if (system && clip) system->Prepare(*clip);
}

void AudioSource::OnEnable() {
  if (enabledBefore) return;
  // Set even when playOnAwake is off, so turning that on later does not make a re-enabled source
  // play.
  enabledBefore = true;
  if (playOnAwake) Play();
}

AudioVoice AudioSource::Play() {
  AudioSystem* system = System();
  if (!system) return {};
  // Stopping first frees the old channel, so a restart does not need a second one.
  system->Stop(voice);
  voice = {};
  if (!clip) Log::Warning("AudioSource: Play without a clip", this);
  else voice = system->Play(*clip, volume, loop, false, group);
  // A new play starts at pitch 1, so the source's own is set each time; an empty voice is ignored.
  system->SetPitch(voice, pitch);
  return voice;
}

AudioVoice AudioSource::PlayOneShot(AudioClip* shotClip, float volumeScale) {
  AudioSystem* system = System();
  if (!system) return {};
  if (!shotClip) {
    Log::Warning("AudioSource: PlayOneShot without a clip", this);
    return {};
  }
  OneShot& slot = OneShotSlot(*system);
  // Kept so that SetVolume can rescale this shot: source volume 0.5 with scale 0.5 plays at 0.25.
  slot.volumeScale = volumeScale;
  slot.voice = system->Play(*shotClip, volume * volumeScale, false, true, group);
  return slot.voice;
}

// A free slot, or the one of the source's oldest one-shot, which is cut off.
AudioSource::OneShot& AudioSource::OneShotSlot(AudioSystem& system) {
  OneShot* oldest = &oneShots[0];
  for (OneShot& shot : oneShots) {
    if (!system.IsLive(shot.voice)) return shot;
    // Serials grow with each play, so the smallest is the oldest; it matters only when no slot is
    // free.
    if (shot.voice.serial < oldest->voice.serial) oldest = &shot;
  }
  system.Stop(oldest->voice);
  return *oldest;
}

void AudioSource::Pause() {
  if (AudioSystem* system = AudioSystem::Current()) ForEachVoice([&](AudioVoice v) { system->Pause(v); });
}

void AudioSource::UnPause() {
  if (AudioSystem* system = AudioSystem::Current()) ForEachVoice([&](AudioVoice v) { system->Resume(v); });
}

void AudioSource::Stop() {
  if (AudioSystem* system = AudioSystem::Current()) ForEachVoice([&](AudioVoice v) { system->Stop(v); });
}

bool AudioSource::IsPlaying() const {
  AudioSystem* system = AudioSystem::Current();
  bool playing = false;
  if (system) ForEachVoice([&](AudioVoice v) { playing = playing || system->IsPlaying(v); });
  return playing;
}

bool AudioSource::IsPaused() const {
  AudioSystem* system = AudioSystem::Current();
  bool paused = false;
  if (system) ForEachVoice([&](AudioVoice v) { paused = paused || system->IsPaused(v); });
  return paused;
}

void AudioSource::SetVolume(float value) {
  volume = value;
  AudioSystem* system = AudioSystem::Current();
  if (!system) return;
  system->SetVolume(voice, volume);
  for (const OneShot& shot : oneShots) system->SetVolume(shot.voice, volume * shot.volumeScale);
}

void AudioSource::SetPitch(float value) {
  pitch = value;
  if (AudioSystem* system = AudioSystem::Current()) system->SetPitch(voice, pitch);
}

void AudioSource::SetClip(AudioClip* value) {
  AudioSystem* system = AudioSystem::Current();
  // Only the Play voice stops; one-shots ring on.
  if (system) system->Stop(voice);
  clip = value;
  if (system && value) system->Prepare(*value);
}

AudioSystem* AudioSource::System() {
  AudioSystem* system = AudioSystem::Current();
  if (!system && !warnedNoSystem) {
    Log::Warning("AudioSource: the Runtime has no AudioSystem; nothing plays", this);
    warnedNoSystem = true;
  }
  return system;
}

}  // namespace Engine
