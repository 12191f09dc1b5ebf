/*
 * Loads raw 16-bit stereo samples and measures their loudness, peak, clipping and first sound.
 * Callers count in frames while the samples are interleaved, so frame f is found at samples 2f and
 * 2f + 1.
 */
#include "Recording.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace Listen {

Recording Recording::Read(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::vector<int16_t> samples(bytes.size() / 2);
  // The low byte comes first: 0x34, 0x12 gives 0x1234. Unsigned bytes keep a low byte of 0x80 or
  // more from spreading its sign over the high one.
  for (size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<int16_t>(bytes[2 * i] | bytes[2 * i + 1] << 8);
  return Recording(std::move(samples));
}

double Recording::Rms(size_t from, size_t count) const {
  const size_t end = std::min(samples.size(), 2 * (from + count));
  double sum = 0;
  for (size_t i = 2 * from; i < end; ++i) sum += double(samples[i]) * samples[i];
  // A range starting at or past the end gives 0 instead of dividing by zero.
  return end > 2 * from ? std::sqrt(sum / static_cast<double>(end - 2 * from)) : 0;
}

int Recording::Peak() const {
  int peak = 0;
  // Widened to int because the magnitude of -32768 does not fit in 16 bits.
  for (int16_t s : samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
  return peak;
}

size_t Recording::Clipped(size_t from, size_t count) const {
  const size_t begin = std::min(samples.size(), 2 * from), end = std::min(samples.size(), 2 * (from + count));
  return static_cast<size_t>(std::count_if(samples.begin() + static_cast<std::ptrdiff_t>(begin), samples.begin() + static_cast<std::ptrdiff_t>(end),
                                           [](int16_t s) { return s >= FullScale || s == INT16_MIN; }));
}

size_t Recording::FirstSound(int threshold) const {
  for (size_t f = 0; f < Frames(); ++f)
    if (std::abs(static_cast<int>(samples[2 * f])) >= threshold || std::abs(static_cast<int>(samples[2 * f + 1])) >= threshold) return f;
  return Frames();
}

// Full scale gives 0 dB and half of it about -6.
double Dbfs(double level) { return 20 * std::log10(level / FullScale); }

}  // namespace Listen
