/*
 * Keeps a sorted score list, fills it from storage or built-in rows, and enters the run's score.
 * SubmitRunScore loads the list if it is empty and passes the score to SubmitScore, which inserts,
 * trims, saves, displays and then raises OnScoreEntered. Awake must run before the first load,
 * since it prepares the fallback list. The list has to stay sorted from high to low, because the
 * lowest score is taken from its last entry.
 */
#include "progress/Leaderboard.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SingleInstance.h"
#include "progress/DataStorage.h"

namespace Zolta {
namespace {

constexpr int BuiltInScores[] = {100, 200, 400, 600, 800, 1000, 1200, 1400, 1700, 2000};
constexpr const char* BuiltInName = "roadhero";

// Higher first; stable, so of equal scores the older entry stays above.
void SortByScore(std::vector<LeaderboardEntry>& list) {
  std::stable_sort(list.begin(), list.end(),
                   [](const LeaderboardEntry& a, const LeaderboardEntry& b) { return a.score > b.score; });
}

}  // namespace

void Leaderboard::Awake() {
  // A duplicate leaves here, before its default list is filled.
  if (!Engine::TakeInstance(Instance, *this, Engine::LogLevel::Info, "More than on {} fiund in scene.Destroying slef...")) return;
  for (int builtIn : BuiltInScores) defaultLeaderboard.push_back({BuiltInName, builtIn});
  SortByScore(defaultLeaderboard);
  if (rows.size() < MAX_ENTRIES)
    Engine::Log::Warning(fmt::format("Leaderboard has {} rows for up to {} entries; the rest are not shown",
                                     rows.size(), MAX_ENTRIES),
                         this);
}

void Leaderboard::EnterActiveState() { SubmitRunScore(RunPlayerName); }

void Leaderboard::SubmitRunScore(std::string_view name) {
  if (runScoreSubmitted) return;
  // Set before the score is entered, so the first caller's name counts and later calls in the run
  // do nothing, even if the score did not qualify.
  runScoreSubmitted = true;
  if (scoreList.empty()) LoadScores();
  SubmitScore(name, score ? score->Value() : 0);
}

// An equal score is not enough: with a lowest score of 100, 100 is turned away and 101 enters,
// even when the list has free places.
bool Leaderboard::QualifiesForLeaderboard(int value) const { return scoreList.empty() || value > LowestScore(); }

bool Leaderboard::AlmostQualifiesForLeaderboard(int value) const {
  return scoreList.empty() || value > LowestScore() / 2;
}

void Leaderboard::LoadScores() {
  // Deleting first makes the lookup below find nothing, so the built-in rows are used.
  if (resetScores) DataStorage::DeleteData(SAVE_KEY);
  if (std::optional<std::vector<LeaderboardEntry>> stored = StoredScores()) {
    scoreList = std::move(*stored);
    Engine::Log::Info("Player prefs has saved leaderboard.", this);
  } else {
    // The built-in rows are not saved here; they reach the store with the first qualifying score.
    scoreList = defaultLeaderboard;
    Engine::Log::Info("Playerprefs does not have saved leadaerboard", this);
  }
  DisplayLeaderboard(std::nullopt);
}

// Although const, this can change the store: an unreadable text is moved to another key, so the
// next load finds none and does not fail on it again.
std::optional<std::vector<LeaderboardEntry>> Leaderboard::StoredScores() const {
  if (!DataStorage::HasData(SAVE_KEY)) return std::nullopt;
  std::string error;
  std::optional<SerializationWrapper> stored = SerializationWrapper::Parse(DataStorage::LoadData(SAVE_KEY), error);
  if (!stored) {
    DataStorage::SetAsideUnreadable(SAVE_KEY, error);
    return std::nullopt;
  }
  if (stored->list.empty()) return std::nullopt;
  return std::move(stored->list);
}

void Leaderboard::SubmitScore(std::string_view name, int value) {
  // LowestScore reads the last entry, which an empty list does not have, so that case is handled
  // first.
  int minimum = scoreList.empty() ? 0 : LowestScore();
  bool qualifies = QualifiesForLeaderboard(value);
  Engine::Log::Info(fmt::format("{} {} for leaderboard. Score: {} Minimum: {}", name,
                                qualifies ? "qualifies" : "does not qualify", value, minimum),
                    this);
  if (!qualifies) return;
  // The stable sort puts the new entry below every entry of its score or more.
  size_t position = static_cast<size_t>(std::count_if(
      scoreList.begin(), scoreList.end(), [value](const LeaderboardEntry& entry) { return entry.score >= value; }));
  // Copied before the insertion, because listeners receive the table as it was.
  std::vector<LeaderboardEntry> before = scoreList;
  LeaderboardEntry entry{std::string(name), value};
  scoreList.push_back(entry);
  SortByScore(scoreList);
  // With the built-in rows, a score of 500 has seven entries above it, so its position is 7 and it
  // shows as number 8; the list grows to eleven and the 100 at the end is cut.
  if (scoreList.size() > MAX_ENTRIES) scoreList.resize(MAX_ENTRIES);
  SaveScores();
  // If the list was already longer than the limit, the cut can remove the new entry itself; no row
  // is then highlighted.
  DisplayLeaderboard(position < scoreList.size() ? std::optional<size_t>(position) : std::nullopt);
  OnScoreEntered.Raise(before, entry);
}

void Leaderboard::SaveScores() { DataStorage::SaveData(SerializationWrapper{scoreList}.ToString(), SAVE_KEY); }

void Leaderboard::DisplayLeaderboard(std::optional<size_t> newlyAdded) {
  size_t shown = std::min(scoreList.size(), rows.size());
  for (size_t i = 0; i < shown; ++i) {
    LeaderboardRow* row = rows[i].Get();
    // An unassigned row is skipped without shifting the others, so its entry is simply not shown.
    if (!row) continue;
    row->SetName(fmt::format("{}. {}", i + 1, scoreList[i].playerName));
    row->SetScore(fmt::format("{}", scoreList[i].score));
    // An empty newlyAdded equals no index, so a plain reload highlights nothing.
    if (newlyAdded == i) row->SetColor(highlightColor);
  }
}

}  // namespace Zolta
