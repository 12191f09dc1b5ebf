#pragma once
// Ties the game to the program: the game state and the run's figures in the summary line,
// --exit-on-state, --autopilot, and the input script's state requests.
namespace Engine {
class Application;
}

namespace Zolta {

class GameHooks {
 public:
  // Answers false (after logging why) when the options name an unknown state.
  static bool Install(Engine::Application& app);
};

}  // namespace Zolta
