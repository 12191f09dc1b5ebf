#include "engine/prefs/PrefsFixture.h"

#include <fstream>
#include <iterator>

namespace Test {

OtherConnection::OtherConnection(const std::filesystem::path& file) {
  EXPECT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr), SQLITE_OK);
}

OtherConnection::~OtherConnection() { sqlite3_close(db); }

void OtherConnection::Exec(const std::string& sql) {
  char* error = nullptr;
  EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << sql << ": " << (error ? error : "");
  sqlite3_free(error);
}

std::map<std::string, std::string> OtherConnection::Rows() {
  std::map<std::string, std::string> rows;
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(db, "SELECT key, value FROM prefs", -1, &statement, nullptr) == SQLITE_OK) {
    while (sqlite3_step(statement) == SQLITE_ROW)
      rows.emplace(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)),
                   reinterpret_cast<const char*>(sqlite3_column_text(statement, 1)));
  }
  sqlite3_finalize(statement);
  return rows;
}

long long OtherConnection::Number(const std::string& sql) {
  sqlite3_stmt* statement = nullptr;
  EXPECT_EQ(sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr), SQLITE_OK) << sql;
  EXPECT_EQ(sqlite3_step(statement), SQLITE_ROW) << sql;
  long long number = sqlite3_column_int64(statement, 0);
  sqlite3_finalize(statement);
  return number;
}

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void PrefsTest::SaveEarlierRun() {
  Engine::Prefs earlier(file);
  earlier.SetString("coins", "57");
  ASSERT_TRUE(earlier.Save());
}

}  // namespace Test
