/*
 * Formats a time point by splitting it into a calendar date and the ticks since that day's
 * midnight.
 */
#include "engine/crypto/UtcClock.h"

#include <fmt/format.h>

namespace Engine::Crypto {

std::string UtcNowRoundTrip() { return FormatRoundTrip(std::chrono::system_clock::now()); }

std::string FormatRoundTrip(std::chrono::system_clock::time_point time) {
  using namespace std::chrono;
  using Ticks = duration<std::int64_t, std::ratio<1, 10'000'000>>;
  // Rounding down, not towards zero, keeps the time of day non-negative for times before 1970.
  sys_days day = floor<days>(time);
  year_month_day date(day);
  Ticks sinceMidnight = floor<Ticks>(time - day);
  hh_mm_ss<Ticks> clock(sinceMidnight);
  // Zero padding keeps the fraction's place value: 1234 ticks print as .0001234.
  return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:07}Z", static_cast<int>(date.year()),
                     static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()), clock.hours().count(),
                     clock.minutes().count(), clock.seconds().count(), clock.subseconds().count());
}

}  // namespace Engine::Crypto
