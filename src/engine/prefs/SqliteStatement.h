#pragma once
// One SQLite statement, prepared on first use and then reused: each run resets it, so a
// statement kept for the whole connection costs no allocation per write. Keys and values only
// ever travel as bound parameters, never inside the SQL text.
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace Engine {

class SqliteStatement {
 public:
  explicit SqliteStatement(const char* sql) : sql(sql) {}
  ~SqliteStatement() { Finalize(); }
  SqliteStatement(const SqliteStatement&) = delete;
  SqliteStatement& operator=(const SqliteStatement&) = delete;

  // SQLITE_OK when the statement is ready on db (at once when it already was).
  int Prepare(sqlite3* db);
  bool IsPrepared() const { return statement != nullptr; }
  // Must happen before its connection closes.
  void Finalize();

  // The text stays borrowed until the next Run.
  void Bind(int index, std::string_view text);
  // The result of one step: SQLITE_ROW, SQLITE_DONE or an error.
  int Step();
  // Steps a statement that returns no rows and makes it ready for new parameters.
  int Run();
  std::string Text(int column) const;
  int Int(int column) const;

 private:
  const char* sql;
  sqlite3_stmt* statement = nullptr;
};

}  // namespace Engine
