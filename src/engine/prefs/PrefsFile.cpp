#include "engine/prefs/PrefsFile.h"

#include <fmt/chrono.h>
#include <fmt/format.h>
#include <sqlite3.h>

#include <ctime>
#include <string>
#include <string_view>

#include "engine/core/Log.h"

namespace Engine {
namespace {

constexpr const char* CreateTable = "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, value TEXT NOT NULL)";

// A prepared statement that finalises itself; keys and values only ever travel as bound
// parameters, never inside the SQL text.
class Statement {
 public:
  Statement(sqlite3* db, const char* sql) : prepared(sqlite3_prepare_v2(db, sql, -1, &statement, nullptr)) {}
  ~Statement() { sqlite3_finalize(statement); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  void Bind(int index, std::string_view text) {
    if (statement)
      sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
  }
  // The result of one step: SQLITE_ROW, SQLITE_DONE or an error (also a failed prepare).
  int Step() { return statement ? sqlite3_step(statement) : prepared; }
  // Steps a statement that returns no rows and makes it ready for new parameters.
  int Run() {
    int result = Step();
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return result;
  }
  std::string Text(int column) const {
    const void* text = sqlite3_column_blob(statement, column);
    int size = sqlite3_column_bytes(statement, column);
    return text ? std::string(static_cast<const char*>(text), static_cast<std::size_t>(size)) : std::string();
  }
  int Int(int column) const { return sqlite3_column_int(statement, column); }

 private:
  sqlite3_stmt* statement = nullptr;
  int prepared;
};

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

}  // namespace

PrefsFile::PrefsFile(std::filesystem::path path, std::chrono::milliseconds busyTimeout)
    : path(std::move(path)), busyTimeout(busyTimeout) {}

PrefsFile::~PrefsFile() { Disconnect(); }

bool PrefsFile::ReadAll(PrefsValues& out) {
  PrefsValues values;
  if (Connect() && ReadRows(values)) {
    out = std::move(values);
    return true;
  }
  if (!IsDamage(errorCode)) {
    Log::Error(fmt::format("Preferences: could not read {}: {}", path.string(), error));
    return false;
  }
  if (!MoveAside() || !Connect()) return false;
  out.clear();
  return true;
}

bool PrefsFile::Write(const PrefsChanges& changes) {
  if (Connect() && Apply(changes)) return true;
  if (db && !sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
  Log::Error(fmt::format("Preferences: could not save {}: {}; the changes stay in memory for the next save",
                         path.string(), error));
  return false;
}

bool PrefsFile::Connect() {
  if (db) return true;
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
  sqlite3_close(db);
  db = nullptr;
}

bool PrefsFile::ReadRows(PrefsValues& out) {
  Statement table(db, "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'prefs'");
  if (!Check(table.Step(), SQLITE_ROW)) return false;
  if (table.Int(0) == 0) return true;  // a new file: the table comes with the first save
  Statement rows(db, "SELECT key, value FROM prefs");
  int step;
  while ((step = rows.Step()) == SQLITE_ROW) out.insert_or_assign(rows.Text(0), rows.Text(1));
  return Check(step, SQLITE_DONE);
}

bool PrefsFile::Apply(const PrefsChanges& changes) {
  // IMMEDIATE takes the write lock up front, so waiting for another writer happens here,
  // under the busy timeout, and not halfway through.
  if (!Exec("BEGIN IMMEDIATE") || !Exec(CreateTable)) return false;
  if (changes.clearAll && !Exec("DELETE FROM prefs")) return false;
  Statement upsert(db, "INSERT OR REPLACE INTO prefs(key, value) VALUES (?1, ?2)");
  Statement remove(db, "DELETE FROM prefs WHERE key = ?1");
  for (const auto& [key, value] : changes.entries) {
    Statement& statement = value ? upsert : remove;
    statement.Bind(1, key);
    if (value) statement.Bind(2, *value);
    if (!Check(statement.Run(), SQLITE_DONE)) return false;
  }
  return Exec("COMMIT");
}

bool PrefsFile::MoveAside() {
  std::string reason = error;
  Disconnect();
  std::filesystem::path aside = AsideName(path);
  std::error_code failure;
  std::filesystem::rename(path, aside, failure);
  if (failure) {
    Log::Error(fmt::format("Preferences: {} is not a readable database ({}) and could not be moved aside: {}",
                           path.string(), reason, failure.message()));
    return false;
  }
  // A journal left beside it belongs to the damaged file, not to the new one.
  std::filesystem::path journal = path.string() + "-journal";
  if (std::filesystem::exists(journal)) std::filesystem::rename(journal, aside.string() + "-journal", failure);
  Log::Error(fmt::format("Preferences: {} is not a readable database ({}); moved it to {} and started empty",
                         path.string(), reason, aside.string()));
  return true;
}

bool PrefsFile::Exec(const char* sql) { return Check(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK); }

bool PrefsFile::Check(int result, int expected) {
  if (result == expected) return true;
  errorCode = result;
  error = db ? sqlite3_errmsg(db) : sqlite3_errstr(result);
  return false;
}

}  // namespace Engine
