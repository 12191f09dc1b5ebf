/*
 * Builds the whole file in memory, a 44-byte header followed by the samples, then writes it in one
 * call.
 */
#include "engine/audio/WavWriter.h"

#include <fstream>
#include <string>

#include "engine/audio/LittleEndian.h"

namespace Engine {

bool WavWriter::Write(const std::filesystem::path& file, std::span<const int16_t> samples, int frequency,
                      int channels) {
  const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * sizeof(int16_t));
  const uint32_t blockAlign = static_cast<uint32_t>(channels) * sizeof(int16_t);
  std::string bytes;
  bytes.reserve(44 + dataBytes);
  bytes += "RIFF";
  // The RIFF size leaves out its own tag and length field: 44 - 8 = 36 header bytes plus the
  // samples.
  LittleEndian::Put(bytes, 36 + dataBytes, 4);
  bytes += "WAVEfmt ";
  LittleEndian::Put(bytes, 16, 4);
  LittleEndian::Put(bytes, 1, 2);  // PCM
  LittleEndian::Put(bytes, static_cast<uint32_t>(channels), 2);
  LittleEndian::Put(bytes, static_cast<uint32_t>(frequency), 4);
  // Bytes per second: 44100 Hz in stereo gives 44100 * 4 = 176400.
  LittleEndian::Put(bytes, static_cast<uint32_t>(frequency) * blockAlign, 4);
  LittleEndian::Put(bytes, blockAlign, 2);
  LittleEndian::Put(bytes, 16, 2);
  bytes += "data";
  LittleEndian::Put(bytes, dataBytes, 4);
  // The cast keeps the bit pattern, so -1 is stored as 0xFFFF.
  for (int16_t sample : samples) LittleEndian::Put(bytes, static_cast<uint16_t>(sample), 2);
  std::ofstream out(file, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

}  // namespace Engine
