/*
 * Simulates playback by bookkeeping: Start overwrites a channel's slot, and Advance moves the
 * clock and the positions that decide when a play ends.
 */
#include "engine/audio/NullAudioBackend.h"

#include <cmath>

#include "engine/audio/AudioClip.h"

namespace Engine {

bool NullAudioBackend::SetChannelCount(int count) {
  channels.resize(static_cast<size_t>(count));
  return true;
}

bool NullAudioBackend::Start(int channel, AudioClip& clip, float volume, bool loop) {
  channels[channel] = Channel{clip.Length(), 0, volume, loop, false, true};
  return true;
}

void NullAudioBackend::Advance(double seconds) {
  clock += seconds;
  for (Channel& c : channels) {
    if (!c.busy || c.paused) continue;
    c.position += seconds;
    if (c.position < c.length) continue;
    // A loop keeps its overshoot: 0.6 s into a 0.5 s clip becomes 0.1 s. A zero-length loop ends
    // instead, since fmod by 0 yields no position.
    if (c.loop && c.length > 0)
      c.position = std::fmod(c.position, c.length);
    else
      c.busy = false;
  }
}

}  // namespace Engine
