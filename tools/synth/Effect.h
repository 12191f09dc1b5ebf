#pragma once
// An arcade sound effect: one oscillator whose pitch slides, wobbles (vibrato) and steps
// (arpeggio), shaped by an ADSR envelope and one-pole filters. Rendering is a pure function of
// the parameters and the seed.
#include <cstdint>
#include <vector>

#include "Envelope.h"
#include "Oscillator.h"

namespace Synth {

struct Effect {
  Wave wave = Wave::Square;
  double frequency = 440;        // Hz at the start
  double slide = 0;              // octaves per second
  double slideCurve = 0;         // change of the slide, octaves per second per second
  double vibratoDepth = 0;       // a fraction of the frequency
  double vibratoRate = 0;        // Hz
  std::vector<double> arpeggio{};  // frequency ratios, one per arpeggioStep; the last one holds
  double arpeggioStep = 0.1;     // seconds
  double duty = 0.5;             // square: the high part of a period
  double dutySweep = 0;          // per second
  Adsr envelope{};
  double lowPass = 0;       // cutoff Hz; 0 leaves it open
  double lowPassSweep = 0;  // octaves per second
  double highPass = 0;      // cutoff Hz; 0: none
};

// The oscillator's frequency t seconds in.
double FrequencyAt(const Effect& effect, double t, int sampleRate);
// Samples in [-1, 1] for the envelope's length.
std::vector<float> Render(const Effect& effect, int sampleRate, uint64_t seed);

}  // namespace Synth
