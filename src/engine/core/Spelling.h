#pragma once
// Help for a misspelt name in an error message: the nearest known name, and the list of them.
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// Edits (insert, delete, replace, or swap two neighbours) that turn a into b.
size_t EditDistance(std::string_view a, std::string_view b);

// The known name nearest to wrong when it is close enough to be a slip of the keys: at most
// max(2, length / 3) edits, and fewer than wrong's length (so "x" suggests nothing).
// Empty when none is; the first of equally near names wins.
std::string_view NearestName(std::string_view wrong, const std::vector<std::string_view>& known);

// " (did you mean \"speed\"?)", or empty when no known name is near.
std::string DidYouMean(std::string_view wrong, const std::vector<std::string_view>& known);

// "a, b, c".
std::string JoinNames(const std::vector<std::string_view>& names);

}  // namespace Engine
