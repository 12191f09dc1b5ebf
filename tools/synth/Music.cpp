/*
 * Turns note text and drum patterns into notes timed in beats, then mixes a song's tracks into one
 * buffer. RenderLoop fits a copy of the track's instrument to each note, renders it and adds it at
 * the note's frame, wrapping past the end. Malformed pitches, note lengths and loop lengths throw
 * std::invalid_argument.
 */
#include "Music.h"

#include <charconv>
#include <cmath>
#include <stdexcept>
#include <string>

#include "Random.h"

namespace Synth {
namespace {

constexpr double NoteGap = 0.9;  // a note sounds for this part of its length, then releases

std::invalid_argument BadPitch(std::string_view name) {
  return std::invalid_argument("not a pitch: \"" + std::string(name) + "\"");
}

int LetterSemitone(char letter) {
  // Counted from C, where the octave digit changes, so A and B stand highest although they come
  // first here.
  static constexpr int Semitones[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  return letter >= 'A' && letter <= 'G' ? Semitones[letter - 'A'] : -1;
}

std::vector<std::string_view> Words(std::string_view text) {
  std::vector<std::string_view> words;
  while (!text.empty()) {
    size_t start = text.find_first_not_of(' ');
    if (start == std::string_view::npos) break;
    size_t end = text.find(' ', start);
    // After the last word end is npos, and substr cuts the oversized count to what is left.
    words.push_back(text.substr(start, end - start));
    text = end == std::string_view::npos ? std::string_view() : text.substr(end);
  }
  return words;
}

void AddWrapped(std::vector<float>& loop, size_t start, const std::vector<float>& sound, float gain) {
  for (size_t i = 0; i < sound.size(); ++i) loop[(start + i) % loop.size()] += gain * sound[i];
}

}  // namespace

int Pitch(std::string_view name) {
  if (name.size() < 2 || LetterSemitone(name[0]) < 0) throw BadPitch(name);
  int semitone = LetterSemitone(name[0]);
  size_t at = 1;
  if (name[at] == '#' || name[at] == 'b') semitone += name[at++] == '#' ? 1 : -1;
  // Exactly one digit must remain. The size test comes first, so "A#" throws before name[at] is
  // read past its end.
  if (at + 1 != name.size() || name[at] < '0' || name[at] > '9') throw BadPitch(name);
  // Bb2 is 12 * (2 + 1) + 11 - 1 = 46.
  return 12 * (name[at] - '0' + 1) + semitone;
}

double PitchHz(int pitch) { return 440.0 * std::exp2((pitch - 69) / 12.0); }

std::vector<Note> Melody(std::string_view text, double startBeat) {
  std::vector<Note> notes;
  double beat = startBeat;
  for (std::string_view word : Words(text)) {
    size_t colon = word.find(':');
    if (colon == std::string_view::npos) throw std::invalid_argument("a note without a length: " + std::string(word));
    double beats = 0;
    std::string_view length = word.substr(colon + 1);
    auto [end, error] = std::from_chars(length.data(), length.data() + length.size(), beats);
    if (error != std::errc() || end != length.data() + length.size() || beats <= 0)
      throw std::invalid_argument("not a note length: " + std::string(word));
    std::string_view name = word.substr(0, colon);
    // A rest adds no note, but beat still moves on below.
    if (name != "-") notes.push_back({beat, beats, Pitch(name)});
    beat += beats;
  }
  return notes;
}

std::vector<Note> Rhythm(std::string_view pattern, double stepBeats, int pitch, int beats) {
  std::vector<Note> notes;
  size_t steps = static_cast<size_t>(std::llround(beats / stepBeats));
  for (size_t step = 0; step < steps; ++step) {
    char hit = pattern[step % pattern.size()];
    if (hit == 'X' || hit == 'x') notes.push_back({step * stepBeats, stepBeats, pitch, hit == 'X' ? 1.0f : 0.55f});
  }
  return notes;
}

size_t LoopFrames(const Song& song, int sampleRate) {
  // Widened to 64 bits before multiplying. At 44100 Hz, 8 beats at 150 bpm give 21168000 / 150 =
  // 141120 frames.
  int64_t frameBeats = static_cast<int64_t>(sampleRate) * 60 * song.beats;
  if (song.bpm <= 0 || song.beats <= 0 || frameBeats % song.bpm != 0)
    throw std::invalid_argument("the loop is not a whole number of sample frames");
  return static_cast<size_t>(frameBeats / song.bpm);
}

std::vector<float> RenderLoop(const Song& song, int sampleRate, uint64_t seed) {
  std::vector<float> loop(LoopFrames(song, sampleRate), 0.0f);
  double framesPerBeat = 60.0 * sampleRate / song.bpm;
  double secondsPerBeat = 60.0 / song.bpm;
  Random seeds(seed);
  for (const Track& track : song.tracks) {
    for (const Note& note : track.notes) {
      Effect voice = track.instrument;
      voice.frequency = PitchHz(note.pitch);
      Adsr& envelope = voice.envelope;
      // Sustain gets what attack and decay leave of the sounding time, and release follows on top.
      // At 120 bpm one beat sounds for 0.45 s, so attack 0.01 and decay 0.2 leave 0.24. Notes too
      // short for both get no sustain.
      envelope.sustain = std::max(0.0, note.beats * secondsPerBeat * NoteGap - envelope.attack - envelope.decay);
      size_t start = static_cast<size_t>(std::llround(note.beat * framesPerBeat));
      // Seeds are drawn in track and note order, so inserting a note changes the seed of each one
      // after it.
      AddWrapped(loop, start, Render(voice, sampleRate, seeds.NextBits()), track.gain * note.velocity);
    }
  }
  return loop;
}

}  // namespace Synth
