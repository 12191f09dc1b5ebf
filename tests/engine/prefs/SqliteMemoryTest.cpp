#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>

#include "engine/prefs/SqliteMemory.h"

namespace {

// Rows whose texts range from empty to several pages, so SQLite grows and shrinks blocks of
// every class and past the largest one; what comes back must be what went in.
TEST(SqliteMemoryTest, SqliteOnThePoolStoresAndReadsBackTextsOfEverySize) {
  ASSERT_TRUE(Engine::UsePooledSqliteMemory());  // each test runs in a fresh process
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE t(k INTEGER PRIMARY KEY, v TEXT)", nullptr, nullptr, nullptr), SQLITE_OK);
  auto textOf = [](int k) { return std::string(static_cast<std::size_t>(k * 37 % 20000), static_cast<char>('a' + k % 26)); };
  sqlite3_stmt* insert = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "INSERT INTO t(k, v) VALUES (?1, ?2)", -1, &insert, nullptr), SQLITE_OK);
  for (int k = 0; k < 600; ++k) {
    std::string text = textOf(k);
    sqlite3_bind_int(insert, 1, k);
    sqlite3_bind_text(insert, 2, text.c_str(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    ASSERT_EQ(sqlite3_step(insert), SQLITE_DONE);
    sqlite3_reset(insert);
  }
  sqlite3_finalize(insert);
  ASSERT_EQ(sqlite3_exec(db, "DELETE FROM t WHERE k % 3 = 0", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_stmt* read = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT k, v FROM t ORDER BY k", -1, &read, nullptr), SQLITE_OK);
  int rows = 0;
  while (sqlite3_step(read) == SQLITE_ROW) {
    int k = sqlite3_column_int(read, 0);
    EXPECT_NE(k % 3, 0);
    const char* text = reinterpret_cast<const char*>(sqlite3_column_text(read, 1));
    EXPECT_EQ(std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(read, 1))), textOf(k)) << k;
    ++rows;
  }
  EXPECT_EQ(rows, 400);
  sqlite3_finalize(read);
  EXPECT_EQ(sqlite3_close(db), SQLITE_OK);
}

}  // namespace
