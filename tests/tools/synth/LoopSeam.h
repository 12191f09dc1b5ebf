#pragma once
// How a loop meets itself: a click shows as a jump from the last sample to the first that is
// larger than any step inside the loop.
#include <algorithm>
#include <cmath>
#include <span>

namespace SynthTest {

inline double WrapStep(std::span<const float> loop) { return std::fabs(loop.front() - loop.back()); }

inline double LargestStep(std::span<const float> loop) {
  double largest = 0;
  for (size_t i = 1; i < loop.size(); ++i) largest = std::max(largest, static_cast<double>(std::fabs(loop[i] - loop[i - 1])));
  return largest;
}

}  // namespace SynthTest
