#pragma once
// SDL_mixer output: one mixer channel per AudioSystem channel. Only the audio subsystem of
// SDL is initialised here (video belongs to the window backend). Clips are decoded into
// mixer chunks on first use and kept on the clip.
#include <memory>

#include "engine/audio/AudioBackend.h"

namespace Engine {

class MixerAudioBackend final : public AudioBackend {
 public:
  // Opens the device SDL picks (SDL_AUDIODRIVER chooses); if none opens, SDL's silent
  // dummy driver. Null when even that fails (the reasons are logged).
  static std::unique_ptr<MixerAudioBackend> Open(int channels);
  ~MixerAudioBackend() override;
  MixerAudioBackend(const MixerAudioBackend&) = delete;
  MixerAudioBackend& operator=(const MixerAudioBackend&) = delete;

  std::string Name() const override;
  bool SetChannelCount(int count) override;
  void Prepare(AudioClip& clip) override;
  bool Start(int channel, AudioClip& clip, float volume, bool loop) override;
  void Halt(int channel) override;
  void Pause(int channel) override;
  void Resume(int channel) override;
  void SetVolume(int channel, float volume) override;
  float Volume(int channel) const override;
  bool IsBusy(int channel) const override;

 private:
  explicit MixerAudioBackend(unsigned device) : device(device) {}

  // Which opening of the mixer this is: chunks made for an earlier device are made again.
  unsigned device;
};

}  // namespace Engine
