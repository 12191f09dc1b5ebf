#pragma once
// Writes 16-bit PCM WAV files, for the sound generators and for tests.
#include <cstdint>
#include <filesystem>
#include <span>

namespace Engine {

class WavWriter {
 public:
  // samples interleaves channels; false when the file cannot be written.
  static bool Write(const std::filesystem::path& file, std::span<const int16_t> samples, int frequency, int channels);
};

}  // namespace Engine
