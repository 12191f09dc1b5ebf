/*
 * Plays a looping chunk at a variable rate straight from its own samples, which are borrowed and
 * not copied. Reset points at them, Attach registers the effect, and the mixer then calls
 * Resample, whose Fill overwrites each buffer and carries the fractional position into the next.
 */
#include "engine/audio/MixerPitchedLoop.h"


#include <cmath>

#include "engine/audio/MixerLibrary.h"

namespace Engine {

void MixerPitchedLoop::Reset(const int16_t* chunkSamples, int64_t chunkFrames, int chunkChannels) {
  samples = chunkSamples;
  frames = chunkFrames;
  channels = chunkChannels;
  position = 0;
  SetPitch(1);
}

bool MixerPitchedLoop::Attach(int channel) {
  // An empty chunk is refused here, because Fill takes remainders by the frame count.
  return frames > 0 && Mixer().RegisterEffect(channel, &MixerPitchedLoop::Resample, nullptr, this) != 0;
}

void MixerPitchedLoop::Resample(int, void* stream, int length, void* self) {
  auto& loop = *static_cast<MixerPitchedLoop*>(self);
  loop.Fill(static_cast<int16_t*>(stream), length / static_cast<int>(sizeof(int16_t)) / loop.channels);
}

void MixerPitchedLoop::Fill(int16_t* out, int count) {
  const double step = Pitch();
  for (int f = 0; f < count; ++f) {
    const int64_t at = static_cast<int64_t>(position);
    // The last frame blends into frame 0, so the loop's seam is interpolated too. At position 2.25
    // of a longer chunk, frame 2 weighs 0.75 and frame 3 weighs 0.25.
    const int64_t next = (at + 1) % frames;
    const double t = position - static_cast<double>(at);
    for (int c = 0; c < channels; ++c) {
      const double a = samples[at * channels + c];
      const double b = samples[next * channels + c];
      out[f * channels + c] = static_cast<int16_t>(std::lround(a + (b - a) * t));
    }
    position = std::fmod(position + step, static_cast<double>(frames));
  }
}

}  // namespace Engine
