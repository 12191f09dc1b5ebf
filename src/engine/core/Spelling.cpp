/*
 * Measures how far a misspelt name lies from each known one and words the nearest as a hint for an
 * error message. DidYouMean asks NearestName, which runs EditDistance on every candidate, while
 * JoinNames only formats a list.
 */
#include "engine/core/Spelling.h"

#include <algorithm>

namespace Engine {

size_t EditDistance(std::string_view a, std::string_view b) {
  // Optimal string alignment: three rows of the Levenshtein table, for the swap.
  std::vector<size_t> beforeLast(b.size() + 1), last(b.size() + 1), row(b.size() + 1);
  for (size_t j = 0; j <= b.size(); ++j) last[j] = j;
  for (size_t i = 1; i <= a.size(); ++i) {
    row[0] = i;
    for (size_t j = 1; j <= b.size(); ++j) {
      size_t replace = last[j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1);
      row[j] = std::min({last[j] + 1, row[j - 1] + 1, replace});
      // Swapped neighbours cost one edit beyond the prefixes before both pairs, so "ab" to "ba"
      // gives 1 rather than 2.
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) row[j] = std::min(row[j], beforeLast[j - 2] + 1);
    }
    // The finished row becomes last, and row gets old values that the next pass overwrites.
    std::swap(beforeLast, last);
    std::swap(last, row);
  }
  return last[b.size()];
}

std::string_view NearestName(std::string_view wrong, const std::vector<std::string_view>& known) {
  std::string_view nearest;
  // One above the allowed edits because the test below is strict: 9 letters give max(2, 3) + 1 =
  // 4, so 3 edits pass.
  size_t best = std::max<size_t>(2, wrong.size() / 3) + 1;
  for (std::string_view name : known) {
    size_t distance = EditDistance(wrong, name);
    if (distance < best && distance < wrong.size()) {
      best = distance;
      nearest = name;
    }
  }
  return nearest;
}

std::string DidYouMean(std::string_view wrong, const std::vector<std::string_view>& known) {
  std::string_view nearest = NearestName(wrong, known);
  if (nearest.empty()) return {};
  return " (did you mean \"" + std::string(nearest) + "\"?)";
}

std::string JoinNames(const std::vector<std::string_view>& names) {
  std::string joined;
  for (std::string_view name : names) {
    if (!joined.empty()) joined += ", ";
    joined += name;
  }
  return joined;
}

}  // namespace Engine
