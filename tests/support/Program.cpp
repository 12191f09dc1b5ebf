/*
 * Starts shell commands for the tests in two ways. A foreground command runs through std::system
 * with both streams redirected into files, which are read back once it has ended. A background one
 * is spawned without waiting, its stderr going to a file that can be read while it still runs, and
 * it is killed and reaped by Crash or at the latest by the destructor.
 */
#include "support/Program.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "engine/prefs/Prefs.h"
#include "support/EngineFixture.h"

extern char** environ;

namespace Test {

std::string ReadFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void StoreIntroSeen(const std::filesystem::path& dataDir) {
  std::filesystem::create_directories(dataDir);
  // The program accepts only a data folder of the user's own.
  std::filesystem::permissions(dataDir, std::filesystem::perms::owner_all);
  Engine::Prefs store(dataDir / "prefs.sqlite3");
  store.SetString("playerdata", R"({"hasSeenIntro":true,"vehicle":1,"unlockedVehicles":[1],"coins":50,)"
                                R"("lastCompletedLevel":-1,"controlType":1})");
  if (!store.Save()) throw std::runtime_error("cannot store the player record in " + dataDir.string());
}

ProgramResult RunCommand(const std::string& command) {
  TempDir capture;
  std::string out = (capture.Path() / "out").string();
  std::string err = (capture.Path() / "err").string();
  std::string captured = command + " >" + out + " 2>" + err;
  int raw = std::system(captured.c_str());
  // WEXITSTATUS has a meaning only after a normal exit, so a shell ended by a signal gives -1,
  // outside the 0 to 255 of a real exit status.
  int status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return {status, ReadFile(out), ReadFile(err)};
}

ProgramResult RunProgram(const std::string& arguments) { return RunCommand(std::string(ZOLTA_BINARY) + " " + arguments); }

// Through the shell, so arguments are quoted as for RunProgram; exec keeps the program's pid.
BackgroundProgram::BackgroundProgram(const std::string& arguments)
    : capture(std::make_unique<TempDir>()), err((capture->Path() / "err").string()) {
  std::string command = "exec " + std::string(ZOLTA_BINARY) + " " + arguments + " >/dev/null 2>" + err;
  const char* argv[] = {"/bin/sh", "-c", command.c_str(), nullptr};
  // After a failed spawn pid must not hold a stray value, because Crash would signal it.
  if (posix_spawn(&pid, argv[0], nullptr, nullptr, const_cast<char**>(argv), environ) != 0) pid = -1;
}

BackgroundProgram::~BackgroundProgram() { Crash(); }

void BackgroundProgram::Crash() {
  // kill reads 0 and negative pids as process groups or as every reachable process. The guard also
  // lets the destructor follow an explicit Crash.
  if (pid <= 0) return;
  kill(pid, SIGKILL);
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
  pid = -1;
}

}  // namespace Test
