/*
 * Formats system clock times as UTC text with seven fractional digits, one digit per 100 ns tick.
 * Fixed dates, including a leap day and a moment before 1970, are compared exactly, and the
 * current time is checked by its pattern and by its neighbours.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "engine/crypto/UtcClock.h"

namespace {

using namespace std::chrono;
using Engine::Crypto::FormatRoundTrip;
using Engine::Crypto::UtcNowRoundTrip;
using Ticks = duration<long long, std::ratio<1, 10'000'000>>;

// Adding ticks makes the sum count in units of 100 ns, and the cast converts it to the system
// clock's own unit, which depends on the platform.
system_clock::time_point At(year_month_day day, hours h, minutes m, seconds s, Ticks ticks) {
  return time_point_cast<system_clock::duration>(sys_days(day) + h + m + s + ticks);
}

TEST(UtcClockTest, FormatsTimesInRoundTripFormWithSevenFractionalDigits) {
  struct Case {
    system_clock::time_point time;
    const char* text;
  };
  // One tick before the epoch has to borrow from the previous second. Rounding toward zero would
  // land in 1970 instead of giving 23:59:59 and a fraction of 9999999.
  const Case cases[] = {
      {system_clock::time_point{}, "1970-01-01T00:00:00.0000000Z"},
      {At(2026y / 12 / 23, 1h, 19min, 1s, Ticks(1234567)), "2026-12-23T01:19:01.1234567Z"},
      {At(2024y / 2 / 29, 23h, 59min, 59s, Ticks(9999999)), "2024-02-29T23:59:59.9999999Z"},
      {At(2001y / 9 / 9, 1h, 46min, 40s, Ticks(1)), "2001-09-09T01:46:40.0000001Z"},
      {system_clock::time_point{} - Ticks(1), "1969-12-31T23:59:59.9999999Z"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatRoundTrip(c.time), c.text);
}

TEST(UtcClockTest, PartsFinerThanATickAreDropped) {
  // The 99 ns added below fall just short of a tick, so the last digit stays 6; rounding to
  // nearest would make it 7.
  system_clock::time_point tick = At(2026y / 1 / 2, 3h, 4min, 5s, Ticks(6));
  EXPECT_EQ(FormatRoundTrip(tick + nanoseconds(99)), "2026-01-02T03:04:05.0000006Z");
}

TEST(UtcClockTest, NowIsTheCurrentTimeInTheSameForm) {
  // The form sorts as text in time order, so now must fall between two readings taken around it.
  std::string before = FormatRoundTrip(system_clock::now());
  std::string now = UtcNowRoundTrip();
  std::string after = FormatRoundTrip(system_clock::now());
  // The fixed widths in this pattern are what make the two text comparisons below valid as time
  // comparisons.
  EXPECT_THAT(now, ::testing::MatchesRegex(R"([0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9]{2}:[0-9]{2}:[0-9]{2}\.[0-9]{7}Z)"));
  EXPECT_LE(before, now);
  EXPECT_LE(now, after);
}

}  // namespace
