/*
 * Plays runs of the game manager frame by frame and checks when, how often and for what reason a
 * run ends. SetUp writes a registry with a 5 second timer, loads a scene whose states lead from
 * SetupWorld through PreGame and Gameplay to GameOver, and listens to the static game-over event.
 * Most tests enter Gameplay with StartRun, move the clock, raise deliveries or deaths by hand, and
 * then read the recorded reasons and the state.
 */
#include <gtest/gtest.h>

#include <vector>

#include "flow/GameManager.h"
#include "flow/GameStateMachine.h"
#include "flow/Registry.h"
#include "support/EngineFixture.h"
#include "vehicles/Player.h"
#include "world/DeliverySpot.h"

namespace {

using Zolta::GameManager;
using Zolta::GameOverReason;
using Zolta::GameState;

class GameManagerTest : public Test::EngineFixture {
 protected:
  void SetUp() override {
    GameManager::OnGameOver.Subscribe(Engine::Delegate<GameOverReason>::Bound(this, &RecordGameOver));
    // The file must exist before the scene loads, because the Manager object names it as its
    // registry.
    WriteContent("assets/registry.json", R"({"type": "Zolta.Registry", "initialDeliveryTime": 5, "additionalDeliveryTime": 4})");
    LoadScene(R"({"scene": "Run", "objects": [
      {"name": "Machine", "components": [{"type": "Zolta.GameStateMachine", "initialGameState": "SetupWorld"}],
       "children": [
         {"name": "Setup", "components": [{"type": "Zolta.GameStateController", "activeGameState": "SetupWorld", "allowedAncestors": ["None"]}]},
         {"name": "Pre", "components": [{"type": "Zolta.GameStateController", "activeGameState": "PreGame", "allowedAncestors": ["SetupWorld"]}]},
         {"name": "Play", "components": [{"type": "Zolta.GameStateController", "activeGameState": "Gameplay", "allowedAncestors": ["PreGame"]}]},
         {"name": "Over", "components": [{"type": "Zolta.GameStateController", "activeGameState": "GameOver", "allowedAncestors": ["Gameplay"]}]}
       ]},
      {"name": "Manager", "components": [{"type": "Zolta.GameManager", "activeGameState": "StateLess", "registry": "assets/registry.json"}]},
      {"name": "Player", "components": [{"type": "Zolta.Health", "maxHealth": 6}, {"type": "Zolta.Player"}]}]})");
  }
  // The event is static and outlives the test, so a delegate left behind would point at a
  // destroyed fixture.
  void TearDown() override { GameManager::OnGameOver.Unsubscribe(Engine::Delegate<GameOverReason>::Bound(this, &RecordGameOver)); }
  static void RecordGameOver(void* self, GameOverReason reason) {
    auto* test = static_cast<GameManagerTest*>(self);
    test->gameOvers.push_back(reason);
    test->gameOverAt = test->runtime->Clock().time;
  }
  GameManager& Manager() { return *GameManager::Instance; }
  GameState State() { return Zolta::GameStateMachine::Instance->GetCurrentState(); }
  // Into Gameplay, as the start control would.
  void StartRun() {
    // The machine needs frames to get through SetupWorld, and the Play controller accepts Gameplay
    // from PreGame alone.
    Step(2);
    ASSERT_EQ(State(), GameState::PreGame);
    Zolta::GameStateMachine::Instance->ChangeGameState(GameState::Gameplay);
  }
  // Frames until the delivery timer has run out.
  double RunOutOfTime() {
    while (!Manager().IsTimeUp()) Step();
    // Frames are the unit here, so this can be up to one frame later than the exact moment the
    // timer reached zero.
    return runtime->Clock().time;
  }

  std::vector<GameOverReason> gameOvers;
  double gameOverAt = 0;
};

