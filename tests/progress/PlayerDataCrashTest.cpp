#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <thread>

#include "progress/PlayerDataManager.h"
#include "progress/ProgressFixture.h"

namespace {

using Zolta::PlayerData;
using Zolta::PlayerDataManager;

constexpr int Kills = 300;
constexpr auto LongestLife = std::chrono::microseconds(40000);

class PlayerDataCrashTest : public Test::ProgressFixture {
 protected:
  // A child that saves a record with a higher lastCompletedLevel, again and again, until it is
  // killed. It opens its own connection: one SQLite connection must not cross a fork. Returns
  // once the child has its store open, so a busy machine's slow start does not eat its life.
  pid_t StartSavingChild() {
    CloseStore();
    int ready[2];
    if (pipe(ready) != 0) return -1;
    pid_t child = fork();
    if (child == 0) {
      close(ready[0]);
      OpenStore();
      char opened = 1;
      if (write(ready[1], &opened, 1) != 1) _exit(1);
      for (int i = 0; i < 100000; ++i) {
        Live().lastCompletedLevel += 1;
        PlayerDataManager::Instance->SavePlayerData();
      }
      _exit(0);
    }
    close(ready[1]);
    char opened = 0;
    if (read(ready[0], &opened, 1) != 1) opened = 0;
    close(ready[0]);
    if (opened) return child;
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    return -1;
  }

  // The record on disk: it must be whole.
  PlayerData Stored() {
    OpenStore();
    std::string text = prefs->GetString("playerdata");
    std::string error;
    std::optional<PlayerData> record = PlayerData::Parse(text, error);
    EXPECT_TRUE(record.has_value()) << error << ": " << text;
    if (record) {
      EXPECT_EQ(record->ToString(), text);
    }
    return record.value_or(PlayerData{});
  }
};

TEST_F(PlayerDataCrashTest, AKillAtAnyMomentLeavesTheOldOrTheNewRecordAndNoProgressIsLost) {
  Engine::Log::SetConsole(false);
  Launch();
  std::mt19937 random(20240611);
  std::uniform_int_distribution<int64_t> life(0, LongestLife.count());
  int previous = Live().lastCompletedLevel;
  int advanced = 0;
  int midSave = 0;
  for (int round = 0; round < Kills; ++round) {
    pid_t child = StartSavingChild();
    ASSERT_GT(child, 0);
    std::this_thread::sleep_for(std::chrono::microseconds(life(random)));
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child ran out of saves before it was killed";
    // A journal left behind: the kill came in the middle of a save.
    std::error_code none;
    if (std::filesystem::file_size(file.string() + "-journal", none) > 0) ++midSave;
    PlayerData stored = Stored();
    ASSERT_GE(stored.lastCompletedLevel, previous) << "kill " << round;
    EXPECT_EQ(stored.coins, DefaultRecord().coins);
    if (stored.lastCompletedLevel > previous) ++advanced;
    previous = stored.lastCompletedLevel;
    Live() = stored;  // the next child goes on from what survived
  }
  // Most kills land after some saves went through.
  EXPECT_GT(advanced, Kills / 2);
  EXPECT_GT(midSave, 0);
}

}  // namespace
