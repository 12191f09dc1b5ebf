/*
 * Turns the value into digits first and assembles the text afterwards: to_chars writes the bare
 * magnitude into a stack buffer, then sign, zeros, digits and suffix are appended to out. As out
 * is cleared before that, suffix must not be a view into it.
 */
#include "ui/NumberFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>

namespace Zolta {

namespace {
// Beyond any counter of the game; keeps llround defined for absurd values.
constexpr double Limit = 1e15;
constexpr int MaxDigits = 20;
}  // namespace

void FormatNumber(std::string& out, double value, int minDigits, std::string_view suffix) {
  // NaN is caught before clamp, which would hand it on to llround.
  long long rounded = std::llround(std::isnan(value) ? 0.0 : std::clamp(value, -Limit, Limit));
  // Negated as unsigned, so -7 gives 7 without signed overflow.
  unsigned long long magnitude = rounded < 0 ? 0ull - static_cast<unsigned long long>(rounded) : static_cast<unsigned long long>(rounded);
  char digits[MaxDigits];
  char* end = std::to_chars(digits, digits + MaxDigits, magnitude).ptr;
  int count = static_cast<int>(end - digits);
  // The sign is not counted: -42 with minDigits 4 gets two zeros and reads "-0042".
  int zeros = std::max(0, std::min(minDigits, MaxDigits) - count);

  out.clear();
  if (rounded < 0) out.push_back('-');
  out.append(static_cast<size_t>(zeros), '0');
  out.append(digits, static_cast<size_t>(count));
  out.append(suffix);
}

}  // namespace Zolta
