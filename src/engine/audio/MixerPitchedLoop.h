#pragma once
// The playback rate of a looping mixer play. SDL_mixer plays chunks at their own rate only,
// so an effect on the channel reads the chunk itself at the wanted rate (linear
// interpolation) and writes over the buffer the mixer read at 1×; the channel keeps looping
// underneath, which keeps it busy, and its volume applies after the effect as before.
// Works on signed 16-bit output; the mixer's thread runs the effect, the game's sets the rate.
#include <atomic>
#include <cstdint>

namespace Engine {

class MixerPitchedLoop {
 public:
  // Takes the chunk's samples (interleaved frames of the device's format) from the start.
  void Reset(const int16_t* samples, int64_t frames, int channels);
  void SetPitch(float value) { pitch.store(value, std::memory_order_relaxed); }
  float Pitch() const { return pitch.load(std::memory_order_relaxed); }
  // Registers the effect on a playing channel; false when the mixer refuses.
  bool Attach(int channel);

 private:
  static void Resample(int channel, void* stream, int length, void* self);
  void Fill(int16_t* out, int frames);

  const int16_t* samples = nullptr;
  int64_t frames = 0;
  int channels = 2;
  double position = 0;  // in frames; only the mixer's thread moves it once attached
  std::atomic<float> pitch{1};
};

}  // namespace Engine
