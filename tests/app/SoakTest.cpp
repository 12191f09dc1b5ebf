#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "progress/PlayerData.h"
#include "support/EngineFixture.h"
#include "support/MeasuredRun.h"
#include "support/Program.h"

namespace {

// Played one after another on one data folder, as a player's evenings would be.
#if defined(__SANITIZE_ADDRESS__)
// A run takes about twice as long under the sanitizers, which look at every run's own code
// anyway: forty runs keep the test command's time, with every kind of run eight times or more.
constexpr int Runs = 40;
#else
constexpr int Runs = 100;
#endif

struct RunPlan {
  std::string kind;  // runs of one kind are alike, so their memory can be compared
  std::string scene;
  int seed;
  int seconds;
};

// Every fifth run plays Level2 to its game over; the others stop after 25 s, mostly in the
// middle of a run (a player quitting), sometimes just after an early time-up. A stopped run is
// still far from the finish line, whose first crossing saves during the run.
RunPlan PlanOf(int run) {
  const int seed = run + 1;
  if (run % 5 == 4) return {"Level2 to the end", "Level2", seed, 300};
  if (run % 2 == 0) return {"Level1 cut short", "Level1", seed, 25};
  return {"Level2 cut short", "Level2", seed, 25};
}

// The coins of the saved player record, read as another program would, or nothing.
std::optional<int> StoredCoins(const std::filesystem::path& dataDir) {
  sqlite3* db = nullptr;
  std::optional<int> coins;
  const std::string file = (dataDir / "prefs.sqlite3").string();
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
      sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = 'playerdata'", -1, &statement, nullptr) == SQLITE_OK &&
      sqlite3_step(statement) == SQLITE_ROW) {
    const auto record = nlohmann::json::parse(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)), nullptr, false);
    if (record.is_object() && record.contains("coins") && record["coins"].is_number_integer()) coins = record["coins"].get<int>();
  }
  sqlite3_finalize(statement);
  sqlite3_close(db);
  return coins;
}

std::vector<std::string> ArgumentsOf(const RunPlan& plan, const std::filesystem::path& dataDir) {
  return {"--headless", "--autopilot", "--scene", plan.scene, "--seed", std::to_string(plan.seed), "--exit-on-state",
          "GameOver", "--seconds", std::to_string(plan.seconds), "--data-dir", dataDir.string()};
}

// A run's coins reach the store with the save at its game over; a run stopped before it keeps none.
int ExpectedCoins(int before, const nlohmann::json& summary) {
  if (summary.value("state", "") != "GameOver") return before;
  return std::min(before + summary.value("coins", 0), Zolta::PlayerData::MaxCoins);
}

long Median(std::vector<long> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0 : values[values.size() / 2];
}

// First and last few runs of one kind, by peak memory.
struct MemoryWindows {
  long first;
  long last;
};

MemoryWindows WindowsOf(const std::vector<long>& peaks) {
  const size_t width = std::max<size_t>(1, std::min<size_t>(5, peaks.size() / 2));
  return {Median({peaks.begin(), peaks.begin() + width}), Median({peaks.end() - width, peaks.end()})};
}

