// zolta-sfx: synthesises every sound of the game (effects, the engine loop, the music) and
// writes them into a folder, as Ogg Vorbis or (the engine loop) 16-bit WAV. The same build
// writes the same bytes.
//
// Regenerate the committed clips after changing a recipe:
//   cmake --build --preset dev --target sounds
// which runs `zolta-sfx content/audio`; a test checks that the committed files match.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "Catalogue.h"
#include "Levels.h"
#include "OggVorbisWriter.h"
#include "engine/audio/WavWriter.h"

namespace {

namespace fs = std::filesystem;

bool WriteBytes(const fs::path& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

bool WriteSound(const Synth::Sound& sound, const fs::path& file) {
  if (file.extension() == ".wav") return Engine::WavWriter::Write(file, Synth::ToPcm16(sound.samples), Synth::SampleRate, 1);
  return WriteBytes(file, Synth::EncodeOggVorbis(sound.samples, {.sampleRate = Synth::SampleRate, .quality = sound.quality}));
}

void PrintLevels(const Synth::Sound& sound, const fs::path& file) {
  std::printf("%-18s %6.2f s  peak %6.1f dBFS  rms %6.1f dBFS  %7ju bytes\n", sound.file.c_str(),
              static_cast<double>(sound.samples.size()) / Synth::SampleRate, Synth::PeakDb(sound.samples),
              Synth::RmsDb(sound.samples), fs::file_size(file));
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app("Synthesises the game's sound clips");
  fs::path folder;
  bool quiet = false;
  app.add_option("folder", folder, "where the clips go (created if missing)")->required();
  app.add_flag("-q,--quiet", quiet, "print nothing but errors");
  CLI11_PARSE(app, argc, argv);

  fs::create_directories(folder);
  for (const Synth::Recipe& recipe : Synth::Recipes()) {
    Synth::Sound sound = recipe.make();
    fs::path file = folder / sound.file;
    if (!WriteSound(sound, file)) {
      std::fprintf(stderr, "zolta-sfx: cannot write %s\n", file.c_str());
      return 1;
    }
    if (!quiet) PrintLevels(sound, file);
  }
  return 0;
}
