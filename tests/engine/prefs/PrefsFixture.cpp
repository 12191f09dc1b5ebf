/*
 * Helpers that reach a prefs file from outside the store under test. OtherConnection owns an
 * SQLite handle of its own, and DamageKeyIndex uses one to find the page it then overwrites
 * through a plain file stream. FileSizeLimit changes state of the whole process and puts it back
 * when destroyed, so its scope decides which writes can fail.
 */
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

FileSizeLimit::FileSizeLimit(rlim_t limit) {
  getrlimit(RLIMIT_FSIZE, &saved);
  previousHandler = signal(SIGXFSZ, SIG_IGN);  // a failed write, not a killed process
  // Only the soft limit drops; keeping the hard limit lets the destructor raise it again without
  // privileges.
  rlimit lowered{limit, saved.rlim_max};
  EXPECT_EQ(setrlimit(RLIMIT_FSIZE, &lowered), 0);
}

FileSizeLimit::~FileSizeLimit() {
  // The limit goes back before the handler, so no write can meet the lowered limit with the old
  // signal handling in force.
  setrlimit(RLIMIT_FSIZE, &saved);
  signal(SIGXFSZ, previousHandler);
}

void DamageKeyIndex(const std::filesystem::path& file) {
  long long page = 0;
  long long pageSize = 0;
  {
    // The inner scope closes this connection before the raw bytes are written.
    OtherConnection other(file);
    page = other.Number("SELECT rootpage FROM sqlite_master WHERE type = 'index'");
    pageSize = other.Number("PRAGMA page_size");
  }
  ASSERT_GT(page, 2) << "the index has a page of its own, after the table's";
  std::fstream bytes(file, std::ios::in | std::ios::out | std::ios::binary);
  // SQLite numbers pages from 1: page 3 with 4096-byte pages starts at offset 8192.
  bytes.seekp((page - 1) * pageSize);
  const char zeros[8] = {};
  bytes.write(zeros, sizeof zeros);
  ASSERT_TRUE(bytes.good());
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
