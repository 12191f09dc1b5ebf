#pragma once
// The rank-climb sequence of a leaderboard screen: the table's rows are laid under container,
// rowHeight apart, and a new row for the player's score starts below the last one and climbs
// one place every climbSpeed seconds until it reaches its rank, each row it passes sliding one
// place down. Given a leaderboard, every qualifying score entered there climbs the table as it
// was before; the still table is hidden while the climb plays and shown again when it ends.
#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/core/GameObject.h"
#include "progress/Leaderboard.h"
#include "progress/LeaderboardEntry.h"
#include "progress/LeaderboardRow.h"

namespace Zolta {

class RankClimberManager : public Engine::Behaviour {
  ENGINE_COMPONENT(RankClimberManager, "Zolta.RankClimberManager")
 public:
  template <class V>
  void Reflect(V& v) {
    Behaviour::Reflect(v);
    v("currentLeaderboard", currentLeaderboard);
    v("rowTemplate", rowTemplate);
    v("container", container);
    v("rowHeight", rowHeight);
    v("climbSpeed", climbSpeed);
    v("leaderboard", leaderboard);
    v("table", table);
  }

  // Lays the table out afresh and starts the new row's climb to the first place whose score
  // is below newScore.
  void ProcessNewScore(const std::string& playerName, int newScore);

  const std::vector<Engine::Ref<LeaderboardRow>>& OtherRows() const { return otherRows; }
  LeaderboardRow* PlayerRow() const { return playerRow.Get(); }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void ClimbEnteredScore(const std::vector<LeaderboardEntry>& tableBefore, const LeaderboardEntry& entry);
  void ShowTable();
  void ClearRows();
  // One row per table entry, replacing the rows of an earlier call.
  void PopulateInitialUI();
  LeaderboardRow* MakeRow(size_t rank, const LeaderboardEntry& entry);
  Engine::Vector2 RowPosition(size_t rank) const { return {0, -rowHeight * static_cast<float>(rank)}; }
  Engine::Coroutine Climb(size_t targetRank);

  std::vector<LeaderboardEntry> currentLeaderboard;  // best first
  Engine::Ref<LeaderboardRow> rowTemplate;
  Engine::Ref<Engine::Transform> container;
  float rowHeight = 60;
  float climbSpeed = 0.5f;  // seconds per one-place step and per slide
  std::vector<Engine::Ref<LeaderboardRow>> otherRows;
  Engine::Ref<LeaderboardRow> playerRow;
  Engine::Ref<Leaderboard> leaderboard;
  Engine::Ref<Engine::GameObject> table;  // the still rows, hidden during a climb
  Engine::CoroutineHandle climb;
};

}  // namespace Zolta
