#pragma once
// Where a sound started now begins in the output's own stream (0 without audio), so that a
// recording of the output lines up with the log sample for sample; the wall clock drifts.
#include "engine/audio/AudioSystem.h"

namespace Zolta {

inline double OutputClock() {
  const Engine::AudioSystem* audio = Engine::AudioSystem::Current();
  return audio ? audio->OutputSeconds() : 0;
}

}  // namespace Zolta
