#pragma once
// A monotonic stopwatch on the steady clock: unaffected by changes of the wall clock, so
// network time-outs hold when the user sets the system time.
#include <chrono>
#include <cstdint>

namespace Engine::Crypto {

class Stopwatch {
 public:
  using Clock = std::chrono::steady_clock;

  // A running stopwatch started now.
  static Stopwatch StartNew();

  // Starts or resumes; time already measured is kept.
  void Start();
  // Pauses; Elapsed stays put until the next Start.
  void Stop();
  // Zero and stopped.
  void Reset();
  // Zero and running.
  void Restart();

  bool IsRunning() const { return running; }
  Clock::duration Elapsed() const;
  double ElapsedSeconds() const;
  std::int64_t ElapsedMilliseconds() const;  // whole milliseconds, rounded down

 private:
  Clock::duration measured{};  // up to the last Stop
  Clock::time_point startedAt{};
  bool running = false;
};

}  // namespace Engine::Crypto
