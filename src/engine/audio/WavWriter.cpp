#include "engine/audio/WavWriter.h"

#include <fstream>
#include <string>

namespace Engine {
namespace {

void PutLittle(std::string& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

}  // namespace

bool WavWriter::Write(const std::filesystem::path& file, std::span<const int16_t> samples, int frequency,
                      int channels) {
  const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * sizeof(int16_t));
  const uint32_t blockAlign = static_cast<uint32_t>(channels) * sizeof(int16_t);
  std::string bytes = "RIFF";
  PutLittle(bytes, 36 + dataBytes, 4);
  bytes += "WAVEfmt ";
  PutLittle(bytes, 16, 4);
  PutLittle(bytes, 1, 2);  // PCM
  PutLittle(bytes, static_cast<uint32_t>(channels), 2);
  PutLittle(bytes, static_cast<uint32_t>(frequency), 4);
  PutLittle(bytes, static_cast<uint32_t>(frequency) * blockAlign, 4);
  PutLittle(bytes, blockAlign, 2);
  PutLittle(bytes, 16, 2);
  bytes += "data";
  PutLittle(bytes, dataBytes, 4);
  for (int16_t sample : samples) PutLittle(bytes, static_cast<uint16_t>(sample), 2);
  std::ofstream out(file, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

}  // namespace Engine
