/*
 * Drives the pause controller with injected keys, focus changes and a window close, and checks
 * what stops, what is saved and what comes back. SetUp launches a level that waits in PreGame, and
 * StartRun moves it to Gameplay. A pause sets the global time scale to 0 and writes the player's
 * record; a resume puts back the scale from before. The tests compare the stored coins with those
 * picked up, and the timers, tween and vehicle before and after a pause.
 */
#include "flow/PauseController.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "flow/GameManager.h"
#include "flow/GameStateMachine.h"
#include "pickups/Pickup.h"
#include "progress/PlayerData.h"
#include "progress/ProgressFixture.h"
#include "vehicles/SwipeLaneInput.h"

namespace {

using Engine::Key;
using Zolta::GameManager;
using Zolta::GameState;

// A level with the pause controller, the input reader, the player's record on a real store
// file, a tween system and the player's vehicle; it waits in PreGame.
class PauseControllerTest : public Test::ProgressFixture {
 protected:
  PauseControllerTest() { runtime->AddSystem(&tweens); }
  // The tween system is a member here and dies before the base fixture's runtime, so it has to be
  // taken out first.
  ~PauseControllerTest() override { runtime->RemoveSystem(&tweens); }

  void SetUp() override {
    // Subscribed before the launch so that no start is missed; the tests rely on the count to tell
    // a resumed run from a restarted one.
    GameManager::OnStartGame.Subscribe(Engine::Delegate<>::Bound(this, &CountStart));
    LaunchLevel();
  }
  void TearDown() override { GameManager::OnStartGame.Unsubscribe(Engine::Delegate<>::Bound(this, &CountStart)); }

  void LaunchLevel() {
    Launch("", R"(
      {"name": "Machine", "components": [{"type": "Zolta.GameStateMachine", "initialGameState": "PreGame"}],
       "children": [
         {"name": "Pre", "components": [{"type": "Zolta.GameStateController", "activeGameState": "PreGame", "allowedAncestors": ["None"]}]},
         {"name": "Play", "components": [{"type": "Zolta.GameStateController", "activeGameState": "Gameplay", "allowedAncestors": ["PreGame", "Pause"]}]},
         {"name": "Pause", "components": [{"type": "Zolta.GameStateController", "activeGameState": "Pause", "allowedAncestors": ["Gameplay"]}]},
         {"name": "Over", "components": [{"type": "Zolta.GameStateController", "activeGameState": "GameOver", "allowedAncestors": ["Gameplay"]}]}]},
      {"name": "Manager", "components": [{"type": "Zolta.GameManager", "activeGameState": "StateLess", "registry": "assets/registry.json"}]},
      {"name": "Pool", "components": [{"type": "Zolta.ObjectPool"}]},
      {"name": "Effects", "components": [{"type": "Zolta.VFXManager", "vfxEntries": [
        {"type": "Flash", "effectObject": "/Flash"}, {"type": "BigExplosion", "effectObject": "/BigExplosion"}]}]},
      {"prefab": "prefabs/flash.json"},
      {"prefab": "prefabs/big_explosion.json"},
      {"name": "Input", "components": [{"type": "Zolta.InputReader"}]},
      {"name": "Pause Controller", "components": [{"type": "Zolta.PauseController"}]},
      {"name": "Faded", "components": [{"type": "Engine.CanvasGroup", "alpha": 0}]},
      )" + Place("player", "Player", "[0.75, 0, 0]"));
    // The machine enters its initial state in its first frame, so one is run before a test looks
    // at the state.
    Step();
  }
  static void CountStart(void* self) { ++static_cast<PauseControllerTest*>(self)->starts; }

