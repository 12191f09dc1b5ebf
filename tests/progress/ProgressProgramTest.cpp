/*
 * Runs the whole program headless as a separate process and judges it by its exit status, JSON
 * summary, log and the preference store it leaves behind. Each test has its own data folder, and
 * runs that share the folder stand for successive sessions of one player. Between runs the tests
 * open the store themselves to read the saved record, or damage it to see how the next run
 * recovers.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/prefs/Prefs.h"
#include "engine/prefs/PrefsFixture.h"
#include "progress/LeaderboardEntry.h"
#include "progress/PlayerData.h"
#include "support/EngineFixture.h"
#include "support/Program.h"

namespace {

using ::Test::ReadFile;
using ::Test::RunProgram;

// The copies of damaged stores kept in the data folder.
std::vector<std::filesystem::path> DamagedCopies(const std::filesystem::path& data) {
  std::vector<std::filesystem::path> copies;
  // Directory order is unspecified, so callers first check that there is exactly one copy and only
  // then look at the first.
  for (const auto& entry : std::filesystem::directory_iterator(data))
    if (entry.path().filename().string().starts_with("prefs.sqlite3.damaged-")) copies.push_back(entry.path());
  return copies;
}

// Plays Level 2 with the autopilot (seed 2 crashes in under a minute) in a data folder until state; returns the summary.
nlohmann::json PlayLevel2(const std::filesystem::path& data, const std::string& logFile, const std::string& extra = "") {
  auto result = RunProgram("--headless --scene Level2 --autopilot --seed 2 --data-dir " + data.string() + " --log-file " +
                           logFile + " " + extra);
  EXPECT_EQ(result.status, 0) << result.err;
  // With exceptions off, malformed output gives a discarded value instead of throwing; contains()
  // is then false, which the callers' checks can report.
  return nlohmann::json::parse(result.out, nullptr, false);
}

// A failed parse is reported but does not stop the test: the caller goes on with a
// default-constructed record, so later coin checks may fail as well.
Zolta::PlayerData Parse(const std::string& text) {
  std::string error;
  auto record = Zolta::PlayerData::Parse(text, error);
  EXPECT_TRUE(record) << error << ": " << text;
  return record.value_or(Zolta::PlayerData{});
}

TEST(ProgressProgramTest, TwoRunsInARowKeepTheCoinsAndTheLeaderboardStoresTenRows) {
  ::Test::TempDir dir;
  std::filesystem::path data = dir.Path() / "data";
  std::filesystem::path store = data / "prefs.sqlite3";

  auto first = PlayLevel2(data, (dir.Path() / "first.log").string(), "--exit-on-state GameOver");
  std::string firstLog = ReadFile((dir.Path() / "first.log").string());
  // Comparing rfind from position 0 with 0 means "starts with". In an empty folder the run has to
  // set the default record and save it before it logs anything else.
  EXPECT_EQ(firstLog.rfind("INFO Set default player data\nINFO Save player data: ", 0), 0u) << firstLog.substr(0, 300);
  ASSERT_TRUE(first.contains("coins")) << first;
  std::string afterFirst = Engine::Prefs(store).GetString("playerdata");
  Zolta::PlayerData record = Parse(afterFirst);
  // Parsing and writing again must give the same text, so no field is lost or reformatted on the
  // way.
  EXPECT_EQ(record.ToString(), afterFirst);
  // The default record starts with 50 coins and the total is capped at 9999: 30 collected coins
  // give 80, while 9990 would give 9999 and not 10040.
  EXPECT_EQ(record.coins, std::min(50 + first["coins"].get<int>(), 9999));
  EXPECT_EQ(first["reason"], "PlayerDeath");
  // coins + distance + 10 for every heart
  int bonus = first["score"].get<int>() - first["coins"].get<int>() - first["distance"].get<int>();
  // For example, a score of 137 with 7 coins and a distance of 110 leaves 20, which is two hearts.
  EXPECT_GE(bonus, 0);
  EXPECT_EQ(bonus % 10, 0);

  // The second run goes on to the results and the leaderboard.
  std::filesystem::path script = dir.Path() / "board.json";
  // The temporary stream is closed at the end of this statement, so the script is complete on disk
  // before the program starts.
  std::ofstream(script) << R"([{"on": "GameOver", "delay": 0.5, "state": "Results"},
                              {"on": "Results", "delay": 0.5, "state": "Leaderboard"}])";
  auto second = PlayLevel2(data, (dir.Path() / "second.log").string(),
                           "--exit-on-state Leaderboard --input-script " + script.string());
  EXPECT_EQ(second["state"], "Leaderboard");
  std::string secondLog = ReadFile((dir.Path() / "second.log").string());
  // The log must quote the stored text of the first run exactly, which shows that the second run
  // loaded that record instead of setting the default again.
  EXPECT_EQ(secondLog.rfind("INFO Load player data: " + afterFirst + "\n", 0), 0u) << secondLog.substr(0, 300);
  Engine::Prefs after(store);
  // Coins build on the first run's total, not on the default 50.
  EXPECT_EQ(Parse(after.GetString("playerdata")).coins, std::min(record.coins + second["coins"].get<int>(), 9999));
  std::string error;
  auto board = Zolta::SerializationWrapper::Parse(after.GetString("LocalLeaderboardData"), error);
  ASSERT_TRUE(board) << error;
  ASSERT_EQ(board->list.size(), 10u);
  EXPECT_EQ(board->ToString(), after.GetString("LocalLeaderboardData"));
  // The entry is looked up by name and score together, at whatever rank it took among the ten.
  EXPECT_NE(std::find(board->list.begin(), board->list.end(), Zolta::LeaderboardEntry{"Test", second["score"].get<int>()}),
            board->list.end());
}

TEST(ProgressProgramTest, ADamagedStoreOrRecordNeitherCrashesNorLosesTheDamagedText) {
  ::Test::TempDir dir;
  std::filesystem::path data = dir.Path() / "data";
  std::filesystem::create_directories(data);
  std::filesystem::permissions(data, std::filesystem::perms::owner_all);  // a data folder of the user's alone
  std::filesystem::path store = data / "prefs.sqlite3";
  const std::string bytes = "this is not a database \x01\x02\xff";
  // The file exists before the first launch but is no database, so the program has to set it aside
  // and still exit with 0.
  std::ofstream(store, std::ios::binary) << bytes;
  auto run = RunProgram("--headless --scene Level1 --frames 5 --data-dir " + data.string());
  ASSERT_EQ(run.status, 0) << run.err;
  std::vector<std::filesystem::path> copies = DamagedCopies(data);
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_EQ(ReadFile(copies[0].string()), bytes);

  // The text breaks off after a key, so it is not valid JSON although its coin count is readable.
  const std::string text = R"({"coins":120,"vehicle":)";
  {
    // The block closes this connection before the program opens the same file.
    Engine::Prefs prefs(store);
    prefs.SetString("playerdata", text);
    ASSERT_TRUE(prefs.Save());
  }
  run = RunProgram("--headless --scene Level1 --frames 5 --data-dir " + data.string());
  ASSERT_EQ(run.status, 0) << run.err;
  Engine::Prefs after(store);
  EXPECT_EQ(after.GetString("playerdata.unreadable"), text);
  // The run falls back to the default 50 coins; the 120 in the broken text is not salvaged, only
  // kept under the other key.
  EXPECT_EQ(Parse(after.GetString("playerdata")).coins, 50);
}

TEST(ProgressProgramTest, AStoreFoundDamagedBySavingIsReplacedAndTheRunKeepsItsCoins) {
  ::Test::TempDir dir;
  std::filesystem::path data = dir.Path() / "data";
  std::filesystem::path store = data / "prefs.sqlite3";
  PlayLevel2(data, (dir.Path() / "first.log").string(), "--exit-on-state GameOver");
  // The temporary store is closed at the end of the statement, before the file is damaged
  // underneath it.
  const int before = Parse(Engine::Prefs(store).GetString("playerdata")).coins;
  ::Test::DamageKeyIndex(store);
  // Taken after the damage and before the second run, as the copy set aside must match these
  // bytes.
  const std::string damaged = ReadFile(store.string());

  auto second = PlayLevel2(data, (dir.Path() / "second.log").string(), "--exit-on-state GameOver");
  EXPECT_FALSE(second.contains("error")) << second;
  EXPECT_NE(ReadFile((dir.Path() / "second.log").string()).find("saved the values in memory to a new file"),
            std::string::npos);
  // Counting from the earlier total shows that the record was still read from the damaged store,
  // and that the new file received it together with this run's coins.
  EXPECT_EQ(Parse(Engine::Prefs(store).GetString("playerdata")).coins,
            std::min(before + second["coins"].get<int>(), 9999));
  std::vector<std::filesystem::path> copies = DamagedCopies(data);
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_EQ(ReadFile(copies[0].string()), damaged);
}

TEST(ProgressProgramTest, ARunWhoseProgressCouldNotBeSavedExitsOneWithTheErrorInTheSummary) {
  ::Test::TempDir dir;
  std::filesystem::path data = dir.Path() / "data";
  ::Test::ProgramResult run{};
  {
    ::Test::FileSizeLimit full(4096);  // room for the output of a short run, not for a store
    // The limit lasts only for this block, so the checks below run without it.
    run = RunProgram("--headless --scene Level1 --frames 5 --data-dir " + data.string());
  }
  EXPECT_EQ(run.status, 1) << run.err;
  nlohmann::json summary = nlohmann::json::parse(run.out, nullptr, false);
  // The failure has to appear in the summary as well as in the exit status, beside the figures of
  // the five frames that were played.
  EXPECT_EQ(summary.value("error", ""), "Failed: Data folder " + data.string() + ": the preferences could not be saved")
      << run.out;
  EXPECT_EQ(summary.value("frames", 0), 5) << "the run's figures are kept";
  EXPECT_NE(run.err.find("could not save " + (data / "prefs.sqlite3").string()), std::string::npos) << run.err;
}

}  // namespace
