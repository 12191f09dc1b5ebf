#include "engine/app/FramePacer.h"

#include <algorithm>
#include <thread>

namespace Engine {

FramePacer::FramePacer(double targetSeconds, double maxDeltaSeconds)
    : target(std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(targetSeconds))),
      maxDelta(maxDeltaSeconds) {}

float FramePacer::Tick() {
  if (!started) {
    started = true;
    last = Clock::now();
    return static_cast<float>(std::chrono::duration<double>(target).count());
  }
  std::this_thread::sleep_until(last + target);
  const Clock::time_point now = Clock::now();
  const double elapsed = std::chrono::duration<double>(now - last).count();
  last = now;
  return static_cast<float>(std::min(elapsed, maxDelta));
}

}  // namespace Engine
