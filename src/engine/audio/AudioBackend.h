#pragma once
// What the AudioSystem needs from an output: a row of numbered channels, each playing one
// clip at a time. Channel choice, voice handles and volumes live in the AudioSystem, so
// every backend behaves the same; a backend only does what it is told to one channel.
#include <string>

namespace Engine {

class AudioClip;

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;

  // "SDL_mixer (pulseaudio)", "null"...
  virtual std::string Name() const = 0;
  // Grows the row to count channels; false when the backend cannot.
  virtual bool SetChannelCount(int count) = 0;
  // Decodes the clip's samples ahead of its first play (loading time, not frame time).
  virtual void Prepare(AudioClip&) {}
  // Starts clip on channel (cutting off what played there); false when it cannot play.
  virtual bool Start(int channel, AudioClip& clip, float volume, bool loop) = 0;
  virtual void Halt(int channel) = 0;
  virtual void Pause(int channel) = 0;
  virtual void Resume(int channel) = 0;
  virtual void SetVolume(int channel, float volume) = 0;
  virtual float Volume(int channel) const = 0;
  // Playback rate of channel's play when it loops (1 = as recorded); a backend that cannot
  // change it ignores it. Start resets it to 1.
  virtual void SetPitch(int, float) {}
  // Playing or paused: neither finished nor halted.
  virtual bool IsBusy(int channel) const = 0;
  // Seconds of sound went by (the null backend's clock; a device has its own).
  virtual void Advance(double) {}
  // Seconds of sound mixed for the output so far: a play started now is heard from there on.
  // A device's count runs at the device's pace, not the wall clock's.
  virtual double OutputSeconds() const = 0;
  // True when the output goes to a file (SDL's disk driver), which must be closed to be whole.
  virtual bool OutputIsAFile() const { return false; }
};

}  // namespace Engine
