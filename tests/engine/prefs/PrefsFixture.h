#pragma once
// A temporary data folder with prefs.sqlite3, a log capture, and a second SQLite connection
// to the same file, standing in for another process (to look at the disk or to hold locks).
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <map>
#include <string>

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "support/EngineFixture.h"

namespace Test {

class OtherConnection {
 public:
  explicit OtherConnection(const std::filesystem::path& file);
  ~OtherConnection();
  OtherConnection(const OtherConnection&) = delete;
  OtherConnection& operator=(const OtherConnection&) = delete;

  // Runs SQL; fails the test when SQLite refuses it.
  void Exec(const std::string& sql);
  // Every row of the prefs table, or nothing when the table does not exist yet.
  std::map<std::string, std::string> Rows();
  // The first column of the first row of a query answering a number.
  long long Number(const std::string& sql);

 private:
  sqlite3* db = nullptr;
};

// The whole file as bytes.
std::string ReadFile(const std::filesystem::path& path);

class PrefsTest : public ::testing::Test {
 protected:
  PrefsTest() { Engine::Log::SetConsole(false); }
  ~PrefsTest() override { Engine::Log::SetConsole(true); }

  std::map<std::string, std::string> StoredRows() { return OtherConnection(file).Rows(); }
  // Leaves the file holding {"coins": "57"}, as an earlier run saved it.
  void SaveEarlierRun();

  TempDir folder;
  std::filesystem::path file = folder.Path() / "prefs.sqlite3";
  Engine::LogCapture log;
};

}  // namespace Test
