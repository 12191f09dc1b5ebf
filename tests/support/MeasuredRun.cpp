#include "support/MeasuredRun.h"

#include <fcntl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "support/EngineFixture.h"
#include "support/Program.h"

namespace Test {
namespace {

// The program's stdout. It is filled to the brim before the program starts, so the program's
// one write, the summary, blocks until the test reads: the program then stands still after
// its final save with all it holds still open.
class FullPipe {
 public:
  FullPipe() {
    if (pipe2(ends, O_CLOEXEC) != 0) return;
    fcntl(ends[1], F_SETPIPE_SZ, 4096);
    const int capacity = fcntl(ends[1], F_GETPIPE_SZ);
    const std::string filler(capacity > 0 ? capacity : 0, '.');
    if (capacity > 0 && write(ends[1], filler.data(), filler.size()) == capacity) fillerBytes = capacity;
  }
  ~FullPipe() {
    CloseWriteEnd();
    if (ends[0] >= 0) close(ends[0]);
  }
  FullPipe(const FullPipe&) = delete;
  FullPipe& operator=(const FullPipe&) = delete;

  bool Ready() const { return fillerBytes > 0; }
  int WriteEnd() const { return ends[1]; }
  void CloseWriteEnd() {
    if (ends[1] >= 0) close(ends[1]);
    ends[1] = -1;
  }
  // Everything written after the filler, up to the end of the program.
  std::string Drain() {
    std::string text;
    char buffer[4096];
    for (ssize_t got; (got = read(ends[0], buffer, sizeof buffer)) != 0;) {
      if (got > 0) text.append(buffer, static_cast<size_t>(got));
      else if (errno != EINTR) break;
    }
    return text.substr(std::min(text.size(), static_cast<size_t>(fillerBytes)));
  }

 private:
  int ends[2] = {-1, -1};
  int fillerBytes = 0;
};

std::vector<char*> ArgumentVector(std::vector<std::string>& words) {
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  return argv;
}

// Only the async-signal-safe calls between fork and exec.
[[noreturn]] void BecomeProgram(char** argv, int in, int out, int err) {
  dup2(in, STDIN_FILENO);
  dup2(out, STDOUT_FILENO);
  dup2(err, STDERR_FILENO);
  // Nothing of the test process is counted as the program's.
  close_range(3, ~0U, 0);
  execv(argv[0], argv);
  _exit(127);
}

bool HasExited(pid_t pid) {
  siginfo_t info{};
  return waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == pid;
}

// The kernel's "NR arg0 ..." of the call the process is blocked in.
bool IsWritingStdout(pid_t pid) {
  std::ifstream file("/proc/" + std::to_string(pid) + "/syscall");
  long number = -1;
  std::string firstArgument;
  file >> number >> firstArgument;
  return number == SYS_write && firstArgument == "0x1";
}

int CountOpenFiles(pid_t pid) {
  std::error_code error;
  int count = 0;
  for (std::filesystem::directory_iterator it("/proc/" + std::to_string(pid) + "/fd", error), end; !error && it != end;
       it.increment(error))
    ++count;
  return error ? -1 : count;
}

// The peak resident memory of the program itself. Not ru_maxrss: that also holds the test
// process as the child was before exec, which under the sanitizers is the larger one.
long PeakKilobytes(pid_t pid) {
  std::ifstream file("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(file, line);)
    if (line.starts_with("VmHWM:")) return std::stol(line.substr(6));
  return 0;
}

// Waits until the program writes its summary, and measures it there.
void MeasureAtSummary(pid_t pid, MeasuredRun& run) {
  while (!HasExited(pid)) {
    if (IsWritingStdout(pid)) {
      run.openFiles = CountOpenFiles(pid);
      run.peakKilobytes = PeakKilobytes(pid);
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

}  // namespace

MeasuredRun RunMeasured(const std::vector<std::string>& arguments) {
  MeasuredRun run{-1, {}, {}, 0, -1};
  TempDir capture;
  const std::filesystem::path errFile = capture.Path() / "err";
  FullPipe out;
  const int in = open("/dev/null", O_RDONLY | O_CLOEXEC);
  const int err = open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  std::vector<std::string> words{ZOLTA_BINARY};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv = ArgumentVector(words);
  const pid_t pid = out.Ready() && in >= 0 && err >= 0 ? fork() : -1;
  if (pid == 0) BecomeProgram(argv.data(), in, out.WriteEnd(), err);
  if (in >= 0) close(in);
  if (err >= 0) close(err);
  out.CloseWriteEnd();
  if (pid < 0) {
    run.err = "the program could not be started";
    return run;
  }
  MeasureAtSummary(pid, run);
  run.out = out.Drain();
  int status = 0;
  if (waitpid(pid, &status, 0) == pid) run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.err = ReadFile(errFile.string());
  return run;
}

}  // namespace Test
