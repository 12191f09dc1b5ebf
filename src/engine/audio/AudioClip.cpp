/*
 * Makes clips from sound files by handing the opened file to the Ogg Vorbis or WAV reader, whose
 * answer becomes the clip's format.
 */
#include "engine/audio/AudioClip.h"

#include <fstream>

#include "engine/audio/OggVorbisReader.h"
#include "engine/audio/WavReader.h"
#include "engine/content/ContentError.h"

namespace Engine {
namespace {

AudioFormat ReadFormat(const std::filesystem::path& file, const std::string& display) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw ContentError::At(display, "", "cannot open the file");
  // Every extension but exactly ".ogg" goes to the WAV reader.
  if (file.extension() == ".ogg") return OggVorbisReader::Read(in, display);
  return WavReader::Read(in, display);
}

}  // namespace

std::unique_ptr<Asset> AudioClip::LoadAsset(const std::string&, const std::filesystem::path& file) { return Load(file); }

std::unique_ptr<AudioClip> AudioClip::Load(const std::filesystem::path& file) {
  auto clip = std::make_unique<AudioClip>();
  clip->format = ReadFormat(file, file.generic_string());
  clip->file = file;
  // The name drops folder and extension: audio/coin.wav becomes coin.
  clip->SetName(file.stem().string());
  return clip;
}

}  // namespace Engine
