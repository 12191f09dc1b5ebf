#pragma once
// An audio channel on a scene object: one clip played with Play (restarting it), any number
// of one-shots over it (PlayOneShot), pause, stop and volume for all of them. Plays go
// through the Runtime's AudioSystem; without one nothing plays (a warning says so once).
//
// playOnAwake plays the clip when the source is enabled the first time. Disabling the
// source or deactivating its object stops everything it plays. loop takes effect at the next
// Play. dopplerLevel is kept for content and code that set it; sounds are not placed in
// space, so it changes nothing audible. group is the mix group of every play (Effects unless
// the content says Music); it takes effect at the next Play or PlayOneShot. pitch is the
// playback rate of a looping Play (1 = as recorded: an engine's note follows its speed);
// one-shots and plays that do not loop keep their own rate.
#include <array>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioGroup.h"
#include "engine/audio/AudioVoice.h"
#include "engine/core/Component.h"

namespace Engine {

class AudioSystem;

class AudioSource : public Behaviour {
  ENGINE_COMPONENT(AudioSource, "Engine.AudioSource")
 public:
  template <class V>
  void Reflect(V& v) {
    Behaviour::Reflect(v);
    v("clip", clip);
    v("volume", volume);
    v("loop", loop);
    v("playOnAwake", playOnAwake);
    v("dopplerLevel", dopplerLevel);
    v("group", group);
    v("pitch", pitch);
  }

  // One-shots playing at once per source; a further one cuts off the source's oldest.
  static constexpr int MaxOneShots = 8;

  // Plays clip from its start, cutting off the source's previous Play (not its one-shots).
  // The voice is for the AudioSystem's queries; it reads as stopped once the play ends.
  AudioVoice Play();
  // Plays clip once at volume × volumeScale, over whatever the source already plays.
  AudioVoice PlayOneShot(AudioClip* clip, float volumeScale = 1);
  // Pauses everything the source plays; UnPause continues where it stopped.
  void Pause();
  void UnPause();
  void Stop();
  // Something the source started is sounding (a paused source is not playing).
  bool IsPlaying() const;
  bool IsPaused() const;

  // Changes the volume of what plays now too.
  void SetVolume(float value);
  // Changes the pitch of the playing loop too.
  void SetPitch(float value);
  // Stops the previous clip's Play; the new clip plays at the next Play.
  void SetClip(AudioClip* value);
  AudioClip* Clip() const { return clip.Get(); }

  void OnValidate() override {
    SetVolume(volume);
    SetPitch(pitch);
  }

  Ref<AudioClip> clip;
  float volume = 1;
  bool loop = false;
  bool playOnAwake = true;
  float dopplerLevel = 1;
  AudioGroup group = AudioGroup::Effects;
  float pitch = 1;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override { Stop(); }

 private:
  struct OneShot {
    AudioVoice voice;
    float volumeScale = 1;
  };

  // The system to play on; warns once per source when there is none.
  AudioSystem* System();
  OneShot& OneShotSlot(AudioSystem& system);
  template <class Fn>
  void ForEachVoice(Fn fn) const;

  AudioVoice voice;
  std::array<OneShot, MaxOneShots> oneShots;
  bool enabledBefore = false;
  bool warnedNoSystem = false;
};

}  // namespace Engine
