#pragma once
// A temporary data folder with prefs.sqlite3, a log capture, and a second SQLite connection
// to the same file, standing in for another process (to look at the disk or to hold locks).
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>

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

// While this lives no file of the process (nor of a program it starts) may grow past limit
// bytes: a disk that is full.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t limit);
  ~FileSizeLimit();
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit saved{};
  sighandler_t previousHandler;
};

// Zeroes the header of the page where the key index of the store at file starts. The table
// still reads whole, but any write looks its key up in the index and finds the file malformed.
void DamageKeyIndex(const std::filesystem::path& file);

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
