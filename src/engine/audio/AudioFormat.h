#pragma once
// What an audio file's header says about its samples; enough to know a clip's length
// without decoding it or opening a device.
#include <cstdint>

namespace Engine {

struct AudioFormat {
  int frequency = 0;   // sample frames per second
  int channels = 0;
  int64_t frames = 0;  // sample frames in the file

  double Seconds() const { return frequency > 0 ? static_cast<double>(frames) / frequency : 0.0; }
};

}  // namespace Engine
