#pragma once
// Runs the zolta program as a separate process and measures it at the moment it writes its
// summary line, after the final save and before teardown: its peak memory and its open files.
#include <string>
#include <vector>

namespace Test {

struct MeasuredRun {
  int status;             // exit status, -1 when a signal ended it
  std::string out;        // stdout: the summary line
  std::string err;        // stderr: the log
  long peakKilobytes;     // VmHWM while the summary is written, 0 when not seen
  int openFiles;          // entries of /proc/PID/fd while the summary is written, -1 when not seen
};

// arguments go to the program as they are, without a shell.
MeasuredRun RunMeasured(const std::vector<std::string>& arguments);

}  // namespace Test
