#pragma once
// Sound files made in code for the audio tests: sine beeps as WAV, and Ogg Vorbis headers
// (an identification page and a last page; enough for the header reader, not for a decoder).
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

namespace AudioTest {

struct Beep {
  double seconds = 0.5;
  int frequency = 22050;
  int channels = 1;
  double pitch = 440;
  float amplitude = 0.5f;
};

// Writes a 16-bit PCM WAV file holding a sine beep (folders are created).
void WriteBeep(const std::filesystem::path& file, const Beep& beep = {});
// A WAV file's bytes with the given encoding tag and data size, for malformed-file cases.
std::string WavWithEncoding(uint16_t encoding, uint32_t dataBytes);
// An Ogg stream whose first packet is a Vorbis identification header (codec "vorbis") and
// whose last page has granule position frames and a packet of lastPacketBytes.
std::string OggVorbis(int frequency, int channels, int64_t frames, const std::string& codec = "vorbis",
                      size_t lastPacketBytes = 100);

}  // namespace AudioTest
