#pragma once
// Loops of notes. Each track plays one instrument, an Effect whose pitch and length each note
// sets. A note still ringing at the loop's end sounds on from its start, so the loop repeats
// without a seam.
#include <cstdint>
#include <string_view>
#include <vector>

#include "Effect.h"

namespace Synth {

struct Note {
  double beat;
  double beats;
  int pitch;  // MIDI: 69 is A4 (440 Hz)
  float velocity = 1;
};

struct Track {
  Effect instrument{};
  float gain = 1;
  std::vector<Note> notes{};
};

struct Song {
  int bpm = 120;
  int beats = 4;  // the loop's length
  std::vector<Track> tracks{};
};

// "A4" is 69, "C#3" 49, "Bb2" 46; throws std::invalid_argument on anything else.
int Pitch(std::string_view name);
double PitchHz(int pitch);
// Notes laid end to end from startBeat, as "A4:1 C5:0.5 -:0.5" (pitch:beats; "-" rests).
std::vector<Note> Melody(std::string_view text, double startBeat = 0);
// A hit of pitch on each 'X' (full) or 'x' (soft) of the pattern, one character per stepBeats,
// the pattern repeated to fill beats.
std::vector<Note> Rhythm(std::string_view pattern, double stepBeats, int pitch, int beats);
// The loop's length in sample frames; throws std::invalid_argument unless it is whole.
size_t LoopFrames(const Song& song, int sampleRate);
std::vector<float> RenderLoop(const Song& song, int sampleRate, uint64_t seed);

}  // namespace Synth
