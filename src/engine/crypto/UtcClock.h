#pragma once
// The UTC wall clock in the round-trip ISO 8601 form with seven fractional digits (100 ns
// ticks), e.g. "2026-12-23T01:19:01.1234567Z", as the platform's log lines expect it.
#include <chrono>
#include <string>

namespace Engine::Crypto {

// The current UTC time in round-trip form.
std::string UtcNowRoundTrip();
// The given time in round-trip form; finer parts than 100 ns are dropped (rounded down).
std::string FormatRoundTrip(std::chrono::system_clock::time_point time);

}  // namespace Engine::Crypto
