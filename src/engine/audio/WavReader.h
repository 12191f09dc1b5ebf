#pragma once
// Reads the format and length of a RIFF/WAVE file (PCM or IEEE float) from its chunks.
#include <istream>
#include <string>

#include "engine/audio/AudioFormat.h"

namespace Engine {

class WavReader {
 public:
  // Throws ContentError naming displayName when the stream is not a playable WAV file.
  static AudioFormat Read(std::istream& in, const std::string& displayName);
};

}  // namespace Engine
