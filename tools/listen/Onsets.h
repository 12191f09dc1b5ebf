#pragma once
// Lining the log's plays up with a recording, and finding each play's onset in it.
//
// The log gives each play's start in the output's own stream (frames mixed before it), so
// plays are exact against one another; the recording may hold a buffer more or less of
// silence ahead of the stream the count starts with. The first play of a run starts out of
// silence, so its first loud sample fixes that offset for all the others.
#include <cstddef>
#include <optional>
#include <vector>

#include "Recording.h"
#include "RunLog.h"

namespace Listen {

// Frames to add to a logged output position to find it in the recording; nullopt when the
// log plays nothing or the recording is silent.
std::optional<double> Alignment(const Recording& recording, const RunLog& log);

// The first frame in [from, to) at which 5 ms of sound rise clearly above the 50 ms before
// them (twice as loud, and louder by more than a quiet floor); nullopt when none does.
std::optional<size_t> FindOnset(const Recording& recording, size_t from, size_t to);

struct Heard {
  const Played* play;
  double expected;             // frame in the recording
  std::optional<size_t> onset;  // within the tolerance either side of expected
  bool clear;                   // no earlier play starts within clearance before it
  double rise;                  // dB from the clearance before it to the clearance after it
};

// Every play of the log at its place in the recording, with its onset searched within
// tolerance seconds either side (stopping short of the next play's start).
std::vector<Heard> HearPlays(const Recording& recording, const RunLog& log, double offset, double tolerance, double clearance);

}  // namespace Listen
