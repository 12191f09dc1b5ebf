/*
 * Plays a new score's climb through a copy of the leaderboard. A score entered on the leaderboard
 * reaches ClimbEnteredScore, which takes the table as it was before and has ProcessNewScore build
 * the rows and start the Climb coroutine. Climb moves the player's row and the row it passes
 * together, then removes the rows and shows the still table again if one is set.
 */
#include "progress/RankClimberManager.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/content/Instantiate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace Zolta {

void RankClimberManager::Start() {
  if (leaderboard) leaderboard->OnScoreEntered.Subscribe<&RankClimberManager::ClimbEnteredScore>(this);
}

void RankClimberManager::OnDestroy() {
  if (leaderboard) leaderboard->OnScoreEntered.Unsubscribe<&RankClimberManager::ClimbEnteredScore>(this);
}

void RankClimberManager::ClimbEnteredScore(const std::vector<LeaderboardEntry>& tableBefore,
                                           const LeaderboardEntry& entry) {
  currentLeaderboard = tableBefore;
  ProcessNewScore(entry.playerName, entry.score);
  // Without a row there is no climb to bring the table back, so it is left as it is.
  if (!playerRow) return;
  playerRow->SetColor(Leaderboard::DefaultHighlight);
  if (table) table->SetActive(false);
}

void RankClimberManager::ProcessNewScore(const std::string& playerName, int newScore) {
  if (!rowTemplate || !container) {
    Engine::Log::Warning("RankClimberManager needs a row template and a container", this);
    return;
  }
  // Relies on best-first order, and a tie ranks below the equal scores: against 50, 40, 30 a new
  // 40 gets index 2 and the label "3.".
  auto below = std::find_if(currentLeaderboard.begin(), currentLeaderboard.end(),
                            [newScore](const LeaderboardEntry& entry) { return entry.score < newScore; });
  size_t targetRank = static_cast<size_t>(below - currentLeaderboard.begin());
  // Has to come before the new row is made, because it destroys the earlier rows, the player's
  // included.
  PopulateInitialUI();
  // The new row is labelled with the rank it climbs to and starts below the last row.
  playerRow = MakeRow(targetRank, {playerName, newScore});
  playerRow->MoveToPosition(RowPosition(currentLeaderboard.size()), 0);
  // A climb still running from an earlier score would otherwise move these new rows too.
  StopCoroutine(climb);
  climb = StartCoroutine(Climb(targetRank));
}

void RankClimberManager::ClearRows() {
  for (const Engine::Ref<LeaderboardRow>& row : otherRows)
    if (row) Engine::Destroy(&row->gameObject());
  if (playerRow) Engine::Destroy(&playerRow->gameObject());
  otherRows.clear();
  playerRow = nullptr;
}

void RankClimberManager::PopulateInitialUI() {
  ClearRows();
  for (size_t rank = 0; rank < currentLeaderboard.size(); ++rank)
    otherRows.push_back(MakeRow(rank, currentLeaderboard[rank]));
}

LeaderboardRow* RankClimberManager::MakeRow(size_t rank, const LeaderboardEntry& entry) {
  LeaderboardRow* row = Engine::Instantiate(*rowTemplate, container.Get());
  row->SetName(fmt::format("{}. {}", rank + 1, entry.playerName));
  row->SetScore(fmt::format("{}", entry.score));
  row->MoveToPosition(RowPosition(rank), 0);
  return row;
}

Engine::Coroutine RankClimberManager::Climb(size_t targetRank) {
  // Starts one place past the last row. With three rows and target 2, a single step moves the
  // player's row from place 3 to 2 and the row at index 2 down to place 3.
  size_t visualRank = currentLeaderboard.size();
  while (visualRank > targetRank) {
    co_await Engine::WaitForSeconds(climbSpeed);
    --visualRank;
    if (LeaderboardRow* row = playerRow.Get()) row->MoveToPosition(RowPosition(visualRank), climbSpeed);
    if (visualRank < otherRows.size())
      if (LeaderboardRow* passed = otherRows[visualRank].Get())
        passed->MoveToPosition(RowPosition(visualRank + 1), climbSpeed);
  }
  // With no table to return to, the climbed rows stay on display.
  if (!table) co_return;
  co_await Engine::WaitForSeconds(climbSpeed);  // the last slide
  ShowTable();
}

void RankClimberManager::ShowTable() {
  ClearRows();
  table->SetActive(true);
}

}  // namespace Zolta
