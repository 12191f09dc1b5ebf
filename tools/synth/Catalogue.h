#pragma once
// Every clip of content/audio: its file name, its samples at their final level, and whether
// the game loops it.
#include <string>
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

std::vector<Sound> MakeSounds();

}  // namespace Synth
