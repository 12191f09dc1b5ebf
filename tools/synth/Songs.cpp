/*
 * Describes each tune as data: instruments as Effect settings, chords, melody text and drum
 * patterns, gathered into a Song. The bass and arpeggio builders turn a chord list into notes, one
 * chord to a bar of four beats, while Drum repeats a one-bar pattern over the loop. The parts of a
 * song have to agree in length: 32 beats take eight chords and a melody that adds up to 32.
 */
#include "Songs.h"

#include <array>
#include <string_view>

namespace Synth::Songs {
namespace {

constexpr int BeatsPerBar = 4;
constexpr double Sixteenth = 0.25;

// With sustainLevel 0 the hit dies away in its decay, whatever sustain RenderLoop works out. At
// 100 bpm a sixteenth sounds for 0.135 s, less than attack and decay together, so sustain becomes
// 0 and the decay still runs in full, past the step.
Effect Kick() {
  return {.wave = Wave::Sine,
          .slide = -7,
          .envelope = {.attack = 0.002, .decay = 0.16, .sustainLevel = 0, .sustain = 0, .release = 0.01}};
}

Effect Snare() {
  return {.wave = Wave::Noise,
          .envelope = {.attack = 0.001, .decay = 0.12, .sustainLevel = 0, .sustain = 0, .release = 0.01},
          .lowPass = 7000,
          .highPass = 900};
}

Effect HiHat() {
  return {.wave = Wave::Noise,
          .envelope = {.attack = 0.001, .decay = 0.035, .sustainLevel = 0, .sustain = 0, .release = 0.005},
          .highPass = 6000};
}

// Tuned so the drums sit where a kit would: a deep kick, a mid snare, a hiss.
const int KickPitch = Pitch("G2");
// C8 is pitch 108, about 4186 Hz. At that frequency the noise oscillator steps about 67000 times a
// second, so at 44100 Hz each sample draws a new level.
const int SnarePitch = Pitch("C8");
const int HatPitch = Pitch("C8");

// The bar holds sixteen characters, one per sixteenth; 32 beats make 128 steps, so it plays eight
// times.
Track Drum(Effect sound, float gain, std::string_view bar, int pitch, int beats) {
  return {.instrument = sound, .gain = gain, .notes = Rhythm(bar, Sixteenth, pitch, beats)};
}

// One chord a bar: its root and its other tones in rising order.
struct Chord {
  // Kept as text until a builder passes it to Pitch, so the characters must outlive the chord; the
  // songs use literals.
  std::string_view root;
  std::array<int, 3> above;  // semitones over the root
};

constexpr Chord Minor(std::string_view root) { return {root, {3, 7, 12}}; }
constexpr Chord Major(std::string_view root) { return {root, {4, 7, 12}}; }

// The root on every eighth, jumping an octave on the third and seventh.
std::vector<Note> OctaveBass(const std::vector<Chord>& chords) {
  std::vector<Note> notes;
  for (size_t bar = 0; bar < chords.size(); ++bar)
    for (int eighth = 0; eighth < 2 * BeatsPerBar; ++eighth) {
      // Counted from 0, eighths 2 and 6 pass, the second and fourth beats of the bar.
      int octave = eighth % 4 == 2 ? 12 : 0;
      notes.push_back({static_cast<double>(bar * BeatsPerBar) + 0.5 * eighth, 0.5, Pitch(chords[bar].root) + octave,
                       eighth % 2 == 0 ? 1.0f : 0.7f});
    }
  return notes;
}

// The root for two beats, then its fifth.
std::vector<Note> RootFifthBass(const std::vector<Chord>& chords) {
  std::vector<Note> notes;
  for (size_t bar = 0; bar < chords.size(); ++bar) {
    double start = static_cast<double>(bar * BeatsPerBar);
    notes.push_back({start, 2, Pitch(chords[bar].root)});
    // A fifth is seven semitones: C3 (48) is followed by G3 (55).
    notes.push_back({start + 2, 2, Pitch(chords[bar].root) + 7, 0.8f});
  }
  return notes;
}

// Up and down the chord in eighths, transposed by semitones.
std::vector<Note> Arpeggio(const std::vector<Chord>& chords, int transpose) {
  static constexpr int Order[] = {0, 1, 2, 3, 2, 1, 2, 1};
  std::vector<Note> notes;
  for (size_t bar = 0; bar < chords.size(); ++bar) {
    int root = Pitch(chords[bar].root) + transpose;
    for (int eighth = 0; eighth < 2 * BeatsPerBar; ++eighth) {
      // Order 0 means the root; 1 to 3 are shifted down by one to index above. A major chord
      // therefore runs 0, 4, 7, 12, 7, 4, 7, 4.
      int tone = Order[eighth] == 0 ? 0 : chords[bar].above[Order[eighth] - 1];
      notes.push_back({static_cast<double>(bar * BeatsPerBar) + 0.5 * eighth, 0.5, root + tone, 0.8f});
    }
  }
  return notes;
}

}  // namespace

Song Ringtone() {
  // The zero sustain is replaced for each note: a quarter beat at 150 bpm lasts 0.1 s and sounds
  // for 0.09, which leaves 0.047 after attack and decay.
  Effect bell{.wave = Wave::Square,
              .vibratoDepth = 0.004,
              .vibratoRate = 7,
              .duty = 0.25,
              .envelope = {.attack = 0.003, .decay = 0.04, .sustainLevel = 0.6, .sustain = 0, .release = 0.05},
              .lowPass = 5000};
  // The notes take 4.5 beats and the closing rest fills the 8, so at 150 bpm 1.8 s of ringing is
  // followed by 1.4 s of pause.
  std::string_view ring = "C6:0.25 G5:0.25 E6:0.25 G5:0.25 C6:0.25 G5:0.25 E6:0.5 -:0.5 "
                          "D6:0.25 B5:0.25 F6:0.25 B5:0.25 D6:0.25 B5:0.25 G6:0.5 -:3.5";
  return {.bpm = 150, .beats = 8, .tracks = {{.instrument = bell, .notes = Melody(ring)}}};
}

Song Call() {
  constexpr int Beats = 32;
  // Eight chords of four beats fill Beats exactly; a ninth would wrap round and sound over the
  // first.
  const std::vector<Chord> chords = {Major("C3"), Minor("A2"), Major("F2"), Major("G2"),
                                     Major("C3"), Minor("A2"), Minor("D3"), Major("G2")};
  Effect bass{.wave = Wave::Triangle,
              .envelope = {.attack = 0.01, .decay = 0.2, .sustainLevel = 0.7, .release = 0.15},
              .lowPass = 800};
  Effect pluck{.wave = Wave::Square,
               .duty = 0.3,
               .envelope = {.attack = 0.003, .decay = 0.12, .sustainLevel = 0.2, .release = 0.1},
               .lowPass = 1800};
  Effect flute{.wave = Wave::Sine,
               .vibratoDepth = 0.006,
               .vibratoRate = 5,
               .envelope = {.attack = 0.04, .decay = 0.1, .sustainLevel = 0.8, .release = 0.25}};
  // Double spaces mark the bars for the reader and Words skips them; each bar adds up to 4 beats.
  std::string_view melody = "E5:1.5 D5:0.5 C5:1 G4:1  A4:1.5 C5:0.5 E5:2  F5:1.5 E5:0.5 C5:1 A4:1  B4:1 D5:1 G5:2 "
                            "G5:1.5 E5:0.5 C5:1 E5:1  A5:1 G5:1 E5:2  F5:1.5 E5:0.5 D5:1 A4:1  B4:1 D5:1 G4:2";
  return {.bpm = 100,
          .beats = Beats,
          .tracks = {{.instrument = bass, .gain = 0.8f, .notes = RootFifthBass(chords)},
                     {.instrument = pluck, .gain = 0.18f, .notes = Arpeggio(chords, 12)},
                     {.instrument = flute, .gain = 0.45f, .notes = Melody(melody)},
                     Drum(Kick(), 0.45f, "X.......x.......", KickPitch, Beats),
                     Drum(Snare(), 0.12f, "....x.......x...", SnarePitch, Beats),
                     Drum(HiHat(), 0.1f, "..x...x...x...x.", HatPitch, Beats)}};
}

Song Run() {
  constexpr int Beats = 32;
  // The closing E major contains the G# of the melody's last bar and leads back to the A minor
  // that opens the loop.
  const std::vector<Chord> chords = {Minor("A2"), Major("F2"), Major("C3"), Major("G2"),
                                     Minor("A2"), Major("F2"), Major("G2"), Major("E2")};
  Effect bass{.wave = Wave::Saw,
              .envelope = {.attack = 0.004, .decay = 0.08, .sustainLevel = 0.6, .release = 0.04},
              .lowPass = 700};
  Effect lead{.wave = Wave::Square,
              .vibratoDepth = 0.005,
              .vibratoRate = 6,
              .duty = 0.25,
              .envelope = {.attack = 0.005, .decay = 0.08, .sustainLevel = 0.6, .release = 0.08},
              .lowPass = 3500};
  std::string_view melody =
      "A4:0.5 C5:0.5 E5:1 D5:0.5 C5:0.5 A4:1  F4:0.5 A4:0.5 C5:1 A4:0.5 C5:0.5 F5:1 "
      "E5:0.5 D5:0.5 C5:1 G4:0.5 C5:0.5 E5:1  D5:1.5 B4:0.5 G4:1 -:1 "
      "A4:0.5 C5:0.5 E5:1 G5:0.5 E5:0.5 A5:1  A5:0.5 G5:0.5 F5:1 C5:0.5 F5:0.5 A5:1 "
      "G5:0.5 F5:0.5 D5:1 B4:0.5 D5:0.5 G5:1  G#5:1 E5:1 B4:1 G#4:1";
  // The tempo must divide the loop into whole frames: at 44100 Hz, 84672000 / 140 = 604800, while
  // 110 would leave a remainder and make LoopFrames throw.
  return {.bpm = 140,
          .beats = Beats,
          .tracks = {{.instrument = bass, .gain = 0.55f, .notes = OctaveBass(chords)},
                     {.instrument = lead, .gain = 0.3f, .notes = Melody(melody)},
                     Drum(Kick(), 0.6f, "X...x...X...x...", KickPitch, Beats),
                     Drum(Snare(), 0.35f, "....X.......X..x", SnarePitch, Beats),
                     Drum(HiHat(), 0.18f, "x.X.x.X.x.X.x.X.", HatPitch, Beats)}};
}

}  // namespace Synth::Songs