TEST_F(GameManagerTest, SetupWorldLeadsToPreGameAtTheEndOfThatFrame) {
  Step();
  EXPECT_EQ(State(), GameState::PreGame);
  EXPECT_TRUE(log.Contains("<color=green>SETUP WORLD</color>"));
  EXPECT_EQ(log.Count("<color=green>-------------------</color>"), 2u);
}

TEST_F(GameManagerTest, StartGameSetsTheTimerAfterAnnouncingAndOnlyOnce) {
  StartRun();
  EXPECT_TRUE(Manager().IsPlaying());
  EXPECT_FLOAT_EQ(Manager().DeliveryTime(), 5);
  Advance(1);
  // A second StartGame during a run must leave the timer alone: 5 - 1 = 4 seconds remain, not a
  // fresh 5.
  Manager().StartGame();
  EXPECT_NEAR(Manager().DeliveryTime(), 4, 0.02);
  EXPECT_NEAR(Manager().GameTime(), 1, 0.02);
}

TEST_F(GameManagerTest, TimeUpEndsTheRunExactlyThreeSecondsLater) {
  StartRun();
  double timeUpAt = RunOutOfTime();
  EXPECT_FALSE(Manager().IsPlaying());
  float gameTime = Manager().GameTime();
  Advance(2.9);
  EXPECT_TRUE(gameOvers.empty());
  EXPECT_FLOAT_EQ(Manager().GameTime(), gameTime);  // no game time after time-up
  Advance(0.2);
  ASSERT_EQ(gameOvers, std::vector<GameOverReason>{GameOverReason::TimeUp});
  // Time moves in frames, so the wait may miss 3 seconds by one frame of 1/60 second; the 1e-6
  // covers rounding.
  EXPECT_NEAR(gameOverAt - timeUpAt, 3.0, 1.0 / 60.0 + 1e-6);
  EXPECT_EQ(State(), GameState::GameOver);
}

TEST_F(GameManagerTest, ADeliveryAfterTimeUpRescuesTheRun) {
  StartRun();
  RunOutOfTime();
  Advance(1);
  Manager().AddDeliveryTime(4);  // as the spot does before it announces
  Zolta::DeliverySpot::OnMakeDelivery.Raise(0);
  EXPECT_TRUE(Manager().IsPlaying());
  // This goes past the old deadline, as 1 + 3 = 4 seconds have gone by since time-up, and leaves 4
  // - 3 = 1 second on the timer.
  Advance(3);
  EXPECT_TRUE(gameOvers.empty());
  EXPECT_EQ(State(), GameState::Gameplay);
  // The rescued run can end again, once.
  Advance(5);
  // The last second runs out and the 3 second wait follows, which takes 4 of the 5 seconds
  // advanced.
  EXPECT_EQ(gameOvers, std::vector<GameOverReason>{GameOverReason::TimeUp});
}

TEST_F(GameManagerTest, ADeathDuringTheWaitStillEndsTheRunOnceAsADeath) {
  StartRun();
  Advance(4);
  // The death comes with 5 - 4 = 1 second left. Neither the time-up that follows nor the later
  // delivery may replace or cancel it.
  Zolta::Player::OnDie.Raise();
  Advance(1.5);  // the timer runs out during the wait
  EXPECT_TRUE(Manager().IsTimeUp());
  Zolta::DeliverySpot::OnMakeDelivery.Raise(0);
  Advance(5);
  EXPECT_EQ(gameOvers, std::vector<GameOverReason>{GameOverReason::PlayerDeath});
  EXPECT_EQ(log.Count("Change game state to <color=yellow>GameOver</color>"), 1u);
}

TEST_F(GameManagerTest, FreePlayNeverEndsByTime) {
  StartRun();
  Manager().GetRegistry()->SetFreePlay(true);
  // Without free play the run would be over after 5 + 3 = 8 seconds.
  Advance(10);
  EXPECT_FLOAT_EQ(Manager().DeliveryTime(), 0);
  EXPECT_TRUE(Manager().IsPlaying());
  EXPECT_TRUE(gameOvers.empty());
}

}  // namespace
