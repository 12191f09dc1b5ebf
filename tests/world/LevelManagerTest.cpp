/*
 * Builds a world whose level manager holds a given list of stages, moves the player along z and
 * reads back the speed multiplier and the next stage index. Frames matter: a stage is entered
 * during a Step, not when the player is moved, so each check follows one.
 */
#include <gtest/gtest.h>

#include "vehicles/Player.h"
#include "vehicles/VehicleMover.h"
#include "world/LevelManager.h"
#include "world/WorldFixture.h"

namespace {

class LevelManagerTest : public Test::WorldFixture {
 protected:
  // A level manager switched with the Gameplay state, with the given stages.
  void BuildStages(const std::string& levels) {
    BuildWorld(R"({"name": "Run Objects", "components": [{"type": "Zolta.ObjectSpawner", "activeGameState": "Gameplay"}],
      "children": [{"name": "Levels", "components": [{"type": "Zolta.LevelManager", "levels": [)" + levels + "]}]}]}");
    Play();
  }
  float Multiplier() const { return Zolta::Player::Instance->GetVehicleMover()->LevelSpeedMultiplier(); }
  int NextIndex() const { return Zolta::LevelManager::Instance->NextLevelIndex(); }
};

constexpr const char* ThreeStages = R"({"StartDistance": 0, "SpeedMultiplier": 1.0}, {"StartDistance": 500, "SpeedMultiplier": 1.2},
                                       {"StartDistance": 1000, "SpeedMultiplier": 1.5})";

TEST_F(LevelManagerTest, StagesBeginStrictlyAfterTheirStartDistance) {
  BuildStages(ThreeStages);
  Zolta::Player::Instance->SetLevelSpeedMultiplier(0.5f);  // tells "untouched" from the first stage's 1.0
  struct Case {
    float z;
    float multiplier;
    int nextIndex;
  };
  // Both boundaries are tested from each side: at exactly 500 the first stage still holds, at
  // 500.1 the second applies. After the last stage the index is 3, one past the final entry.
  for (Case c : {Case{0, 0.5f, 0}, Case{0.1f, 1.0f, 1}, Case{500, 1.0f, 1}, Case{500.1f, 1.2f, 2}, Case{1000.1f, 1.5f, 3}}) {
    MovePlayerTo(c.z);
    Step();
    EXPECT_FLOAT_EQ(Multiplier(), c.multiplier) << c.z;
    EXPECT_EQ(NextIndex(), c.nextIndex) << c.z;
  }
  // Stages are logged by zero-based index, so the one at 500 is level 1; 14.4 is the fixture's
  // speed of 12 times 1.2.
  EXPECT_TRUE(log.Contains("<color=cyan>Level 1 - Start: 500, Speed mult: 1.2, Player speed: 14.4"));
  EXPECT_TRUE(log.Contains("<color=cyan>Final level reached: 3</color>"));
}

TEST_F(LevelManagerTest, APlayerPastSeveralStagesEntersThemOnePerFrame) {
  BuildStages(ThreeStages);
  MovePlayerTo(2000);
  // At 2000 all three start distances are already behind the player, yet each Step may apply just
  // one.
  for (float expected : {1.0f, 1.2f, 1.5f}) {
    Step();
    EXPECT_FLOAT_EQ(Multiplier(), expected);
  }
  EXPECT_EQ(log.Count("Final level reached"), 1u);
}

TEST_F(LevelManagerTest, AFirstStageAheadLeavesTheDefaultMultiplier) {
  BuildStages(R"({"StartDistance": 50, "SpeedMultiplier": 2})");
  MovePlayerTo(50);
  Step(3);
  EXPECT_FLOAT_EQ(Multiplier(), 1);
  MovePlayerTo(51);
  Step();
  EXPECT_FLOAT_EQ(Multiplier(), 2);
}

TEST_F(LevelManagerTest, AfterTheFinalStageLeavingAndReenteringPlayChangesNothing) {
  BuildStages(R"({"StartDistance": 0, "SpeedMultiplier": 1.3})");
  MovePlayerTo(10);
  Step();
  ASSERT_FLOAT_EQ(Multiplier(), 1.3f);
  // The value 0.7 differs from the stage's 1.3, so entering the stage again would show.
  Zolta::Player::Instance->SetLevelSpeedMultiplier(0.7f);
  ChangeState("PreGame");
  Play();
  Step(3);
  EXPECT_FLOAT_EQ(Multiplier(), 0.7f);
  EXPECT_EQ(log.Count("Final level reached"), 1u);
}

}  // namespace
