#pragma once
// The command line of the program.
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/input/Screen.h"

namespace Engine {

struct Options {
  std::string contentDir;  // empty: the installed or source content folder
  std::string dataDir;     // empty: $XDG_DATA_HOME/zolta
  std::string settingsFile;
  std::string scene;  // empty: build index 0
  bool headless = false;
  bool fullscreen = false;  // windowed runs: the whole display
  int windowWidth = 0;      // windowed runs: 0 fits the window to the display
  int windowHeight = 0;
  bool unpaced = false;  // windowed runs: frames as fast as they come, for measuring
  std::optional<long> frames;
  std::optional<double> seconds;
  std::string exitOnState;
  bool autopilot = false;
  std::string inputScript;
  uint64_t seed = 1;
  std::string logFile;
  bool verbose = false;  // also the per-event lines
  std::string screenshot;
  std::string deepLink;
  bool installDesktopEntry = false;
  bool formatContent = false;
  std::string exportMesh;  // object path: a tool run, which needs no window (always headless)
  std::string makeThumbnails;  // object path of a thumbnail generator: a tool run, headless too
  ScreenMetrics screen{1080, 1920, 420};
};

// Fills options from argv; answers an exit code when the program should stop at once:
// --help prints the help and answers 0; bad arguments log one short line, print the summary
// line with the error and answer 1.
std::optional<int> ParseCommandLine(int argc, char** argv, Options& options);

// A command-line value that only the started program can judge (an unknown --exit-on-state).
class CommandLineError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace Engine
