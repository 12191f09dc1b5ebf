#pragma once
// The key-value preference store (in the spirit of PlayerPrefs): strings, ints and floats
// under text keys, kept in one SQLite file (the program uses <data folder>/prefs.sqlite3).
//
// - The file is read once, when the store opens; every Get* and HasKey answers from memory.
// - Set*, DeleteKey and DeleteAll change memory only; Save writes all of those changes in one
//   durable transaction, so a crash leaves the old or the new values, never a mix.
// - A failed Save (full disk, read-only file, another process holding the lock past the busy
//   timeout) returns false, logs an error and keeps the changes for the next Save, which
//   writes them whole.
// - A file that is not a SQLite database is renamed aside (".damaged-<UTC time>"), logged,
//   and the store starts empty; an empty (0-byte) file is logged and starts as a new store.
//   A file that reads but is found damaged by a Save is renamed aside the same way, and the
//   values in memory are saved to a new file. A file that cannot be read for another reason (locked, I/O)
//   leaves the store empty and refuses to save, so the stored progress is never overwritten
//   by defaults.
// - Unsaved changes are dropped when the store is destroyed: the owner saves before exit.
// Main thread only. The program registers the open store with the Runtime as a system.
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/FrameSystem.h"
#include "engine/prefs/PrefsChanges.h"

namespace Engine {

class PrefsFile;

class Prefs : public FrameSystem {
 public:
  static constexpr std::chrono::milliseconds DefaultBusyTimeout{5000};

  // Opens the store at file and reads it; a missing file is created by the first Save.
  explicit Prefs(const std::filesystem::path& file, std::chrono::milliseconds busyTimeout = DefaultBusyTimeout);
  ~Prefs() override;
  Prefs(const Prefs&) = delete;
  Prefs& operator=(const Prefs&) = delete;

  // The store registered with the current Runtime, or null.
  static Prefs* Current();

  // The stored text, or fallback when the key is missing.
  std::string GetString(std::string_view key, std::string_view fallback = "") const;
  // The stored number, or fallback when the key is missing or its text is not a number of
  // that type (an int reads "12" but not "12.5" or "12abc").
  int GetInt(std::string_view key, int fallback = 0) const;
  float GetFloat(std::string_view key, float fallback = 0) const;
  bool HasKey(std::string_view key) const;

  void SetString(std::string_view key, std::string_view value);
  // Numbers are stored as their shortest text that reads back to exactly the same value.
  void SetInt(std::string_view key, int value);
  void SetFloat(std::string_view key, float value);
  void DeleteKey(std::string_view key);
  void DeleteAll();

  // Writes every change since the last successful Save; true when they are on disk (or
  // there were none).
  bool Save();
  bool HasUnsavedChanges() const { return !pending.Empty(); }
  // False when the file could not be read at opening; such a store never saves.
  bool IsLoaded() const { return loaded; }
  const std::filesystem::path& File() const;

 private:
  std::unique_ptr<PrefsFile> file;
  PrefsValues values;
  PrefsChanges pending;
  bool loaded = false;
};

}  // namespace Engine