  GameState State() const { return Zolta::GameStateMachine::Instance->GetCurrentState(); }
  Zolta::PauseController& Controller() const { return *FindComponent<Zolta::PauseController>("/Pause Controller"); }
  GameManager& Manager() const { return *GameManager::Instance; }
  float PlayerZ() const { return Find("/Player")->transform().Position().z; }
  Zolta::SwipeLaneInput& Lanes() const { return *FindComponent<Zolta::SwipeLaneInput>("/Player"); }
  // Takes two frames, one with the key down and one with it up, so that a second Press of the same
  // key counts as a new one.
  void Press(Key key) {
    input.InjectKey(key, true);
    Step();
    input.InjectKey(key, false);
    Step();
  }
  void StartRun() {
    ChangeState("Gameplay");
    Step(10);
    ASSERT_EQ(State(), GameState::Gameplay);
  }
  void PickCoins(int count) {
    for (int i = 0; i < count; ++i) Zolta::Pickup::OnPickupItem.Raise(Zolta::PickupType::Coin, {});
  }
  int StoredCoins() const {
    std::string error;
    // Reads the stored text and not the record in memory. A text that does not parse fails the
    // test and gives -1, since EXPECT does not stop here.
    auto record = Zolta::PlayerData::Parse(StoredText("playerdata"), error);
    EXPECT_TRUE(record.has_value()) << error;
    return record ? record->coins : -1;
  }

