#pragma once
// The SQLite side of the preference store: one connection to one file holding the table
// prefs(key TEXT PRIMARY KEY, value TEXT NOT NULL). Reading never writes; writing is one
// transaction with synchronous=FULL, so a crash leaves the old or the new values.
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/prefs/PrefsChanges.h"
#include "engine/prefs/SqliteStatement.h"

struct sqlite3;

namespace Engine {

class PrefsFile {
 public:
  // busyTimeout: how long a read or write waits for another connection's lock.
  PrefsFile(std::filesystem::path path, std::chrono::milliseconds busyTimeout);
  ~PrefsFile();
  PrefsFile(const PrefsFile&) = delete;
  PrefsFile& operator=(const PrefsFile&) = delete;

  // Every stored pair into out; a missing file reads as empty and is created by the first
  // Write. A file that is not a SQLite database is renamed aside
  // (".damaged-<UTC time>"), logged, and reads as empty. False (logged) when the file
  // cannot be read now (locked past the timeout, I/O error).
  bool ReadAll(PrefsValues& out);
  // Writes the unsaved changes, taking each changed key's text from values, in one
  // transaction. False (logged) when it fails; nothing is then written, and the next Write
  // starts afresh. A file found damaged by the write is renamed aside as at reading, and
  // values, which hold everything, are written to a new file in its place.
  bool Write(const PrefsValues& values, const PrefsChanges& changes);

  const std::filesystem::path& Path() const { return path; }

 private:
  bool Connect();
  void Disconnect();
  bool ReadRows(PrefsValues& out);
  bool Apply(const PrefsValues& values, const PrefsChanges& changes);
  // Logs a file of no bytes, which SQLite takes for a new database.
  void SayIfEmpty() const;
  // Moves the damaged file aside and writes every value to a new one.
  bool Replace(const PrefsValues& values);
  // Rolls back what a failed write left open and closes the connection.
  void Abandon();
  // Where the file went; nullopt (logged) when it could not be moved.
  std::optional<std::filesystem::path> MoveAside();
  // Prepares every statement a save runs; the table must exist.
  bool PrepareWrites();
  // True when statement is prepared on the connection.
  bool Ready(SqliteStatement& statement);
  bool Exec(const char* sql);
  // True when result is expected; otherwise keeps SQLite's code and message for the log.
  bool Check(int result, int expected);

  std::filesystem::path path;
  std::chrono::milliseconds busyTimeout;
  sqlite3* db = nullptr;
  // Kept prepared while connected.
  SqliteStatement begin{"BEGIN IMMEDIATE"};
  SqliteStatement clearTable{"DELETE FROM prefs"};
  SqliteStatement upsert{"INSERT OR REPLACE INTO prefs(key, value) VALUES (?1, ?2)"};
  SqliteStatement remove{"DELETE FROM prefs WHERE key = ?1"};
  SqliteStatement commit{"COMMIT"};
  int errorCode = 0;
  std::string error;
};

}  // namespace Engine
