/*
 * Fills in effect parameters; nothing is rendered here. Each function draws from the caller's
 * generator, and a braced list is evaluated from left to right, so the order of the fields is the
 * order of the draws. Adding, removing or moving a draw changes the values after it and so the
 * clip. Designated fields must follow their order in Effect.h, and those left out keep the
 * defaults there.
 */
#include "EffectPresets.h"

namespace Synth::Presets {

// Attack, sustain and release take at most 0.044 s together, so even the steepest slide lowers the
// pitch by only about a quarter of an octave over them.
Effect Click(Random& random) {
  return {.wave = Wave::Square,
          .frequency = random.Range(900, 1300),
          .slide = random.Range(-6, -3),
          .duty = random.Range(0.3, 0.5),
          .envelope = {.attack = 0.001, .sustain = 0.008, .release = random.Range(0.02, 0.035)},
          .lowPass = 6000};
}

// Two notes: the first lasts one step, then the second holds. From 1000 Hz it goes up to 1500 Hz,
// a fifth, or to 1335 Hz, about a fourth.
Effect Collect(Random& random) {
  return {.wave = random.Unit() < 0.5 ? Wave::Square : Wave::Triangle,
          .frequency = random.Range(800, 1100),
          .arpeggio = {1.0, random.Unit() < 0.5 ? 1.5 : 1.335},
          .arpeggioStep = random.Range(0.05, 0.08),
          .duty = 0.5,
          .envelope = {.attack = 0.002, .sustain = random.Range(0.08, 0.12), .release = random.Range(0.15, 0.25)},
          .lowPass = 7000};
}

// The negative curve slows the rise without turning it: the earliest peak would come at 2.5 / 6 =
// 0.42 s, while attack, sustain and release are over by 0.304 s.
Effect Jump(Random& random) {
  return {.wave = Wave::Square,
          .frequency = random.Range(220, 320),
          .slide = random.Range(2.5, 4.0),
          .slideCurve = random.Range(-6, -3),
          .duty = random.Range(0.2, 0.35),
          .dutySweep = random.Range(0.2, 0.6),
          .envelope = {.attack = 0.004, .sustain = random.Range(0.08, 0.14), .release = random.Range(0.1, 0.16)},
          .lowPass = 5000};
}

Effect Success(Random& random) {
  // Drawn once, because arpeggio and sustain must share it: a sustain of four steps keeps the
  // level up through all four notes. At 0.08 s the last note starts at 0.24 s and the sustain
  // lasts 0.32 s.
  double step = random.Range(0.07, 0.1);
  return {.wave = random.Unit() < 0.5 ? Wave::Square : Wave::Triangle,
          .frequency = random.Range(500, 600),
          .vibratoDepth = 0.008,
          .vibratoRate = 6,
          .arpeggio = {1.0, 1.26, 1.5, 2.0},
          .arpeggioStep = step,
          .duty = 0.4,
          .envelope = {.attack = 0.004, .decay = 0.05, .sustainLevel = 0.8, .sustain = 4 * step, .release = 0.3},
          .lowPass = 6000};
}

// A quick rise, then a fall to a body: a slow swell is lost under the music and the engine.
Effect Swoosh(Random& random) {
  // Drawn ahead of the list, so it takes the first value; moving it inline would reorder the
  // draws.
  double attack = random.Range(0.006, 0.012);
  // The low-pass opens while the noise slides down: a cutoff of 800 Hz rising 4 octaves per second
  // reaches 1600 Hz after 0.25 s.
  return {.wave = Wave::Noise,
          .frequency = random.Range(1800, 2600),
          .slide = random.Range(-2.5, -1.5),
          .envelope = {.attack = attack, .decay = 0.06, .sustainLevel = 0.6, .sustain = 0.04, .release = random.Range(0.18, 0.26)},
          .lowPass = random.Range(700, 1000),
          .lowPassSweep = random.Range(3, 5),
          .highPass = 300};
}

// The ratios dip at the fourth note before the highest one, which starts after four steps, 0.18 to
// 0.24 s in, and holds to the end.
Effect Twinkle(Random& random) {
  return {.wave = Wave::Sine,
          .frequency = random.Range(1400, 1900),
          .vibratoDepth = random.Range(0.01, 0.02),
          .vibratoRate = random.Range(18, 26),
          .arpeggio = {1.0, 1.5, 2.0, 1.5, 2.5},
          .arpeggioStep = random.Range(0.045, 0.06),
          .envelope = {.attack = 0.003, .decay = 0.05, .sustainLevel = 0.6, .sustain = 0.2, .release = 0.2}};
}

// The low-pass closes by 3 octaves per second, from 3500 Hz to 1750 Hz in a third of a second, so
// the tail grows duller.
Effect Hit(Random& random) {
  return {.wave = Wave::Noise,
          .frequency = random.Range(500, 800),
          .slide = random.Range(-4, -2.5),
          .envelope = {.attack = 0.002, .decay = 0.04, .sustainLevel = 0.5, .sustain = 0.05, .release = random.Range(0.12, 0.18)},
          .lowPass = 3500,
          .lowPassSweep = -3};
}

// Built like Hit, but lower, with a slower slide and a longer tail: its envelope adds up to
// between 0.772 and 0.972 s.
Effect Crash(Random& random) {
  return {.wave = Wave::Noise,
          .frequency = random.Range(250, 400),
          .slide = random.Range(-1.2, -0.7),
          .envelope = {.attack = 0.002, .decay = 0.12, .sustainLevel = 0.45, .sustain = 0.15, .release = random.Range(0.5, 0.7)},
          .lowPass = 5000,
          .lowPassSweep = random.Range(-2.5, -1.5)};
}

// The high-pass takes the body out of the noise, and with no slide or low-pass a thin tick
// remains.
Effect Typing(Random& random) {
  return {.wave = Wave::Noise,
          .frequency = random.Range(2500, 3500),
          .envelope = {.attack = 0.0005, .sustain = 0.003, .release = random.Range(0.015, 0.025)},
          .highPass = random.Range(1500, 2500)};
}

}  // namespace Synth::Presets
