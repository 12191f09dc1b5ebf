#pragma once
// No output at all: each channel only counts down its clip's length, so playing states match
// a device's in headless runs and tests. Time is whatever the AudioSystem feeds Advance.
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace Engine {

class NullAudioBackend final : public AudioBackend {
 public:
  std::string Name() const override { return "null"; }
  bool SetChannelCount(int count) override;
  bool Start(int channel, AudioClip& clip, float volume, bool loop) override;
  void Halt(int channel) override { channels[channel].busy = false; }
  void Pause(int channel) override { channels[channel].paused = true; }
  void Resume(int channel) override { channels[channel].paused = false; }
  void SetVolume(int channel, float volume) override { channels[channel].volume = volume; }
  float Volume(int channel) const override { return channels[channel].volume; }
  bool IsBusy(int channel) const override { return channels[channel].busy; }
  void Advance(double seconds) override;
  double OutputSeconds() const override { return clock; }

 private:
  struct Channel {
    double length = 0;
    double position = 0;
    float volume = 1;
    bool loop = false;
    bool paused = false;
    bool busy = false;
  };
  std::vector<Channel> channels;
  double clock = 0;
};

}  // namespace Engine
