#pragma once
// The device's own top-ten list, best first, saved under SAVE_KEY. Loaded from the store (or,
// when nothing readable with entries is stored, from the ten built-in rows) and shown on the
// rows. The run's score is offered once per run (each run is a fresh load of its scene): by
// the name entry under the entered name, else on entering the leaderboard state under the name
// "Test". A qualifying score is inserted below every equal score, the list is cut to ten,
// saved and shown with the new row in highlightColor.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "flow/IGameStateSubscriber.h"
#include "flow/IntVariable.h"
#include "progress/LeaderboardEntry.h"
#include "progress/LeaderboardRow.h"

namespace Zolta {

class Leaderboard : public Engine::Behaviour, public IGameStateSubscriber {
  ENGINE_COMPONENT(Leaderboard, "Zolta.Leaderboard")
 public:
  using SerializationWrapper = Zolta::SerializationWrapper;
  static constexpr std::string_view SAVE_KEY = "LocalLeaderboardData";
  static constexpr size_t MAX_ENTRIES = 10;
  static constexpr std::string_view RunPlayerName = "Test";
  static constexpr Engine::Color DefaultHighlight{1, 0.92156863f, 0.015686275f, 1};
  static inline Engine::Ref<Leaderboard> Instance;

  template <class V>
  void Reflect(V& v) {
    Behaviour::Reflect(v);
    v("resetScores", resetScores);
    v("score", score);
    v("rows", rows);
    v("highlightColor", highlightColor);
  }

  // Loads the list again and shows it without highlight.
  void Initialise() { LoadScores(); }
  // Above the lowest entry (any score when the list is empty).
  bool QualifiesForLeaderboard(int value) const;
  // Above half the lowest entry, halved toward zero (lowest 101: above 50).
  bool AlmostQualifiesForLeaderboard(int value) const;
  void SubmitScore(std::string_view name, int value);
  // Submits the run's score under name unless this run's score was submitted already.
  void SubmitRunScore(std::string_view name);
  bool RunScoreSubmitted() const { return runScoreSubmitted; }

  // Loads the list when it is still empty, then submits the run's score if nothing did yet.
  void EnterActiveState() override;
  void ExitActiveState() override {}
  void ResetMe() override {}

  const std::vector<LeaderboardEntry>& ScoreList() const { return scoreList; }

  // A qualifying score was entered: the table as it was before, and the new entry.
  Engine::Event<const std::vector<LeaderboardEntry>&, const LeaderboardEntry&> OnScoreEntered;
  const std::vector<LeaderboardEntry>& DefaultLeaderboard() const { return defaultLeaderboard; }

 protected:
  void Awake() override;

 private:
  void LoadScores();
  // The stored list, or nullopt when there is none to use (absent, unreadable or empty).
  std::optional<std::vector<LeaderboardEntry>> StoredScores() const;
  void SaveScores();
  void DisplayLeaderboard(std::optional<size_t> newlyAdded);
  int LowestScore() const { return scoreList.back().score; }

  bool resetScores = false;  // delete the stored list whenever it is loaded
  Engine::Ref<IntVariable> score;
  std::vector<Engine::Ref<LeaderboardRow>> rows;
  Engine::Color highlightColor = DefaultHighlight;
  std::vector<LeaderboardEntry> scoreList;
  std::vector<LeaderboardEntry> defaultLeaderboard;
  bool runScoreSubmitted = false;
};

}  // namespace Zolta
