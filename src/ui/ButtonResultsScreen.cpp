#include "ui/ButtonResultsScreen.h"

#include "flow/GameStateMachine.h"
#include "progress/Leaderboard.h"

namespace Zolta {

bool ButtonResultsScreen::Qualifies() const {
  Leaderboard* leaderboard = Leaderboard::Instance.Get();
  if (!leaderboard || !score) return false;
  // Against the saved list, even when nothing on the results panel loaded it.
  if (leaderboard->ScoreList().empty()) leaderboard->Initialise();
  return leaderboard->QualifiesForLeaderboard(score->Value());
}

void ButtonResultsScreen::ClickMe() {
  GameStateMachine* machine = GameStateMachine::Instance.Get();
  if (!machine) return;
  bool nameEntry = Qualifies() && machine->HasGameState(GameState::LeaderboardNameEntry);
  machine->ChangeGameState(nameEntry ? GameState::LeaderboardNameEntry : GameState::Leaderboard);
}

}  // namespace Zolta
