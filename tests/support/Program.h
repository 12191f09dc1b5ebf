#pragma once
// Runs the zolta program as a player would, capturing its exit status, stdout and stderr.
#include <sys/types.h>

#include <filesystem>
#include <memory>
#include <string>

namespace Test {

class TempDir;

struct ProgramResult {
  int status;
  std::string out;
  std::string err;
};

// arguments are appended to the program path as given (shell-quoted by the caller).
ProgramResult RunProgram(const std::string& arguments);
// Any shell command, its output captured the same way.
ProgramResult RunCommand(const std::string& command);
std::string ReadFile(const std::string& path);
// Leaves a player record whose intro has been seen in dataDir's store, so that Play leads
// straight to the levels instead of the first launch's tutorial.
void StoreIntroSeen(const std::filesystem::path& dataDir);

// The program running on beside the test, its output kept apart from the test's own.
class BackgroundProgram {
 public:
  explicit BackgroundProgram(const std::string& arguments);
  // Kills what still runs, as a crash would end it.
  ~BackgroundProgram();
  BackgroundProgram(const BackgroundProgram&) = delete;
  BackgroundProgram& operator=(const BackgroundProgram&) = delete;

  // SIGKILL, then waits for it: no exit code of its own, no clean-up.
  void Crash();
  std::string Err() const { return ReadFile(err); }

 private:
  std::unique_ptr<TempDir> capture;
  std::string err;
  pid_t pid = -1;
};

}  // namespace Test
