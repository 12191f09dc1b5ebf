#pragma once
// Ties the game to the program: the game state and the run's figures in the summary line,
// --exit-on-state, --autopilot, the input script's state requests, the platform settings, and
// the authoring tools of --export-mesh and --make-thumbnails.
namespace Engine {
class Application;
struct Options;
}

namespace Zolta {

class GameHooks {
 public:
  // Also tells the application the game's state names, which it checks the options against.
  static void Install(Engine::Application& app);
  // --install-desktop-entry: makes this program the handler of the login redirect's scheme.
  // Answers the exit status.
  static int InstallDesktopEntry(const Engine::Options& options);
};

}  // namespace Zolta