  Engine::TweenSystem tweens;
  int starts = 0;
};

// A key pressed, or (Key::Count) the window's focus lost; only the keys resume.
class PauseInputTest : public PauseControllerTest, public ::testing::WithParamInterface<Key> {
 protected:
  void PauseInput() {
    if (GetParam() != Key::Count) return Press(GetParam());
    input.InjectFocus(false);
    Step();
  }
};

TEST_P(PauseInputTest, PausesOnlyDuringGameplayAndTheKeysResume) {
  const bool key = GetParam() != Key::Count;
  PauseInput();
  EXPECT_EQ(State(), GameState::PreGame);
  // The focus case left the window without focus in PreGame; it is given back so that the next
  // loss is a real change.
  input.InjectFocus(true);
  StartRun();
  PauseInput();
  EXPECT_EQ(State(), GameState::Pause);
  EXPECT_TRUE(Controller().IsPaused());
  EXPECT_EQ(Engine::Time::TimeScale(), 0);
  EXPECT_EQ(log.Count("Save player data: "), 2u);  // the first launch's, then the pause's
  PauseInput();
  // A second key press resumes, while a second loss of focus leaves the game paused.
  EXPECT_EQ(State(), key ? GameState::Gameplay : GameState::Pause);
  input.InjectFocus(true);
  Step();
  if (!key) {
    EXPECT_EQ(State(), GameState::Pause);  // coming back to the window does not resume
    // Resumes through the state machine, without a key: leaving the Pause state must be enough to
    // clear the pause and restore the time scale.
    ChangeState("Gameplay");
  }
  EXPECT_FALSE(Controller().IsPaused());
  EXPECT_EQ(Engine::Time::TimeScale(), 1);
}

INSTANTIATE_TEST_SUITE_P(EscapePAndFocusLoss, PauseInputTest, ::testing::Values(Key::Escape, Key::P, Key::Count));

TEST_F(PauseControllerTest, WhilePausedTweensTimersAndTheVehicleStandStillAndResumeGivesBackTheTimeScale) {
  StartRun();
  // A scale other than 1, so that a resume which simply sets 1 would be noticed.
  Engine::Time::SetTimeScale(0.5f);
  auto* faded = FindComponent<Engine::CanvasGroup>("/Faded");
  // Ten seconds is long enough for the fade to be still under way when the pause begins, so both
  // stopping and going on can be seen.
  Engine::Tweens::Fade(*faded, 1, 10);
  Step(10);
  Press(Key::P);
  ASSERT_EQ(State(), GameState::Pause);
  // Taken once the game is already paused, so the values can be compared exactly after the five
  // seconds below.
  const float alpha = faded->alpha, z = PlayerZ(), timer = Manager().DeliveryTime(), gameTime = Manager().GameTime();
  ASSERT_GT(alpha, 0);
  const Zolta::Lane lane = Lanes().GetLane();
  Press(Key::RightArrow);  // the lane keys are held back too
  Advance(5);
  EXPECT_EQ(faded->alpha, alpha);
  EXPECT_EQ(PlayerZ(), z);
  EXPECT_EQ(Manager().DeliveryTime(), timer);
  EXPECT_EQ(Manager().GameTime(), gameTime);
  Press(Key::P);
  ASSERT_EQ(State(), GameState::Gameplay);
  EXPECT_EQ(Engine::Time::TimeScale(), 0.5f);
  EXPECT_EQ(Lanes().GetLane(), lane);
  EXPECT_EQ(starts, 1);  // the run goes on, it does not start again
  Step(10);
  EXPECT_GT(faded->alpha, alpha);
  EXPECT_GT(PlayerZ(), z);
  EXPECT_LT(Manager().DeliveryTime(), timer);
}

TEST_F(PauseControllerTest, ARunThatRanOutOfTimeStaysEndedAcrossAPause) {
  StartRun();
  while (!Manager().IsTimeUp()) Step();
  // Uses up 1 of the 3 seconds between time-up and game over.
  Advance(1);
  Press(Key::Escape);
  ASSERT_EQ(State(), GameState::Pause);
  Advance(10);
  EXPECT_EQ(State(), GameState::Pause);  // the three seconds to game over stand still too
  Press(Key::Escape);
  EXPECT_EQ(Manager().DeliveryTime(), 0);
  EXPECT_FALSE(Manager().IsPlaying());
  EXPECT_EQ(starts, 1);
  // 1 + 1.5 = 2.5 seconds of the wait have run, still short of 3; the next 0.6 make 3.1. The few
  // frames spent in Press fit into that margin.
  Advance(1.5);
  EXPECT_EQ(State(), GameState::Gameplay);
  Advance(0.6);
  EXPECT_EQ(State(), GameState::GameOver);
}

TEST_F(PauseControllerTest, PausingSavesTheCoinsSoFarAndTheGameOverDoesNotCountThemAgain) {
  const int before = StoredCoins();
  StartRun();
  PickCoins(3);
  EXPECT_EQ(StoredCoins(), before);  // a pickup alone does not write
  Press(Key::Escape);
  EXPECT_EQ(StoredCoins(), before + 3);
  EXPECT_EQ(StoredText("playerdata"), Live().ToString());  // the record's own format
  Press(Key::Escape);
  PickCoins(2);
  // Ends the run by hand; the 3.1 seconds that follow cover the 3 second wait before game over.
  Manager().TimeUp();
  Advance(3.1);
  ASSERT_EQ(State(), GameState::GameOver);
  // The first 3 coins were already saved by the pause. Adding the run's full 5 on top of them
  // would give 8 more than before instead of 5.
  EXPECT_EQ(StoredCoins(), before + 5);
}

TEST_F(PauseControllerTest, ClosingTheProgramSavesTheRecordAndTheNextStartHasTheCoins) {
  const int before = StoredCoins();
  StartRun();
  PickCoins(4);
  // No frame is run after the close, so the record must be written during the call itself.
  input.Close();
  EXPECT_EQ(StoredCoins(), before + 4);
  EndProcess();
  Launch();
  // EndProcess drops the running game, so these coins can come only from the stored record.
  EXPECT_EQ(Live().coins, before + 4);
}

TEST_F(PauseControllerTest, LeavingTheSceneFromThePauseScreenLetsTheNextOneRun) {
  StartRun();
  Press(Key::P);
  ASSERT_EQ(Engine::Time::TimeScale(), 0);
  Engine::GameObject* controller = Find("/Pause Controller");
  runtime->DestroyImmediate(controller);
  // The time scale is global and survives the controller. Left at 0 it would freeze the next
  // scene, so destroying a paused controller has to restore it.
  EXPECT_EQ(Engine::Time::TimeScale(), 1);
}

}  // namespace
