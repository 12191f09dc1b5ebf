#pragma once
// Encodes mono samples as an Ogg Vorbis file that is the same bytes on every run: a fixed
// stream serial number, fixed settings, and no comments beyond the library's vendor string.
#include <span>
#include <string>

namespace Synth {

struct VorbisSettings {
  int sampleRate = 44100;
  float quality = 0.3f;  // libvorbis VBR quality, -0.1 to 1
};

// The file's bytes; throws std::runtime_error when the encoder refuses the settings.
std::string EncodeOggVorbis(std::span<const float> samples, const VorbisSettings& settings);

}  // namespace Synth
