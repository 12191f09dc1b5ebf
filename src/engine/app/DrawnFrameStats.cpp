/*
 * Keeps running sums as frames are shown and derives the rate and the averages only when the
 * summary is written, so no per-frame history is stored.
 */
#include "engine/app/DrawnFrameStats.h"

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {

// Divided last, so the summary prints 59.87 rather than 59.870000000000005.
double Rounded(double value, double perUnit) { return std::round(value * perUnit) / perUnit; }

}  // namespace

void DrawnFrameStats::Presented(const DrawCounts& drawn) {
  const Clock::time_point now = Clock::now();
  if (frames == 0) {
    firstPresent = now;
  } else {
    const double seconds = std::chrono::duration<double>(now - lastPresent).count();
    longestSeconds = std::max(longestSeconds, seconds);
    framesOver20Ms += seconds > 0.020;
  }
  lastPresent = now;
  ++frames;
  drawCallSum += drawn.drawCalls;
  triangleSum += static_cast<double>(drawn.triangles);
}

void DrawnFrameStats::WriteTo(nlohmann::ordered_json& summary) const {
  const double seconds = std::chrono::duration<double>(lastPresent - firstPresent).count();
  // With no frames the factor is 0, so the averages come out as 0 instead of dividing by zero.
  const double perFrame = frames > 0 ? 1.0 / static_cast<double>(frames) : 0.0;
  summary["drawnFrames"] = frames;
  // The rate counts the gaps between frames: 61 presents spread over one second make 60 gaps,
  // hence 60. A single frame spans no time and gives 0.
  summary["fps"] = seconds > 0 ? Rounded(static_cast<double>(frames - 1) / seconds, 100) : 0.0;
  summary["longestFrameMs"] = Rounded(longestSeconds * 1000.0, 1000);
  summary["framesOver20Ms"] = framesOver20Ms;
  summary["drawCalls"] = std::lround(drawCallSum * perFrame);
  summary["triangles"] = std::lround(triangleSum * perFrame);
}

}  // namespace Engine
