// zolta-listen RECORDING LOG: what a recorded run sounds like, by numbers. RECORDING is what
// SDL's disk driver wrote (SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=...), LOG the run's
// --verbose --log-file. A 60 s Level 1 run, for one:
//   SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=out.raw
//     zolta --scene Level1 --autopilot --seconds 60 --verbose --log-file run.log
//   zolta-listen out.raw run.log
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "Recording.h"
#include "Report.h"
#include "RunLog.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: zolta-listen RECORDING LOG\n";
    return 2;
  }
  std::ifstream logFile(argv[2], std::ios::binary);
  const std::string text{std::istreambuf_iterator<char>(logFile), std::istreambuf_iterator<char>()};
  const Listen::Recording recording = Listen::Recording::Read(argv[1]);
  if (!Listen::WriteReport(std::cout, recording, Listen::ReadRunLog(text))) {
    std::cerr << "zolta-listen: nothing to line up (no play in " << argv[2] << ", or " << argv[1] << " is silent)\n";
    return 1;
  }
  return 0;
}
