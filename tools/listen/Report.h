#pragma once
// "Listen by numbers": a recording of a run with its verbose log, as text. Level and clipping,
// each second's loudness with what started in it, and each kind of play's onsets against
// the positions the log gives.
#include <ostream>

#include "Recording.h"
#include "RunLog.h"

namespace Listen {

// The log's positions are exact to the frame; the tolerance covers a clip's own first quiet
// samples.
constexpr double OnsetTolerance = 0.01;
// A play this long after the one before has an onset of its own to find.
constexpr double Clearance = 0.1;

// False when the log and the recording cannot be lined up (nothing played or heard).
bool WriteReport(std::ostream& out, const Recording& recording, const RunLog& log);

}  // namespace Listen
