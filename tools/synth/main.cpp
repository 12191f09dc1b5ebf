// zolta-sfx: synthesises every sound of the game (effects, the engine loop, the music) and
// writes them as Ogg Vorbis files into a folder. The same build writes the same bytes.
//
// Regenerate the committed clips after changing a recipe:
//   cmake --build --preset dev --target sounds
// which runs `zolta-sfx content/audio`; the test SoundFilesTest checks that they match.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "Catalogue.h"
#include "Levels.h"
#include "OggVorbisWriter.h"

namespace {

bool WriteFile(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app("Synthesises the game's sound clips");
  std::filesystem::path folder;
  bool quiet = false;
  app.add_option("folder", folder, "where the .ogg files go (created if missing)")->required();
  app.add_flag("-q,--quiet", quiet, "print nothing but errors");
  CLI11_PARSE(app, argc, argv);

  std::filesystem::create_directories(folder);
  for (const Synth::Sound& sound : Synth::MakeSounds()) {
    std::string bytes = Synth::EncodeOggVorbis(sound.samples, {.sampleRate = Synth::SampleRate, .quality = sound.quality});
    if (!WriteFile(folder / sound.file, bytes)) {
      std::fprintf(stderr, "zolta-sfx: cannot write %s\n", (folder / sound.file).c_str());
      return 1;
    }
    if (!quiet)
      std::printf("%-18s %6.2f s  peak %6.1f dBFS  rms %6.1f dBFS  %7zu bytes\n", sound.file.c_str(),
                  static_cast<double>(sound.samples.size()) / Synth::SampleRate, Synth::PeakDb(sound.samples),
                  Synth::RmsDb(sound.samples), bytes.size());
  }
  return 0;
}
