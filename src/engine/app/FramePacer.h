#pragma once
// Paces the windowed frame loop by the real clock: a frame lasts at least the target period
// (a display that waits for vsync may hold it there already), and game time advances by the
// real time that passed, capped, so a stall (a dragged window, a debugger) is no leap.
// Unpaced, it never waits (frames as fast as they come, for measuring), and game time still
// follows the real clock.
#include <chrono>

namespace Engine {

class FramePacer {
 public:
  explicit FramePacer(double targetSeconds = 1.0 / 60.0, double maxDeltaSeconds = 0.1, bool paced = true);
  // Waits for the end of the current period and answers the real seconds since the last
  // call, at most the cap; the first call answers the target period.
  float Tick();

 private:
  using Clock = std::chrono::steady_clock;
  Clock::duration target;
  double maxDelta;
  bool paced;
  Clock::time_point last;
  Clock::time_point deadline;
  bool started = false;
};

}  // namespace Engine
