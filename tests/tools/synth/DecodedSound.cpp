/*
 * Reads a whole clip into floats, choosing the decoder by file extension: .wav is parsed by hand,
 * and other files go to libvorbisfile. Both paths report failure as a result without samples.
 */
#include "DecodedSound.h"

#include <vorbis/vorbisfile.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/audio/LittleEndian.h"

namespace SynthTest {
namespace {

constexpr size_t WavHeaderBytes = 44;  // RIFF, fmt and data headers, as the engine's writer lays them

DecodedSound DecodeWav(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  DecodedSound sound;
  // The data tag must sit at byte 36, so a file with extra chunks before it is refused.
  if (bytes.size() < WavHeaderBytes || bytes.compare(36, 4, "data") != 0) return sound;
  const auto* raw = reinterpret_cast<const unsigned char*>(bytes.data());
  sound.channels = static_cast<int>(Engine::LittleEndian::Read(raw + 22, 2));
  sound.sampleRate = static_cast<int>(Engine::LittleEndian::Read(raw + 24, 4));
  // Steps by whole 16-bit samples; an odd last byte is ignored.
  for (size_t at = WavHeaderBytes; at + 1 < bytes.size(); at += 2)
    sound.samples.push_back(static_cast<int16_t>(Engine::LittleEndian::Read(raw + at, 2)) / 32767.0f);
  return sound;
}

DecodedSound DecodeVorbis(const std::filesystem::path& file) {
  DecodedSound sound;
  OggVorbis_File vf;
  if (ov_fopen(file.c_str(), &vf) != 0) return sound;
  vorbis_info* info = ov_info(&vf, -1);
  sound.sampleRate = static_cast<int>(info->rate);
  sound.channels = info->channels;
  float** pcm = nullptr;
  int section = 0;
  long frames = 0;
  while ((frames = ov_read_float(&vf, &pcm, 4096, &section)) > 0) sound.samples.insert(sound.samples.end(), pcm[0], pcm[0] + frames);
  ov_clear(&vf);
  // The loop also ends on a negative error code, and then the part already decoded is dropped.
  if (frames < 0) sound.samples.clear();
  return sound;
}

}  // namespace

DecodedSound Decode(const std::filesystem::path& file) {
  return file.extension() == ".wav" ? DecodeWav(file) : DecodeVorbis(file);
}

}  // namespace SynthTest
