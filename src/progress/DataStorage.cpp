/*
 * Keeps texts by key in the current preference store and saves the store after each change. Writes
 * and deletions go through Store, which logs a missing store; plain reads treat it quietly as
 * having no data.
 */
#include "progress/DataStorage.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"

namespace Zolta {
namespace {

Engine::Prefs* Store(std::string_view key) {
  Engine::Prefs* prefs = Engine::Prefs::Current();
  if (!prefs) Engine::Log::Error(fmt::format("No preference store is open: \"{}\" is not saved", key));
  return prefs;
}

// Finds a key that is not in use, so earlier set-aside texts are not overwritten: with
// "A.unreadable" taken it tries "A.unreadable-2", then "A.unreadable-3".
std::string FreeAsideKey(const Engine::Prefs& prefs, std::string_view key) {
  std::string base = std::string(key) + std::string(DataStorage::UnreadableSuffix);
  std::string aside = base;
  for (int n = 2; prefs.HasKey(aside); ++n) aside = base + "-" + std::to_string(n);
  return aside;
}

}  // namespace

bool DataStorage::SaveData(std::string_view data, std::string_view key) {
  Engine::Prefs* prefs = Store(key);
  if (!prefs) return false;
  prefs->SetString(key, data);
  return prefs->Save();
}

// An empty answer may also mean a stored empty text or no open store; HasData tells a stored empty
// text apart.
std::string DataStorage::LoadData(std::string_view key) {
  Engine::Prefs* prefs = Engine::Prefs::Current();
  return prefs ? prefs->GetString(key) : std::string();
}

bool DataStorage::HasData(std::string_view key) {
  Engine::Prefs* prefs = Engine::Prefs::Current();
  return prefs && prefs->HasKey(key);
}

bool DataStorage::DeleteData(std::string_view key) {
  Engine::Prefs* prefs = Store(key);
  if (!prefs) return false;
  prefs->DeleteKey(key);
  return prefs->Save();
}

std::string DataStorage::SetAsideUnreadable(std::string_view key, std::string_view reason) {
  Engine::Prefs* prefs = Store(key);
  if (!prefs) return {};
  std::string aside = FreeAsideKey(*prefs, key);
  // The copy must come before the deletion, or the text would be gone; one save then covers both
  // changes.
  prefs->SetString(aside, prefs->GetString(key));
  prefs->DeleteKey(key);
  prefs->Save();
  Engine::Log::Error(fmt::format("Stored \"{}\" cannot be read ({}); kept its text as \"{}\" and started afresh", key,
                                 reason, aside));
  return aside;
}

}  // namespace Zolta
