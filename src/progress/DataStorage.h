#pragma once
// Saved texts in the preference store of the running game (Engine::Prefs::Current()). Every
// write goes to disk before it returns; a write that fails (no store, full disk) answers
// false, is logged, and stays in the store's memory for its next save.
#include <string>
#include <string_view>

namespace Zolta {

class DataStorage {
 public:
  static constexpr std::string_view UnreadableSuffix = ".unreadable";

  // Stores data under key and writes the store to disk.
  static bool SaveData(std::string_view data, std::string_view key);
  // The stored text, or the empty string when key is absent.
  static std::string LoadData(std::string_view key);
  static bool HasData(std::string_view key);
  // Removes key and writes the store to disk.
  static bool DeleteData(std::string_view key);
  // Moves the text under key, which could not be read (why: reason), to key + ".unreadable"
  // (or ".unreadable-2", ... when that is taken) in one write, so that nothing is lost and
  // key reads as absent from then on. Logs an error naming both keys; answers the new key.
  static std::string SetAsideUnreadable(std::string_view key, std::string_view reason);
};

}  // namespace Zolta
