/*
 * Drives a stopwatch through its start, stop, resume, reset and restart transitions, with short
 * sleeps to let real time pass. Since a sleep may overrun, running time is checked against lower
 * bounds; exact comparisons are kept for a stopped watch.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/crypto/Stopwatch.h"

namespace {

using namespace std::chrono_literals;
using Engine::Crypto::Stopwatch;

TEST(StopwatchTest, ANewStopwatchIsStoppedAtZero) {
  Stopwatch stopwatch;
  EXPECT_FALSE(stopwatch.IsRunning());
  EXPECT_EQ(stopwatch.Elapsed(), Stopwatch::Clock::duration::zero());
  EXPECT_EQ(stopwatch.ElapsedMilliseconds(), 0);
  EXPECT_EQ(stopwatch.ElapsedSeconds(), 0.0);
}

TEST(StopwatchTest, MeasuresAtLeastTheTimeThatPassedWhileRunning) {
  Stopwatch stopwatch = Stopwatch::StartNew();
  EXPECT_TRUE(stopwatch.IsRunning());
  std::this_thread::sleep_for(5ms);
  EXPECT_GE(stopwatch.ElapsedMilliseconds(), 5);
  EXPECT_GE(stopwatch.ElapsedSeconds(), 0.005);
}

TEST(StopwatchTest, StopFreezesAndStartResumesFromTheFrozenValue) {
  Stopwatch stopwatch = Stopwatch::StartNew();
  std::this_thread::sleep_for(2ms);
  stopwatch.Stop();
  // The reading is taken after Stop, so the next sleep must leave it unchanged. After Start, the
  // time adds to it rather than replacing it, hence the bound of frozen plus 2 ms.
  Stopwatch::Clock::duration frozen = stopwatch.Elapsed();
  std::this_thread::sleep_for(2ms);
  EXPECT_EQ(stopwatch.Elapsed(), frozen);
  stopwatch.Start();
  std::this_thread::sleep_for(2ms);
  EXPECT_GE(stopwatch.Elapsed(), frozen + 2ms);
}

TEST(StopwatchTest, ResetAndRestartBeginAgainFromZero) {
  Stopwatch stopwatch = Stopwatch::StartNew();
  std::this_thread::sleep_for(3ms);
  stopwatch.Reset();
  EXPECT_FALSE(stopwatch.IsRunning());
  EXPECT_EQ(stopwatch.Elapsed(), Stopwatch::Clock::duration::zero());
  stopwatch.Start();
  std::this_thread::sleep_for(3ms);
  EXPECT_GE(stopwatch.Elapsed(), 3ms);
  // This reading comes before Restart and the one it is compared with comes after Elapsed, so
  // together they enclose the new measurement. If the earlier 3 ms or more were kept, elapsed
  // would normally exceed that short interval.
  Stopwatch::Clock::time_point before = Stopwatch::Clock::now();
  stopwatch.Restart();
  Stopwatch::Clock::duration elapsed = stopwatch.Elapsed();
  EXPECT_TRUE(stopwatch.IsRunning());
  EXPECT_LE(elapsed, Stopwatch::Clock::now() - before) << "only the time since Restart counts";
}

}  // namespace
