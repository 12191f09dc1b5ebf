/*
 * Buys and selects vehicles in the garage through the real program, then checks what was saved. A
 * preference store is seeded first, then a tap script drives one headless run until GameOver. The
 * results come from three places: the JSON summary on standard output, the log, where the saved
 * records appear in passing, and the store reopened once the program has ended. The store has to
 * be closed before the run and read after it, since both sides use the same file.
 */
#include <fmt/format.h>
#include <fmt/ranges.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/prefs/Prefs.h"
#include "support/EngineFixture.h"
#include "support/Program.h"

namespace {

using ::Test::RunProgram;

constexpr const char* Cards = "/Garage Canvas/Panel/Cards/";

// Builds one script entry as JSON text. The path goes in unescaped, so it must hold no quotes or
// backslashes; a delay of 0.5 is written as 0.500000.
std::string Tap(const std::string& on, double delay, const std::string& path) {
  return R"({"on": ")" + on + R"(", "delay": )" + std::to_string(delay) + R"(, "tap": ")" + path + R"("})";
}

// The program from its main menu, by taps alone: into the garage, buy the Matatu with the
// coins an earlier run left, select the Pickup and the Matatu again, back, and play a level.
TEST(GarageProgramTest, AVehicleBoughtAndSelectedInTheGarageIsSavedThroughARun) {
  ::Test::TempDir dir;
  const std::filesystem::path data = dir.Path() / "data";
  std::filesystem::create_directories(data);
  std::filesystem::permissions(data, std::filesystem::perms::owner_all);
  {
    // The inner block closes this store before the program opens the same file.
    Engine::Prefs earlier(data / "prefs.sqlite3");
    earlier.SetString("playerdata", R"({"hasSeenIntro":true,"vehicle":1,"unlockedVehicles":[1],"coins":400,)"
                                    R"("lastCompletedLevel":-1,"controlType":1})");
    ASSERT_TRUE(earlier.Save());
  }
  // The garage delays all count from entering Garage, so the taps come one second apart. Play is
  // keyed on Garage too, at 4.5, one second after Back.
  const std::string taps[] = {Tap("MainMenu", 0.5, "/Menu Canvas/Menu Panel/Garage"),
                              Tap("Garage", 0.5, std::string(Cards) + "Matatu/Buy"),
                              Tap("Garage", 1.5, std::string(Cards) + "Pickup"),
                              Tap("Garage", 2.5, std::string(Cards) + "Matatu"),
                              Tap("Garage", 3.5, "/Garage Canvas/Panel/Back"),
                              Tap("Garage", 4.5, "/Menu Canvas/Menu Panel/Play"),
                              Tap("PreGame", 1, "/Level Rig/Start Screen/Start Canvas/Start Panel/Play Button")};
  dir.Write("taps.json", fmt::format("[{}]", fmt::join(taps, ", ")));
  const std::string logFile = (dir.Path() / "run.log").string();
  auto result = RunProgram("--headless --exit-on-state GameOver --seconds 200 --input-script " +
                           (dir.Path() / "taps.json").string() + " --data-dir " + data.string() + " --log-file " + logFile);
  ASSERT_EQ(result.status, 0) << result.err;
  const nlohmann::json summary = nlohmann::json::parse(result.out);
  EXPECT_EQ(summary["state"], "GameOver");

  const std::string log = ::Test::ReadFile(logFile);
  // Buying also selects: 400 coins less the price of 300 leaves 100, with vehicle 2 chosen.
  EXPECT_NE(log.find(R"("vehicle":2,"unlockedVehicles":[1,2],"coins":100,)"), std::string::npos) << log;
  EXPECT_NE(log.find(R"("vehicle":1,"unlockedVehicles":[1,2],"coins":100,)"), std::string::npos)
      << "the Pickup's card selected it";
  const nlohmann::json record = nlohmann::json::parse(Engine::Prefs(data / "prefs.sqlite3").GetString("playerdata"));
  EXPECT_EQ(record["vehicle"], 2);
  EXPECT_EQ(record["unlockedVehicles"], nlohmann::json::array({1, 2}));
  // The run's own coins are added to the 100 left over, so a summary of 7 coins means 107 in the
  // store.
  EXPECT_EQ(record["coins"], 100 + summary["coins"].get<int>());
  EXPECT_EQ(log.find("WARN"), std::string::npos) << "every tap pressed its button";
}

}  // namespace
