// The player's saved record as the store hands it back: any text is a record or a reason, and a
// record read once reads the same after it is saved again.
#include <string>

#include "FuzzCheck.h"
#include "progress/PlayerData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  std::optional<Zolta::PlayerData> record = Zolta::PlayerData::Parse(Fuzz::Text(data, size), error);
  Fuzz::Expect(record.has_value() != !error.empty(), "a record or a reason, never both or neither");
  if (!record) return 0;
  std::string saved;
  record->WriteTo(saved);
  Fuzz::Expect(saved == record->ToString(), "WriteTo and ToString write the same text");
  std::optional<Zolta::PlayerData> again = Zolta::PlayerData::Parse(saved, error);
  Fuzz::Expect(again.has_value(), "a saved record reads back");
  Fuzz::Expect(*again == *record, "a saved record reads back unchanged");
  return 0;
}
