/*
 * Checks the synthesiser's parts from the bottom up: oscillator, envelope, effect, note text, song
 * loop, engine hum and level tools. Most inputs are small enough that the expected values can be
 * worked out by hand, and the tables of cases hold those values. The loop tests share the seam
 * measures of LoopSeam.h, which compare the step from last sample to first with the steps inside.
 * Nothing is read from disk, and the tests keep no state between them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <stdexcept>

#include "Effect.h"
#include "EngineHum.h"
#include "Envelope.h"
#include "Levels.h"
#include "LoopSeam.h"
#include "Music.h"
#include "Oscillator.h"

namespace {

using namespace Synth;

// At this rate 441 Hz has a period of exactly 100 samples, which the periodicity test relies on.
constexpr int Rate = 44100;

// One oscillator produces the whole buffer, so its phase runs on from sample to sample.
std::vector<float> Oscillate(Wave wave, double frequency, size_t frames, double duty = 0.5) {
  Oscillator oscillator(wave, 7);
  std::vector<float> samples(frames);
  for (float& x : samples) x = oscillator.Next(frequency, Rate, duty);
  return samples;
}

// Zero counts as positive, so a wave that touches zero on its way down changes sign once and not
// twice.
size_t SignChanges(const std::vector<float>& samples) {
  size_t changes = 0;
  for (size_t i = 1; i < samples.size(); ++i) changes += (samples[i - 1] < 0) != (samples[i] < 0);
  return changes;
}

struct WaveCase {
  Wave wave;
  const char* name;
};

class OscillatorTest : public ::testing::TestWithParam<WaveCase> {};

// 441 Hz is 100 samples a period: a second holds 441 whole periods, each the same.
TEST_P(OscillatorTest, IsPeriodicBoundedAndCentred) {
  std::vector<float> samples = Oscillate(GetParam().wave, 441, Rate);
  for (float x : samples) ASSERT_LE(std::fabs(x), 1.0f);
  // The buffer holds exactly one second, so dividing by Rate gives the mean.
  double mean = std::accumulate(samples.begin(), samples.end(), 0.0) / Rate;
  EXPECT_NEAR(mean, 0.0, 0.02);
  EXPECT_NEAR(static_cast<double>(SignChanges(samples)), 2.0 * 441, 2.0);
  // Away from the edges of square and saw, where rounding of the phase may fall either side.
  for (size_t i = 0; i + 100 < samples.size(); i += 997) {
    // Half a period is 50 samples, so remainders 0, 1 and 49 lie next to an edge and are skipped.
    // The stride of 997 shifts the phase at each step: i = 997 has remainder 47 and is compared
    // with sample 1097.
    if (i % 50 > 1 && i % 50 < 49) {
      EXPECT_NEAR(samples[i], samples[i + 100], 1e-3) << "sample " << i;
    }
  }
}

// Noise is left out because it does not repeat from period to period; it has its own test below.
INSTANTIATE_TEST_SUITE_P(Waves, OscillatorTest,
                         ::testing::Values(WaveCase{Wave::Square, "square"}, WaveCase{Wave::Saw, "saw"},
                                           WaveCase{Wave::Triangle, "triangle"}, WaveCase{Wave::Sine, "sine"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(OscillatorShape, SineStartsAtAZeroCrossingAndSquareFollowsItsDuty) {
  EXPECT_EQ(Oscillate(Wave::Sine, 441, 1)[0], 0.0f);
  std::vector<float> square = Oscillate(Wave::Square, 441, Rate, 0.25);
  // Counts samples equal to exactly 1, so the square's high level has to be full scale without
  // rounding. A duty of 0.25 keeps it there for a quarter of the second.
  double high = static_cast<double>(std::count(square.begin(), square.end(), 1.0f)) / Rate;
  EXPECT_NEAR(high, 0.25, 0.01);
}

// Noise takes a new level sixteen times a period: its brightness follows the pitch.
TEST(OscillatorShape, NoiseChangesLevelSixteenTimesAPeriod) {
  for (double frequency : {100.0, 441.0}) {
    std::vector<float> noise = Oscillate(Wave::Noise, frequency, Rate);
    size_t changes = 0;
    for (size_t i = 1; i < noise.size(); ++i) changes += noise[i] != noise[i - 1];
    // 100 Hz should give about 1600 changes in the second and 441 Hz about 7056, each within 2
    // percent.
    EXPECT_NEAR(static_cast<double>(changes), 16 * frequency, 0.02 * 16 * frequency) << frequency << " Hz";
    for (float x : noise) ASSERT_LE(std::fabs(x), 1.0f);
  }
}

struct EnvelopeCase {
  double t;
  double level;
};

class EnvelopeTest : public ::testing::TestWithParam<EnvelopeCase> {};

TEST_P(EnvelopeTest, LevelAtTime) {
  // The stages end at 0.1, 0.2, 0.4 and 0.6 s. Halfway through the decay, at 0.15 s, the level is
  // 0.75, and halfway through the release, at 0.5 s, it is 0.25. Times before the start and after
  // the end give 0.
  Adsr adsr{.attack = 0.1, .decay = 0.1, .sustainLevel = 0.5, .sustain = 0.2, .release = 0.2};
  EXPECT_NEAR(adsr.At(GetParam().t), GetParam().level, 1e-9) << "t = " << GetParam().t;
  EXPECT_DOUBLE_EQ(adsr.Length(), 0.6);
}

INSTANTIATE_TEST_SUITE_P(Stages, EnvelopeTest,
                         ::testing::Values(EnvelopeCase{-0.1, 0}, EnvelopeCase{0, 0}, EnvelopeCase{0.05, 0.5},
                                           EnvelopeCase{0.1, 1}, EnvelopeCase{0.15, 0.75}, EnvelopeCase{0.25, 0.5},
                                           EnvelopeCase{0.5, 0.25}, EnvelopeCase{0.6, 0}, EnvelopeCase{2, 0}));

struct FrequencyCase {
  const char* what;
  Effect effect;
  double t;
  double hz;
};

class EffectFrequencyTest : public ::testing::TestWithParam<FrequencyCase> {};

TEST_P(EffectFrequencyTest, AtTime) {
  const FrequencyCase& c = GetParam();
  EXPECT_NEAR(FrequencyAt(c.effect, c.t, Rate), c.hz, 1e-6) << c.what;
}

// Slides count in octaves: 300 Hz doubles to 600 after one second at slide 1. With slide 2 and
// curve -4 the exponent is 2 - 4/2 = 0, back at the start. At 0.15 s an arpeggio of 0.1 s steps is
// on its second factor, 400 * 1.5 = 600. Vibrato crests a quarter of the way through its cycle,
// 1000 * 1.1. The last two rows run far past the limits and are held at 22050 Hz and 1 Hz.
INSTANTIATE_TEST_SUITE_P(
    Modulations, EffectFrequencyTest,
    ::testing::Values(FrequencyCase{"an octave a second, after a second", {.frequency = 300, .slide = 1}, 1, 600},
                      FrequencyCase{"a slide that curves back to the start", {.frequency = 300, .slide = 2, .slideCurve = -4}, 1, 300},
                      FrequencyCase{"the arpeggio's second step", {.frequency = 400, .arpeggio = {1, 1.5}, .arpeggioStep = 0.1}, 0.15, 600},
                      FrequencyCase{"the arpeggio's last step holds", {.frequency = 400, .arpeggio = {1, 2}, .arpeggioStep = 0.1}, 5, 800},
                      FrequencyCase{"vibrato at its crest", {.frequency = 1000, .vibratoDepth = 0.1, .vibratoRate = 1}, 0.25, 1100},
                      FrequencyCase{"a slide up stops at the Nyquist limit", {.frequency = 8000, .slide = 10}, 1, Rate / 2.0},
                      FrequencyCase{"a slide down stops above 0", {.frequency = 100, .slide = -40}, 1, 1}));

TEST(EffectRender, LastsTheEnvelopeAndFadesInAndOut) {
  Effect effect{.wave = Wave::Square, .frequency = 500, .envelope = {.attack = 0.01, .sustain = 0.1, .release = 0.1}, .lowPass = 4000};
  std::vector<float> samples = Render(effect, Rate, 1);
  // Attack, sustain and release add up to 0.21 s; a fraction of a frame would be rounded up.
  ASSERT_EQ(samples.size(), static_cast<size_t>(std::ceil(0.21 * Rate)));
  EXPECT_LT(std::fabs(samples.front()), 0.01f);
  EXPECT_LT(std::fabs(samples.back()), 0.01f);
  EXPECT_GT(RmsDb(samples), -10.0);
  // The same effect and seed must give identical samples, which byte-for-byte reproducible clips
  // depend on.
  EXPECT_EQ(Render(effect, Rate, 1), samples);
}

TEST(EffectRender, TheSeedChangesOnlyTheNoise) {
  Effect noise{.wave = Wave::Noise, .frequency = 2000};
  Effect tone{.wave = Wave::Saw, .frequency = 2000};
  EXPECT_NE(Render(noise, Rate, 1), Render(noise, Rate, 2));
  EXPECT_EQ(Render(tone, Rate, 1), Render(tone, Rate, 2));
}

struct PitchCase {
  const char* name;
  int pitch;
};

class PitchTest : public ::testing::TestWithParam<PitchCase> {};

TEST_P(PitchTest, NameToMidiNumber) { EXPECT_EQ(Pitch(GetParam().name), GetParam().pitch); }

// The number is 12 * (octave + 1) plus the semitone above C: C#3 is 48 + 1 and Bb2 is 36 + 10. B9
// gives 131, beyond MIDI's top of 127, and is still accepted.
INSTANTIATE_TEST_SUITE_P(Names, PitchTest,
                         ::testing::Values(PitchCase{"A4", 69}, PitchCase{"C4", 60}, PitchCase{"C#3", 49}, PitchCase{"Bb2", 46},
                                           PitchCase{"G#5", 80}, PitchCase{"C0", 12}, PitchCase{"B9", 131}));

TEST(PitchNames, OthersAreRefused) {
  // In turn: an unknown letter, a lower-case letter, no octave, an accidental without octave, a
  // two-digit octave, an unknown accidental, and empty text.
  for (const char* bad : {"H4", "a4", "A", "A#", "A10", "Ax4", ""}) EXPECT_THROW(Pitch(bad), std::invalid_argument) << bad;
  EXPECT_DOUBLE_EQ(PitchHz(69), 440.0);
  // Twelve semitones double the frequency; 60 lies nine below 69, so it is 440 * 2^(-9/12).
  EXPECT_DOUBLE_EQ(PitchHz(81), 880.0);
  EXPECT_NEAR(PitchHz(60), 261.6256, 1e-4);
}

TEST(MelodyText, NotesFollowEachOtherAndRestsLeaveGaps) {
  // The second argument is the starting beat. A4 takes beat 4 to 5, the rest moves on to 5.5, C5
  // ends at 6 and E5 starts there. The rest makes no note, and the double space does no harm.
  std::vector<Note> notes = Melody("A4:1  -:0.5 C5:0.5 E5:2", 4);
  ASSERT_EQ(notes.size(), 3u);
  EXPECT_EQ(notes[0].beat, 4);
  EXPECT_EQ(notes[0].beats, 1);
  EXPECT_EQ(notes[0].pitch, 69);
  EXPECT_EQ(notes[1].beat, 5.5);
  EXPECT_EQ(notes[1].pitch, 72);
  EXPECT_EQ(notes[2].beat, 6);
  EXPECT_EQ(notes[2].beats, 2);
  // A length is required, must be a number above zero and may have nothing after it.
  for (const char* bad : {"A4", "A4:x", "A4:0", "A4:1beat", "Q4:1"}) EXPECT_THROW(Melody(bad), std::invalid_argument) << bad;
}

TEST(RhythmPattern, RepeatsOverTheBeatsWithAccents) {
  // Four steps of 0.25 fill one beat, so the pattern plays twice in two beats. X strikes at full
  // velocity, x at 0.55, and a dot is silent.
  std::vector<Note> hits = Rhythm("X.x.", 0.25, 40, 2);
  ASSERT_EQ(hits.size(), 4u);
  const double beats[] = {0, 0.5, 1, 1.5};
  const float velocities[] = {1, 0.55f, 1, 0.55f};
  for (size_t i = 0; i < hits.size(); ++i) {
    EXPECT_EQ(hits[i].beat, beats[i]);
    EXPECT_EQ(hits[i].velocity, velocities[i]);
    EXPECT_EQ(hits[i].pitch, 40);
  }
}

TEST(SongLoop, LengthIsWholeFramesOrRefused) {
  // 32 beats at 140 bpm last 32 * 60 / 140 s, exactly 604800 frames at 44100 Hz. Four beats at 97
  // bpm come to about 109113.4 frames, which no loop can hold without drifting, so that tempo is
  // refused, as is a tempo of zero.
  EXPECT_EQ(LoopFrames({.bpm = 140, .beats = 32}, Rate), 604800u);
  EXPECT_EQ(LoopFrames({.bpm = 100, .beats = 32}, Rate), 846720u);
  EXPECT_THROW(LoopFrames({.bpm = 97, .beats = 4}, Rate), std::invalid_argument);
  EXPECT_THROW(LoopFrames({.bpm = 0, .beats = 4}, Rate), std::invalid_argument);
}

// Four beats at 120 bpm make a loop of two seconds. A note on beat 3 lasts until the end of the
// loop, so its release of 0.6 s falls after the wrap; one on beat 1 fades out well inside.
Song OneNote(double beat) {
  Effect pad{.wave = Wave::Triangle, .envelope = {.attack = 0.01, .decay = 0, .sustainLevel = 1, .release = 0.6}};
  return {.bpm = 120, .beats = 4, .tracks = {{.instrument = pad, .notes = {{beat, 1, Pitch("A3")}}}}};
}

// A note near the end rings on into the start: moving it two beats on turns the loop by two
// beats, and nothing is cut.
TEST(SongLoop, ANoteRingingPastTheEndSoundsOnFromTheStart) {
  std::vector<float> early = RenderLoop(OneNote(1), Rate, 3);
  std::vector<float> late = RenderLoop(OneNote(3), Rate, 3);
  // Two beats at 120 bpm last one second, hence Rate frames.
  size_t twoBeats = Rate;
  ASSERT_EQ(late.size(), 2 * static_cast<size_t>(Rate));
  // The length is added before subtracting so that the unsigned index cannot wrap below zero:
  // late[0] is compared with early[44100].
  for (size_t i = 0; i < late.size(); ++i) ASSERT_FLOAT_EQ(late[i], early[(i + late.size() - twoBeats) % late.size()]) << i;
  // The first tenth of a second holds only the tail of the late note; a cut tail would leave
  // silence here.
  EXPECT_GT(RmsDb(std::span(late).first(Rate / 10)), -20.0);
  EXPECT_LE(SynthTest::WrapStep(late), SynthTest::LargestStep(late));
}

struct HumCase {
  int firing;
  int lumpiness;
};

class EngineLoopTest : public ::testing::TestWithParam<HumCase> {};

// Whole-hertz partials over one second: the loop starts on a rising zero crossing and its last
// samples lead into the first as the waveform runs on (the second difference there is no larger
// than anywhere inside).
TEST_P(EngineLoopTest, LoopsWithoutASeam) {
  std::vector<float> loop = RenderEngineLoop({.firing = GetParam().firing, .lumpiness = GetParam().lumpiness}, Rate);
  ASSERT_EQ(loop.size(), static_cast<size_t>(Rate));
  EXPECT_EQ(loop[0], 0.0f);
  EXPECT_GT(loop[1], 0.0f);
  EXPECT_LT(loop.back(), 0.0f);
  const size_t frames = loop.size();
  auto at = [&](size_t i) { return loop[i % frames]; };
  // The second difference, which shows a kink even where the step itself is small. Adding frames -
  // 1 stands for i - 1 and keeps i = 0 from underflowing, so the neighbour of the first sample is
  // the last.
  auto bend = [&](size_t i) { return std::fabs(at(i + 1) - 2 * at(i) + at(i + frames - 1)); };
  float largestBend = 0;
  // Only indices whose neighbours both lie inside the loop count here; the two bends that reach
  // across the seam are then held to this maximum.
  for (size_t i = 1; i + 1 < frames; ++i) largestBend = std::max(largestBend, bend(i));
  EXPECT_LE(bend(frames - 1), largestBend);
  EXPECT_LE(bend(0), largestBend);
  EXPECT_LE(SynthTest::WrapStep(loop), SynthTest::LargestStep(loop));
  EXPECT_LE(PeakDb(loop), 0.0);
}

INSTANTIATE_TEST_SUITE_P(Hums, EngineLoopTest, ::testing::Values(HumCase{46, 23}, HumCase{55, 11}, HumCase{71, 3}));

TEST(Levels, MeasureAndSet) {
  std::vector<float> samples = {0.5f, -0.25f, 0.5f, -0.5f};
  EXPECT_NEAR(PeakDb(samples), -6.0206, 1e-3);
  std::vector<float> flat(100, 0.5f);
  EXPECT_NEAR(RmsDb(flat), -6.0206, 1e-3);
  // Silence measures as minus infinity and is not an error.
  EXPECT_EQ(RmsDb(std::vector<float>(10, 0.0f)), -INFINITY);
  SetPeak(samples, -3);
  EXPECT_NEAR(PeakDb(samples), -3, 1e-6);
  // Setting the peak applies one gain to the whole buffer, so ratios and signs between samples
  // survive.
  EXPECT_FLOAT_EQ(samples[1] / samples[0], -0.5f);
}

TEST(Levels, Pcm16RoundsAndHoldsTheRange) {
  std::vector<float> samples = {0, 0.5f, -0.5f, 1, -1, 1.5f, -2, 1.0f / 32767};
  // 0.5 * 32767 is 16383.5 and rounds away from zero, to 16384 or -16384. Values beyond full scale
  // are held at 32767 and -32767, so the range is symmetric.
  std::vector<int16_t> expected = {0, 16384, -16384, 32767, -32767, 32767, -32767, 1};
  EXPECT_EQ(ToPcm16(samples), expected);
}

TEST(Levels, RmsStopsAtThePeakCeiling) {
  std::vector<float> spiky(1000, 0.01f);
  spiky[10] = 1;
  // A single sample at 1 over a floor of 0.01 has an RMS near -29.6 dB. Raising that to -12 would
  // push the peak far above full scale, so the gain stops once the peak is at -3 dB.
  SetRms(spiky, -12, -3);
  EXPECT_NEAR(PeakDb(spiky), -3, 1e-6);
  EXPECT_LT(RmsDb(spiky), -12);
  std::vector<float> flat(1000, 0.01f);
  // Here peak and RMS are equal, so -12 dB is reached with room left below the ceiling.
  SetRms(flat, -12, -3);
  EXPECT_NEAR(RmsDb(flat), -12, 1e-4);
}

TEST(Levels, SaturationKeepsThePeakSignAndOrderAndLiftsTheRest) {
  std::vector<float> samples = {-2, -1, -0.2f, 0, 0.1f, 0.5f, 1, 2};
  std::vector<float> before = samples;
  Saturate(samples, 1.5);
  EXPECT_NEAR(PeakDb(samples), 0, 1e-6);
  // The input is sorted, so a sorted result shows that the curve does not fold over.
  EXPECT_TRUE(std::is_sorted(samples.begin(), samples.end()));
  EXPECT_EQ(samples[3], 0.0f);
  // The input peak is 2, so half of each value is what plain scaling to full scale would give.
  // Saturation may not fall below that, and 0.5 must end strictly above 0.25.
  for (size_t i = 0; i < samples.size(); ++i) EXPECT_GE(std::fabs(samples[i]), std::fabs(before[i]) / 2) << i;
  EXPECT_GT(samples[5], 0.25f);
}

}  // namespace
