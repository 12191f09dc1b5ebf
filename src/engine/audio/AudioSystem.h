#pragma once
// The audio frame system: a row of channels on one backend (SDL_mixer, or the null backend
// with no device), voice handles, a master volume. Add one to the Runtime; AudioSources find
// it with FindSystem<AudioSystem>() (or Current()).
//
// Channel choice: the first channel not busy (paused counts as busy). When all are busy the
// row doubles, up to maxChannels; beyond that the oldest one-shot is cut off (the oldest play
// of any kind when there is no one-shot), with a warning the first time.
//
// Headroom: every gain is scaled by one factor, so the loudest samples of all that plays
// cannot add up past full scale (see Headroom.h); it is worked out again before each play
// starts, whenever a volume changes, and at the start of each frame, when plays have ended
// or died away. A one-shot counts at the loudest sample it has left at the output's clock
// (PeakEnvelope); a loop, or a paused play, at its clip's loudest. Clips the backend has not
// measured (the null backend's) take no headroom.
//
// The null backend's clock is unscaled game time, advanced at the start of each frame
// (ProcessInput) by that frame's unscaled delta: a device plays in real time whatever the
// time scale, so a paused game (time scale 0) still hears its sounds end. A non-looping play
// started in a frame stops being busy in the first frame by whose start its clip's length
// has passed.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioGroup.h"
#include "engine/audio/AudioVoice.h"
#include "engine/audio/PeakEnvelope.h"
#include "engine/core/FrameSystem.h"

namespace Engine {

class AudioClip;

enum class AudioOutput {
  Device,  // SDL_mixer; falls back to the dummy driver, then to Silent, with a warning
  Silent,  // the null backend: headless runs and tests
};

struct AudioSettings {
  AudioOutput output = AudioOutput::Device;
  int channels = 16;
  int maxChannels = 64;
};

class AudioSystem final : public FrameSystem {
 public:
  explicit AudioSystem(AudioSettings settings = {});
  ~AudioSystem() override;
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  // The current Runtime's AudioSystem; null when there is none.
  static AudioSystem* Current();

  void ProcessInput() override;

  // "SDL_mixer (pulseaudio)", "SDL_mixer (dummy)", "null".
  std::string BackendName() const { return backend->Name(); }

  // Decodes a clip ahead of its first play, so playing allocates nothing.
  void Prepare(AudioClip& clip);
  // Starts clip at volume (0..1, before the group and master volumes) in group; an empty
  // voice when it cannot.
  AudioVoice Play(AudioClip& clip, float volume, bool loop, bool oneShot, AudioGroup group = AudioGroup::Effects);
  void Stop(AudioVoice voice);
  void Pause(AudioVoice voice);
  void Resume(AudioVoice voice);
  void SetVolume(AudioVoice voice, float volume);
  // Playback rate of a looping voice (1 = as recorded, kept within MinPitch..MaxPitch); a
  // voice that does not loop keeps its rate. Pitch reads back what was set.
  void SetPitch(AudioVoice voice, float pitch);
  float Pitch(AudioVoice voice) const { return IsLive(voice) ? channels[voice.channel].pitch : 1.0f; }
  static constexpr float MinPitch = 0.25f;
  static constexpr float MaxPitch = 4.0f;
  // Sounding: started, not finished, not stopped, not paused.
  bool IsPlaying(AudioVoice voice) const;
  // Playing or paused.
  bool IsLive(AudioVoice voice) const;
  bool IsPaused(AudioVoice voice) const { return IsLive(voice) && channels[voice.channel].paused; }
  // The volume the backend plays the voice at (its own times its group's times the master
  // volume); 0 when not live.
  float OutputVolume(AudioVoice voice) const;

  // Multiplies every voice's volume (0..1).
  void SetMasterVolume(float volume);
  float MasterVolume() const { return masterVolume; }
  // Multiplies the volume of every voice of group (0..1), the live ones at once.
  void SetGroupVolume(AudioGroup group, float volume);
  float GroupVolume(AudioGroup group) const { return groupVolumes[static_cast<size_t>(group)]; }

  // Seconds of sound the output has mixed: where a play started now begins in what is heard
  // (a device's own clock, which drifts from the wall clock; game time on the null backend).
  double OutputSeconds() const { return backend->OutputSeconds(); }
  bool OutputIsAFile() const { return backend->OutputIsAFile(); }

  int ChannelCount() const { return static_cast<int>(channels.size()); }
  int BusyChannelCount() const;

 private:
  struct Channel {
    uint32_t serial = 0;
    float volume = 1;
    float pitch = 1;
    bool oneShot = false;
    bool paused = false;
    AudioGroup group = AudioGroup::Effects;
    std::shared_ptr<const PeakEnvelope> peaks;
    bool loop = false;
    // Output seconds the play began at, read after it started: never earlier than the truth,
    // so its position is never overrated and the peak left never underrated.
    double startSeconds = 0;
    double pausedSeconds = 0;
  };

  float UnscaledGain(const Channel& channel) const { return channel.volume * GroupVolume(channel.group) * masterVolume; }
  float Gain(const Channel& channel) const { return UnscaledGain(channel) * headroom; }
  // The loudest sample channel's play has left at output seconds now.
  static float RemainingPeak(const Channel& channel, double now);
  // The loudest samples left of the busy channels at their unscaled gains, added up.
  float PeakSum() const;
  // startingPeak: the loudest sample, at its gain, of a play about to start.
  void ApplyGains(float startingPeak = 0);
  int FreeChannel();
  bool Grow();
  int OldestChannel() const;

  AudioSettings settings;
  std::unique_ptr<AudioBackend> backend;
  std::vector<Channel> channels;  // capacity maxChannels from the start
  float masterVolume = 1;
  float headroom = 1;
  std::array<float, AudioGroupCount> groupVolumes{1, 1};
  bool warnedSteal = false;
};

}  // namespace Engine
