// The local leaderboard's saved list as the store hands it back: any text is a list or a reason,
// and a list read once reads the same after it is saved again.
#include <string>

#include "FuzzCheck.h"
#include "progress/LeaderboardEntry.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  std::optional<Zolta::SerializationWrapper> stored = Zolta::SerializationWrapper::Parse(Fuzz::Text(data, size), error);
  Fuzz::Expect(stored.has_value() != !error.empty(), "a list or a reason, never both or neither");
  if (!stored) return 0;
  std::optional<Zolta::SerializationWrapper> again = Zolta::SerializationWrapper::Parse(stored->ToString(), error);
  Fuzz::Expect(again.has_value(), "a saved list reads back");
  Fuzz::Expect(again->list == stored->list, "a saved list reads back unchanged");
  return 0;
}
