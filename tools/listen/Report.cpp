/*
 * Turns a recording and its run log into a plain text report. WriteReport first lines the two up
 * through Alignment; the offset found there feeds HearPlays, whose results serve both the
 * per-second table and the onset summary by set. The helpers only format or sum up, and the text
 * goes to the stream in reading order.
 */
#include "Report.h"

#include <cmath>
#include <fmt/format.h>
#include <map>
#include <string>

#include "Onsets.h"

namespace Listen {
namespace {

// Zero has no finite decibel value, so it prints as -inf, padded to the same six columns as a
// number.
std::string Level(double level) { return level > 0 ? fmt::format("{:6.1f}", Dbfs(level)) : "  -inf"; }

// A rise from silence has no finite size.
std::string Rise(double db) { return std::isfinite(db) ? fmt::format("{:8.1f}", db) : " silence"; }

// The sets that start within second s: "collect, swoosh x2"; music only, or silence, without.
std::string StartedIn(const std::vector<Heard>& heard, size_t second, double rms) {
  std::map<std::string, int> started;
  // The cast drops the fraction, so a play expected 2.9 s into the recording counts under second
  // 2.
  for (const Heard& h : heard)
    if (static_cast<size_t>(h.expected / Rate) == second) ++started[h.play->set];
  std::string text;
  for (const auto& [set, count] : started) {
    if (!text.empty()) text += ", ";
    text += count > 1 ? fmt::format("{} x{}", set, count) : set;
  }
  if (text.empty()) text = rms > 0 ? "music only" : "silence";
  return text;
}

struct Tally {
  int played = 0, clear = 0, heard = 0;
  double worst = 0;  // milliseconds from the logged position, largest of the heard ones
  double rise = 0;   // dB, summed over the plays
};

// The three counts nest: a play counts as clear only after it counted as played, and as heard only
// if it was also clear. The map keeps the rows in name order.
void WriteOnsets(std::ostream& out, const std::vector<Heard>& heard) {
  std::map<std::string, Tally> tallies;
  for (const Heard& h : heard) {
    Tally& t = tallies[h.play->set];
    ++t.played;
    // Added before the clear check, because the mean divides by every play of the set. One
    // infinite rise makes the whole mean infinite, which Rise prints as silence.
    t.rise += h.rise;
    if (!h.clear) continue;
    ++t.clear;
    if (!h.onset) continue;
    ++t.heard;
    t.worst = std::max(t.worst, std::abs(static_cast<double>(*h.onset) - h.expected) / Rate * 1000);
  }
  out << fmt::format("onsets within {:.0f} ms of the log's position (clear: {:.0f} ms after the play before it);\n",
                     OnsetTolerance * 1000, Clearance * 1000);
  out << fmt::format("rise: level in the {:.0f} ms after the position against the {:.0f} ms before, mean\n", Clearance * 1000,
                     Clearance * 1000);
  out << "  set          played  clear  heard  worst ms  rise dB\n";
  // A tally exists only because a play created it, so played is at least 1 in the division.
  for (const auto& [set, t] : tallies)
    out << fmt::format("  {:<12} {:6} {:6} {:6} {:9.1f} {}\n", set, t.played, t.clear, t.heard, t.worst, Rise(t.rise / t.played));
}

}  // namespace

bool WriteReport(std::ostream& out, const Recording& recording, const RunLog& log) {
  const std::optional<double> offset = Alignment(recording, log);
  // Leaves before the first write, so a failed report puts nothing on the stream.
  if (!offset) return false;
  const std::vector<Heard> heard = HearPlays(recording, log, *offset, OnsetTolerance, Clearance);
  const int peak = recording.Peak();
  out << fmt::format("recording: {:.2f} s, peak {} ({:.1f} dBFS), {} samples at full scale{}\n",
                     static_cast<double>(recording.Frames()) / Rate, peak, Dbfs(peak), recording.Clipped(),
                     recording.Clipped() ? " (clipping)" : " (no clipping)");
  // front() needs at least one logged play, so this must stay behind the early return above.
  out << fmt::format("first sound at {:.3f} s = the log's first play ({}) at output {:.3f} s, {:+.0f} frames\n",
                     static_cast<double>(recording.FirstSound(64)) / Rate, log.played.front().clip, log.played.front().output, *offset);
  std::map<std::string, int> sets;
  for (const Played& p : log.played) ++sets[p.set];
  out << fmt::format("log: {} pickups, {} ramp launches, {} damage lines; plays:", log.pickups, log.launches, log.damages);
  for (const auto& [set, count] : sets) out << fmt::format(" {} {}", set, count);
  out << "\n  s  rms dBFS  clipped  started\n";
  const size_t second = static_cast<size_t>(Rate);
  // Runs while a second's first frame lies inside the recording, so a part second at the end still
  // gets a row: 2.5 s gives rows 0, 1 and 2.
  for (size_t s = 0; s * second < recording.Frames(); ++s) {
    const double rms = recording.Rms(s * second, second);
    out << fmt::format("{:3}  {}    {:7}  {}\n", s, Level(rms), recording.Clipped(s * second, second), StartedIn(heard, s, rms));
  }
  WriteOnsets(out, heard);
  return true;
}

}  // namespace Listen
