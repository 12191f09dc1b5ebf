#include "engine/prefs/PrefsFile.h"

#include <fmt/chrono.h>
#include <fmt/format.h>
#include <sqlite3.h>

#include <ctime>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/prefs/SqliteMemory.h"
#include "engine/prefs/SqliteStatement.h"

namespace Engine {
namespace {

bool IsDamage(int code) {
  int primary = code & 0xFF;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

std::string Stamp() {
  return fmt::format("{:%Y%m%dT%H%M%SZ}", fmt::gmtime(std::time(nullptr)));
}

// A name beside the file that no earlier damaged copy holds.
std::filesystem::path AsideName(const std::filesystem::path& path) {
  std::string base = path.string() + ".damaged-" + Stamp();
  std::filesystem::path aside = base;
  for (int n = 2; std::filesystem::exists(aside); ++n) aside = base + "-" + std::to_string(n);
  return aside;
}

// Changes that write every value anew, as into an empty file.
PrefsChanges Everything(const PrefsValues& values) {
  PrefsChanges changes;
  changes.clearAll = true;
  for (const auto& entry : values) changes.Mark(entry.first);
  return changes;
}

}  // namespace

PrefsFile::PrefsFile(std::filesystem::path path, std::chrono::milliseconds busyTimeout)
    : path(std::move(path)), busyTimeout(busyTimeout) {}

PrefsFile::~PrefsFile() { Disconnect(); }

bool PrefsFile::ReadAll(PrefsValues& out) {
  // Not opened yet: SQLite would create it empty, and a run that never saves would leave
  // an empty file for the next one to find.
  std::error_code unknown;
  if (!std::filesystem::exists(path, unknown) && !unknown) {
    out.clear();
    return true;
  }
  SayIfEmpty();
  PrefsValues values;
  if (Connect() && ReadRows(values)) {
    out = std::move(values);
    return true;
  }
  if (!IsDamage(errorCode)) {
    Log::Error(fmt::format("Preferences: could not read {}: {}", path.string(), error));
    return false;
  }
  std::optional<std::filesystem::path> aside = MoveAside();
  if (!aside) return false;
  Log::Error(fmt::format("Preferences: {} is not a readable database ({}); moved it to {} and started empty",
                         path.string(), error, aside->string()));
  if (!Connect()) return false;
  out.clear();
  return true;
}

void PrefsFile::SayIfEmpty() const {
  std::error_code failure;
  if (std::filesystem::file_size(path, failure) == 0 && !failure)
    Log::Warning(fmt::format("Preferences: {} is empty (0 bytes); starting it as a new store", path.string()));
}

bool PrefsFile::Write(const PrefsValues& values, const PrefsChanges& changes) {
  if (Connect() && Apply(values, changes)) return true;
  Abandon();
  if (IsDamage(errorCode)) return Replace(values);
  Log::Error(fmt::format("Preferences: could not save {}: {}; the changes stay in memory for the next save",
                         path.string(), error));
  return false;
}

bool PrefsFile::Replace(const PrefsValues& values) {
  std::string reason = error;
  std::optional<std::filesystem::path> aside = MoveAside();
  if (!aside) return false;
  if (Connect() && Apply(values, Everything(values))) {
    Log::Error(fmt::format("Preferences: {} is damaged ({}); moved it to {} and saved the values in memory to a new file",
                           path.string(), reason, aside->string()));
    return true;
  }
  Abandon();
  Log::Error(fmt::format("Preferences: {} was damaged ({}) and moved to {}, and the new file could not be saved: {}; "
                         "the changes stay in memory for the next save",
                         path.string(), reason, aside->string(), error));
  return false;
}

void PrefsFile::Abandon() {
  if (db && !sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
  // The next save starts on a new connection: a rolled-back first save takes the table with
  // it, and statements prepared against that table must not outlive it.
  Disconnect();
}

bool PrefsFile::Connect() {
  if (db) return true;
  UsePooledSqliteMemory();
  int opened = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (!Check(opened, SQLITE_OK)) {
    Disconnect();
    return false;
  }
  sqlite3_extended_result_codes(db, 1);
  sqlite3_busy_timeout(db, static_cast<int>(busyTimeout.count()));
  return Exec("PRAGMA synchronous = FULL");
}

void PrefsFile::Disconnect() {
  // A connection with statements left open would not close.
  for (SqliteStatement* statement : {&begin, &clearTable, &upsert, &remove, &commit})
    statement->Finalize();
  sqlite3_close(db);
  db = nullptr;
}

bool PrefsFile::ReadRows(PrefsValues& out) {
  SqliteStatement table("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'prefs'");
  if (!Ready(table) || !Check(table.Step(), SQLITE_ROW)) return false;
  if (table.Int(0) == 0) return true;  // a new file: the table comes with the first save
  SqliteStatement rows("SELECT key, value FROM prefs");
  if (!Ready(rows)) return false;
  int step;
  while ((step = rows.Step()) == SQLITE_ROW) out.insert_or_assign(rows.Text(0), rows.Text(1));
  return Check(step, SQLITE_DONE) && PrepareWrites();
}

bool PrefsFile::PrepareWrites() {
  return Ready(begin) && Ready(clearTable) && Ready(upsert) && Ready(remove) && Ready(commit);
}

bool PrefsFile::Apply(const PrefsValues& values, const PrefsChanges& changes) {
  // The statements are prepared when the file is read and kept, so a save in the middle of a
  // run compiles nothing; they name the table, so a new file gets them after its first save
  // has made it. IMMEDIATE takes the write lock up front, so waiting for another writer
  // happens here, under the busy timeout, and not halfway through.
  if (!Ready(begin) || !Check(begin.Run(), SQLITE_DONE)) return false;
  if (!upsert.IsPrepared() && !Exec("CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, value TEXT NOT NULL)"))
    return false;
  if (!PrepareWrites()) return false;
  if (changes.clearAll && !Check(clearTable.Run(), SQLITE_DONE)) return false;
  for (const auto& [key, unsaved] : changes.keys) {
    if (!unsaved) continue;
    auto value = values.find(key);
    bool kept = value != values.end();
    SqliteStatement& statement = kept ? upsert : remove;
    statement.Bind(1, key);
    if (kept) statement.Bind(2, value->second);
    if (!Check(statement.Run(), SQLITE_DONE)) return false;
  }
  return Check(commit.Run(), SQLITE_DONE);
}

std::optional<std::filesystem::path> PrefsFile::MoveAside() {
  Disconnect();
  std::filesystem::path aside = AsideName(path);
  std::error_code failure;
  std::filesystem::rename(path, aside, failure);
  if (failure) {
    Log::Error(fmt::format("Preferences: {} is damaged ({}) and could not be moved aside: {}", path.string(), error,
                           failure.message()));
    return std::nullopt;
  }
  // A journal left beside it belongs to the damaged file, not to the new one.
  std::filesystem::path journal = path.string() + "-journal";
  if (std::filesystem::exists(journal)) std::filesystem::rename(journal, aside.string() + "-journal", failure);
  return aside;
}

bool PrefsFile::Ready(SqliteStatement& statement) { return Check(statement.Prepare(db), SQLITE_OK); }

bool PrefsFile::Exec(const char* sql) { return Check(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK); }

bool PrefsFile::Check(int result, int expected) {
  if (result == expected) return true;
  errorCode = result;
  error = db ? sqlite3_errmsg(db) : sqlite3_errstr(result);
  return false;
}

}  // namespace Engine
