/*
 * Measures time as a stored total plus, while running, the span since startedAt. Start and Stop do
 * nothing when already in that state, so a repeated Start loses no time.
 */
#include "engine/crypto/Stopwatch.h"

namespace Engine::Crypto {

Stopwatch Stopwatch::StartNew() {
  Stopwatch stopwatch;
  stopwatch.Start();
  return stopwatch;
}

void Stopwatch::Start() {
  if (running) return;
  startedAt = Clock::now();
  running = true;
}

void Stopwatch::Stop() {
  if (!running) return;
  measured += Clock::now() - startedAt;
  running = false;
}

void Stopwatch::Reset() {
  measured = {};
  running = false;
}

void Stopwatch::Restart() {
  // Must come first: Start returns early while running is still set.
  Reset();
  Start();
}

Stopwatch::Clock::duration Stopwatch::Elapsed() const {
  return running ? measured + (Clock::now() - startedAt) : measured;
}

double Stopwatch::ElapsedSeconds() const { return std::chrono::duration<double>(Elapsed()).count(); }

std::int64_t Stopwatch::ElapsedMilliseconds() const {
  return std::chrono::duration_cast<std::chrono::milliseconds>(Elapsed()).count();
}

}  // namespace Engine::Crypto
