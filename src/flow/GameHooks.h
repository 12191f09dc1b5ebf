#pragma once
// Ties the game to the program: the game state and the run's figures in the summary line,
// --exit-on-state, --autopilot, the input script's state requests, and the platform settings.
namespace Engine {
class Application;
struct Options;
}

namespace Zolta {

class GameHooks {
 public:
  // Answers false (after logging why) when the options name an unknown state.
  static bool Install(Engine::Application& app);
  // --install-desktop-entry: makes this program the handler of the login redirect's scheme.
  // Answers the exit status.
  static int InstallDesktopEntry(const Engine::Options& options);
};

}  // namespace Zolta
