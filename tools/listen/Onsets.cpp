#include "Onsets.h"

#include <algorithm>
#include <cmath>

namespace Listen {
namespace {

constexpr size_t Step = static_cast<size_t>(Rate * 0.005);
constexpr size_t Hop = static_cast<size_t>(Rate * 0.001);
constexpr double QuietFloor = 500;

}  // namespace

std::optional<double> Alignment(const Recording& recording, const RunLog& log) {
  const size_t first = recording.FirstSound(64);
  if (log.played.empty() || first == recording.Frames()) return std::nullopt;
  // Whole frames: the log's positions are, to its six decimals.
  return std::round(static_cast<double>(first) - log.played.front().output * Rate);
}

std::optional<size_t> FindOnset(const Recording& recording, size_t from, size_t to) {
  for (size_t at = std::max(from, 10 * Step); at < to; at += Hop) {
    const double before = recording.Rms(at - 10 * Step, 10 * Step);
    if (recording.Rms(at, Step) > 2 * before + QuietFloor) return at;
  }
  return std::nullopt;
}

// Plays logged at the same output position sound as one: their neighbours are the plays before
// and after that position. The search stops short of the next play, whose own onset must not
// count for this one.
std::vector<Heard> HearPlays(const Recording& recording, const RunLog& log, double offset, double tolerance, double clearance) {
  std::vector<Heard> heard;
  const auto& played = log.played;
  for (size_t i = 0; i < played.size(); ++i) {
    const double at = played[i].output;
    double previous = at - 2 * clearance, next = at + tolerance;
    for (size_t j = i; j-- > 0;)
      if (played[j].output < at) {
        previous = played[j].output;
        break;
      }
    for (size_t j = i + 1; j < played.size(); ++j)
      if (played[j].output > at) {
        next = std::min(next, played[j].output);
        break;
      }
    const double expected = at * Rate + offset;
    const double first = std::max(0.0, expected - tolerance * Rate);
    const double last = std::min(at + tolerance, next) * Rate + offset - Step;
    std::optional<size_t> onset;
    if (last > first) onset = FindOnset(recording, static_cast<size_t>(first), static_cast<size_t>(last));
    const size_t from = static_cast<size_t>(std::max(0.0, expected));
    const size_t span = static_cast<size_t>(clearance * Rate);
    const double rise = Dbfs(recording.Rms(from, span)) - Dbfs(recording.Rms(from > span ? from - span : 0, std::min(from, span)));
    heard.push_back({&played[i], expected, onset, at - previous >= clearance, rise});
  }
  return heard;
}

}  // namespace Listen
