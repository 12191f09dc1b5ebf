#pragma once
// A program started directly (posix_spawnp, no shell), so every argument reaches it exactly
// as given, whatever quotes, spaces or semicolons it holds.
#include <sys/types.h>

#include <string>
#include <vector>

namespace Engine::Os {

class ChildProcess {
 public:
  ChildProcess() = default;
  // A child neither waited for nor detached is detached.
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  // Starts arguments[0], looked up in PATH, with the rest as its arguments. False, with
  // Error(), when there is nothing to start or the program cannot be run.
  bool Start(const std::vector<std::string>& arguments);
  // Blocks until the child ends: its exit status, or -1 when it was killed or never started.
  int Wait();
  // Lets the child run on; a background waiter reaps it when it ends, so no zombie is left.
  void Detach();

  // The reason Start failed, naming the program; ENOENT for a program that is not there.
  const std::string& Error() const { return error; }
  int ErrorNumber() const { return errorNumber; }

 private:
  pid_t pid = -1;
  std::string error;
  int errorNumber = 0;
};

}  // namespace Engine::Os
