#pragma once
// The figures of a run that draws into a window, for its summary line: the frames presented,
// the rate, the longest and how many came late (over 20 ms, more than a 60 Hz period and a
// fifth) of those after the first (which pays for the first uploads), and what a frame drew
// on average.
#include <chrono>

#include <nlohmann/json.hpp>

#include "engine/render/Renderer.h"

namespace Engine {

class DrawnFrameStats {
 public:
  // A frame was presented, having drawn this.
  void Presented(const DrawCounts& drawn);
  // drawnFrames, fps, longestFrameMs, framesOver20Ms, drawCalls and triangles.
  void WriteTo(nlohmann::ordered_json& summary) const;

 private:
  using Clock = std::chrono::steady_clock;
  Clock::time_point firstPresent;
  Clock::time_point lastPresent;
  long frames = 0;
  double longestSeconds = 0;
  long framesOver20Ms = 0;
  double drawCallSum = 0;
  double triangleSum = 0;
};

}  // namespace Engine
