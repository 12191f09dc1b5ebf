/*
 * Passes the configured state to the state machine; without one, a click does nothing.
 */
#include "ui/ButtonChangeGameState.h"

#include "flow/GameStateMachine.h"

namespace Zolta {

void ButtonChangeGameState::ClickMe() {
  if (GameStateMachine* machine = GameStateMachine::Instance.Get()) machine->ChangeGameState(gameState);
}

}  // namespace Zolta
