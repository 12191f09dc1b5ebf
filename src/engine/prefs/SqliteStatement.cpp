/*
 * Wraps one statement over SQLite's C calls: Prepare compiles it once, Bind and Run repeat it for
 * each write, Step with Text and Int reads rows, and after Finalize it can be prepared again.
 */
#include "engine/prefs/SqliteStatement.h"

#include <sqlite3.h>

namespace Engine {

int SqliteStatement::Prepare(sqlite3* db) {
  if (statement) return SQLITE_OK;
  // Persistent: the statement lives as long as the connection.
  return sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
}

void SqliteStatement::Finalize() {
  sqlite3_finalize(statement);
  statement = nullptr;
}

void SqliteStatement::Bind(int index, std::string_view text) {
  sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

int SqliteStatement::Step() { return sqlite3_step(statement); }

int SqliteStatement::Run() {
  int result = Step();
  // The result is taken first because the reset ends the run; clearing the bindings lets go of the
  // borrowed text.
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  return result;
}

std::string SqliteStatement::Text(int column) const {
  const void* text = sqlite3_column_blob(statement, column);
  int size = sqlite3_column_bytes(statement, column);
  // A NULL column reads as an empty string.
  return text ? std::string(static_cast<const char*>(text), static_cast<std::size_t>(size)) : std::string();
}

int SqliteStatement::Int(int column) const { return sqlite3_column_int(statement, column); }

}  // namespace Engine
