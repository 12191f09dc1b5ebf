/*
 * Builds audio test inputs without any sample files. WriteBeep computes a sine wave and hands it
 * to the engine's WavWriter, while WavWithEncoding and OggVorbis assemble bytes in a string and
 * leave the disk alone. Both append numbers with Put, whose last argument is the width in bytes,
 * so the order of the calls is the file layout. OggVorbis wraps each of its three packets in a
 * page of its own through OggPage.
 */
#include "AudioTestFiles.h"

#include <cmath>
#include <filesystem>
#include <numbers>
#include <stdexcept>
#include <vector>

#include "engine/audio/LittleEndian.h"
#include "engine/audio/WavWriter.h"

namespace AudioTest {
namespace {

using Engine::LittleEndian::Put;

std::string OggPage(uint8_t headerType, uint64_t granule, uint32_t sequence, const std::string& packet) {
  std::string page = "OggS";
  page.push_back(0);
  page.push_back(static_cast<char>(headerType));
  Put(page, granule, 8);
  Put(page, 0x5A17u, 4);
  Put(page, sequence, 4);
  Put(page, 0, 4);  // checksum: the header reader does not check it
  // The lacing values: 255 for each full segment, then the rest (up to 255 segments).
  const size_t segments = packet.size() / 255 + 1;
  // The segment count is a single byte. 65024 bytes give 254 + 1 = 255 segments; one byte more
  // needs 256.
  if (segments > 255) throw std::invalid_argument("an Ogg page holds at most 65024 bytes of one packet");
  page.push_back(static_cast<char>(segments));
  page.append(segments - 1, '\xFF');
  // The last value is below 255 and ends the packet: 510 bytes give 255, 255, 0.
  page.push_back(static_cast<char>(packet.size() % 255));
  return page + packet;
}

}  // namespace

void WriteBeep(const std::filesystem::path& file, const Beep& beep) {
  auto frames = static_cast<size_t>(std::lround(beep.seconds * beep.frequency));
  std::vector<int16_t> samples;
  for (size_t i = 0; i < frames; ++i) {
    double phase = 2 * std::numbers::pi * beep.pitch * static_cast<double>(i) / beep.frequency;
    auto value = static_cast<int16_t>(std::lround(beep.amplitude * 32767 * std::sin(phase)));
    // Samples are interleaved, so each frame repeats its value once per channel.
    samples.insert(samples.end(), static_cast<size_t>(beep.channels), value);
  }
  std::filesystem::create_directories(file.parent_path());
  if (!Engine::WavWriter::Write(file, samples, beep.frequency, beep.channels))
    throw std::runtime_error("cannot write " + file.string());
}

std::string WavWithEncoding(uint16_t encoding, uint32_t dataBytes) {
  std::string bytes = "RIFF";
  // The size after this field: 4 for "WAVE", 24 for the fmt chunk, 8 for the data header, then the
  // data.
  Put(bytes, 36 + dataBytes, 4);
  bytes += "WAVEfmt ";
  Put(bytes, 16, 4);
  Put(bytes, encoding, 2);
  Put(bytes, 1, 2);
  Put(bytes, 8000, 4);
  Put(bytes, 16000, 4);
  Put(bytes, 2, 2);
  Put(bytes, 16, 2);
  bytes += "data";
  Put(bytes, dataBytes, 4);
  return bytes + std::string(dataBytes, '\0');
}

std::string OggVorbis(int frequency, int channels, int64_t frames, const std::string& codec, size_t lastPacketBytes) {
  std::string identification(1, '\x01');
  identification += codec;
  Put(identification, 0, 4);  // version
  identification.push_back(static_cast<char>(channels));
  Put(identification, static_cast<uint32_t>(frequency), 4);
  identification += std::string(12, '\0');  // bit rates
  identification += "\xB8\x01";      // block sizes, framing
  // Flag 0x02 marks the stream's first page and 0x04 its last.
  return OggPage(0x02, 0, 0, identification) + OggPage(0x00, 0, 1, std::string(40, 'h')) +
         OggPage(0x04, static_cast<uint64_t>(frames), 2, std::string(lastPacketBytes, 'a'));
}

}  // namespace AudioTest
