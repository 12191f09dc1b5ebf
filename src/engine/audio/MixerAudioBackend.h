#pragma once
// SDL_mixer output: one mixer channel per AudioSystem channel. Only the audio subsystem of
// SDL is initialised here (video belongs to the window backend). Clips are decoded into
// mixer chunks on first use and kept on the clip. A looping play's pitch goes through a
// resampler on its channel (MixerPitchedLoop); other plays keep their own rate.
#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/MixerPitchedLoop.h"

struct Mix_Chunk;

namespace Engine {

class MixerAudioBackend final : public AudioBackend {
 public:
  // Opens the device SDL picks (SDL_AUDIODRIVER chooses); if none opens, SDL's silent
  // dummy driver. Null when even that fails, or SDL_mixer cannot be opened (MixerLibrary);
  // the reasons are logged.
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
  void SetPitch(int channel, float pitch) override;
  double OutputSeconds() const override;
  bool OutputIsAFile() const override;

 private:
  MixerAudioBackend(unsigned device, int frequency, int outputChannels, int bytesPerFrame, bool sixteenBit);
  // The mixer's post-mix hook, on its thread: counts the frames of each finished buffer.
  static void CountMixed(void* backend, uint8_t* stream, int bytes);
  // A looping play that can change its rate: the channel's resampler takes the chunk.
  void AttachPitchedLoop(int channel, const Mix_Chunk& chunk);

  // Which opening of the mixer this is: chunks made for an earlier device are made again.
  unsigned device;
  int frequency;
  int outputChannels;
  int bytesPerFrame;
  bool sixteenBit;  // the resampler reads and writes signed 16-bit samples only
  // One per channel, kept where they are (the mixer's thread holds pointers to them).
  std::vector<std::unique_ptr<MixerPitchedLoop>> pitchedLoops;
  std::atomic<int64_t> mixedFrames{0};
};

}  // namespace Engine
