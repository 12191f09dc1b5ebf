#include "engine/app/FramePacer.h"

#include <algorithm>
#include <thread>

namespace Engine {

FramePacer::FramePacer(double targetSeconds, double maxDeltaSeconds, bool paced)
    : target(std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(targetSeconds))),
      maxDelta(maxDeltaSeconds),
      paced(paced) {}

float FramePacer::Tick() {
  const Clock::time_point now = Clock::now();
  if (!started) {
    started = true;
    last = now;
    deadline = now + target;
    return static_cast<float>(std::chrono::duration<double>(target).count());
  }
  if (paced) std::this_thread::sleep_until(deadline);
  const Clock::time_point woke = Clock::now();
  // Deadlines follow one another so oversleeping does not slow the rate; after a stall
  // (more than a period behind) they start afresh.
  deadline = woke > deadline + target ? woke + target : deadline + target;
  const double elapsed = std::chrono::duration<double>(woke - last).count();
  last = woke;
  return static_cast<float>(std::min(elapsed, maxDelta));
}

}  // namespace Engine
