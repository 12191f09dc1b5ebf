#pragma once
// Reads the format and length of an Ogg Vorbis file: the rate and channels from the
// identification header, the length from the granule position of the stream's last page.
#include <istream>
#include <string>

#include "engine/audio/AudioFormat.h"

namespace Engine {

class OggVorbisReader {
 public:
  // Throws ContentError naming displayName when the stream is not an Ogg Vorbis file.
  static AudioFormat Read(std::istream& in, const std::string& displayName);
};

}  // namespace Engine
