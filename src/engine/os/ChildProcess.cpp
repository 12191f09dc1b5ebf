/*
 * Starts a program and collects its end, either by blocking in Wait or on a thread left behind by
 * Detach. A pid of -1 means there is no child to wait for; Wait and Detach both set it, so after
 * one of them the other does nothing.
 */
#include "engine/os/ChildProcess.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <thread>

extern char** environ;

namespace Engine::Os {

ChildProcess::~ChildProcess() { Detach(); }

bool ChildProcess::Start(const std::vector<std::string>& arguments) {
  if (arguments.empty() || arguments[0].empty()) {
    error = "no program to start";
    errorNumber = EINVAL;
    return false;
  }
  std::vector<char*> argv;
  argv.reserve(arguments.size() + 1);
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  // glibc's posix_spawnp reports a failed exec (a missing program) as its result.
  errorNumber = posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ);
  if (errorNumber == 0) return true;
  // A failed spawn leaves pid unspecified, and the destructor would wait for whatever it named.
  pid = -1;
  error = arguments[0] + ": " + std::strerror(errorNumber);
  return false;
}

int ChildProcess::Wait() {
  if (pid < 0) return -1;
  int status = 0;
  pid_t waited;
  do waited = waitpid(pid, &status, 0);
  while (waited < 0 && errno == EINTR);
  pid = -1;
  return waited > 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void ChildProcess::Detach() {
  if (pid < 0) return;
  // The pid is captured by value, since this object may be gone before the child ends.
  std::thread([child = pid] {
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {}
  }).detach();
  pid = -1;
}

}  // namespace Engine::Os
