#pragma once
// Decodes a clip in full, to check what its file kept of the synthesised samples: Ogg Vorbis
// through libvorbisfile, as a player would; mono 16-bit WAV as the synthesiser writes it.
#include <filesystem>
#include <vector>

namespace SynthTest {

struct DecodedSound {
  int sampleRate = 0;
  int channels = 0;
  std::vector<float> samples;  // the first channel
};

// An empty result when the file does not decode.
DecodedSound Decode(const std::filesystem::path& file);

}  // namespace SynthTest
