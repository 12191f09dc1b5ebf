#pragma once
// Every clip of content/audio: its file name, its samples at their final level, and whether
// the game loops it.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Synth {

constexpr int SampleRate = 44100;
constexpr double EffectPeakDb = -3;
constexpr double MusicRmsDb = -12;
constexpr double MusicPeakDb = -3;

struct Sound {
  std::string file;  // "jump_2.ogg"; ".wav" files are 16-bit PCM
  std::vector<float> samples;
  bool loops;
  float quality;  // of a Vorbis encoding
};

// One recipe a file, so a single clip can be made alone.
struct Recipe {
  std::string file;
  std::function<Sound()> make;
};

std::vector<Recipe> Recipes();
// Throws std::out_of_range for a file no recipe makes.
Sound MakeSound(std::string_view file);

}  // namespace Synth
