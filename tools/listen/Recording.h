#pragma once
// A recording of the game's output as SDL's disk driver writes it: headerless signed 16-bit
// little-endian stereo at 44.1 kHz, frame after frame.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <vector>

namespace Listen {

constexpr double Rate = 44100;
constexpr int FullScale = 32767;

class Recording {
 public:
  explicit Recording(std::vector<int16_t> interleaved) : samples(std::move(interleaved)) {}
  // An unreadable file is an empty recording.
  static Recording Read(const std::filesystem::path& file);

  size_t Frames() const { return samples.size() / 2; }
  // Root mean square of both channels over the frames [from, from + count), cut at the end.
  double Rms(size_t from, size_t count) const;
  // The largest magnitude of any sample.
  int Peak() const;
  // Samples at full scale (either sign), what a clipping mix leaves: in all, or over the frames
  // [from, from + count).
  size_t Clipped() const { return Clipped(0, Frames()); }
  size_t Clipped(size_t from, size_t count) const;
  // The first frame with a sample of at least threshold in either channel, or Frames().
  size_t FirstSound(int threshold) const;

 private:
  std::vector<int16_t> samples;
};

// 20 log10 of level against full scale; -inf for 0.
double Dbfs(double level);

}  // namespace Listen
