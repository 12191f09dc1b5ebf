#pragma once
// Runs one run of a level scene and owns the run's static events. The run itself (world
// setup, timer, game over) is built on top of these declarations.
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "flow/Enums.h"
#include "flow/GameState.h"

namespace Zolta {

class GameManager {
 public:
  // At the start of world setup; listeners build the world synchronously.
  static inline Engine::Event<> OnSetupWorld;
  static inline Engine::Event<> OnStartGame;
  // Three seconds after the run ended, just before the change to GameOver.
  static inline Engine::Event<GameOverReason> OnGameOver;
  static inline Engine::Event<> OnCrossFinishLine;
  static inline Engine::Event<GameState> OnChangeState;
};

}  // namespace Zolta