TEST(SoakTest, RunsOnOneDataFolderKeepEveryCoinExactlyWithMemoryAndOpenFilesFlat) {
  ::Test::TempDir dir;
  const std::filesystem::path data = dir.Path() / "data";
  const auto firstLaunch = ::Test::RunMeasured({"--headless", "--scene", "Level1", "--frames", "1", "--data-dir", data.string()});
  ASSERT_EQ(firstLaunch.status, 0) << firstLaunch.err;
  std::optional<int> stored = StoredCoins(data);
  ASSERT_TRUE(stored) << "the first launch stores the default record";
  const int startCoins = *stored;
  std::map<std::string, std::vector<long>> peaksByKind;
  int openFiles = -1;
  int savedRuns = 0;
  for (int run = 0; run < Runs; ++run) {
    const RunPlan plan = PlanOf(run);
    SCOPED_TRACE("run " + std::to_string(run) + ": " + plan.scene + " seed " + std::to_string(plan.seed));
    const int before = *stored;
    const auto result = ::Test::RunMeasured(ArgumentsOf(plan, data));
    ASSERT_EQ(result.status, 0) << result.out << result.err;
    const auto summary = nlohmann::json::parse(result.out, nullptr, false);
    ASSERT_TRUE(summary.is_object() && !summary.contains("error")) << result.out;
    stored = StoredCoins(data);
    ASSERT_TRUE(stored) << result.err;
    EXPECT_EQ(*stored, ExpectedCoins(before, summary)) << "before the run " << before << ", the run: " << result.out;
    if (summary["state"] == "GameOver") ++savedRuns;
    ASSERT_GT(result.openFiles, 0) << "the program was not seen writing its summary";
    if (openFiles < 0) openFiles = result.openFiles;
    EXPECT_EQ(result.openFiles, openFiles) << "open files while the summary is written";
    peaksByKind[plan.kind].push_back(result.peakKilobytes);
  }
  EXPECT_GE(savedRuns, Runs / 5) << "too few runs reached their game over for the coins to be checked";
  EXPECT_GT(*stored, startCoins);
  for (const auto& [kind, peaks] : peaksByKind) {
    const MemoryWindows windows = WindowsOf(peaks);
    // Runs of one kind differ by under one per cent; memory that grows with what the data folder
    // keeps shows as more.
    EXPECT_LE(windows.last, windows.first + windows.first / 50) << kind << ": peak memory grows from run to run";
    std::printf("%s: %zu runs, peak memory %ld KiB first, %ld KiB last\n", kind.c_str(), peaks.size(), windows.first,
                windows.last);
  }
  std::printf("%d runs, %d saved at game over, coins %d -> %d, %d open files at the first summary\n", Runs, savedRuns,
              startCoins, *stored, openFiles);
}

// One program plays run after run through its screens: the autopilot taps Continue and Try
// again, and a state request every period ends each run.
struct InProcessPlay {
  ::Test::MeasuredRun result;
  int runs;  // leaderboards reached
};

InProcessPlay PlayInOneProcess(int runs, const ::Test::TempDir& folder) {
  constexpr int Period = 12;  // seconds: some play, then the screens
  nlohmann::json script = nlohmann::json::array();
  for (int run = 1; run <= runs; ++run) script.push_back({{"at", run * Period}, {"state", "GameOver"}});
  const std::string scriptName = "end-" + std::to_string(runs) + ".json";
  folder.Write(scriptName, script.dump());
  const std::filesystem::path scriptFile = folder.Path() / scriptName;
  const std::filesystem::path data = folder.Path() / ("data-" + std::to_string(runs));
  ::Test::StoreIntroSeen(data);
  auto result = ::Test::RunMeasured({"--headless", "--autopilot", "--seed", "7", "--input-script", scriptFile.string(),
                                     "--seconds", std::to_string(runs * Period + Period / 2), "--data-dir", data.string()});
  int reached = 0;
  for (size_t at = 0; (at = result.err.find("Change game state to Leaderboard\n", at)) != std::string::npos; ++at) ++reached;
  return {std::move(result), reached};
}

TEST(SoakTest, RunAfterRunInOneProgramThroughTryAgainKeepsMemoryAndOpenFilesFlat) {
  ::Test::TempDir dir;
  const InProcessPlay few = PlayInOneProcess(5, dir);
  const InProcessPlay many = PlayInOneProcess(50, dir);
  ASSERT_EQ(few.result.status, 0) << few.result.err;
  ASSERT_EQ(many.result.status, 0) << many.result.err;
  EXPECT_EQ(few.runs, 5);
  EXPECT_EQ(many.runs, 50) << "every run reached its leaderboard and went on";
  EXPECT_EQ(many.result.openFiles, few.result.openFiles);
#if !defined(__SANITIZE_ADDRESS__)
  // Forty-five more runs may not cost a megabyte: what a scene leaves behind would show here.
  // (Under AddressSanitizer freed memory waits in its quarantine, so the peak grows anyway;
  // its leak check at exit looks at what is really left behind.)
  EXPECT_LE(many.result.peakKilobytes, few.result.peakKilobytes + 1024);
#endif
  std::printf("in one program: %d runs peak %ld KiB, %d runs peak %ld KiB\n", few.runs, few.result.peakKilobytes,
              many.runs, many.result.peakKilobytes);
}

}  // namespace
