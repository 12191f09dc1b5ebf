/*
 * Checks how the state machine, its controllers and their subscribers act together. A controller
 * stands for one state and lists the states it may be entered from; an accepted change switches
 * the subscribers on or off and raises a static event. The fixture collects that event in raised,
 * StateKid notes the calls passed down to a child object, and the log is compared for messages.
 * Most tests load the standard scene and then Step once, because the initial state is entered in
 * the first frame and not at loading.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/TypeRegistry.h"
#include "flow/GameManager.h"
#include "flow/GameStateController.h"
#include "flow/GameStateMachine.h"
#include "support/EngineFixture.h"
#include "world/ObjectSpawner.h"

namespace {

using Zolta::GameState;

// Records the switching of a plain component below a state subscriber.
class StateKid : public Engine::Behaviour, public Zolta::IGameStateSubscriber {
  ENGINE_COMPONENT(StateKid, "Test.StateKid")
 public:
  template <class V>
  void Reflect(V& v) {
    Behaviour::Reflect(v);
  }
  void EnterActiveState() override { calls.push_back("enter"); }
  void ExitActiveState() override { calls.push_back("exit"); }
  void ResetMe() override { calls.push_back("reset"); }
  // Kept in call order, so that a test can tell exit followed by enter from the reverse. The list
  // grows until a test clears it.
  std::vector<std::string> calls;
};

class GameStateMachineTest : public Test::EngineFixture {
 protected:
  // A scene can name "Test.StateKid" only once the type is registered, so this is done before any
  // test loads one.
  GameStateMachineTest() { Engine::TypeRegistry::AddComponent<StateKid>(); }
  void SetUp() override { Zolta::GameStateMachine::OnChangeState.Subscribe(Engine::Delegate<GameState>::Bound(this, &Record)); }
  // Bound to the same object and function as in SetUp, so that it matches that subscription. The
  // static event would otherwise keep a pointer to a dead fixture.
  void TearDown() override { Zolta::GameStateMachine::OnChangeState.Unsubscribe(Engine::Delegate<GameState>::Bound(this, &Record)); }
  static void Record(void* self, GameState state) { static_cast<GameStateMachineTest*>(self)->raised.push_back(state); }

  // A machine starting in MainMenu; Gameplay from MainMenu; GameOver from Gameplay; a
  // controller without ancestors for Pause; subscribers for MainMenu and Gameplay.
  void LoadStandardScene(const std::string& extraObjects = "") {
    // The extra objects are pasted behind the last entry of the list, so a non-empty text must
    // begin with a comma and must not close the list; the final brackets are added here. Menu
    // lists None as an ancestor because the first change starts from that state.
    LoadScene(R"({"scene": "States", "objects": [
      {"name": "Machine", "components": [{"type": "Zolta.GameStateMachine", "initialGameState": "MainMenu"}],
       "children": [
         {"name": "Menu", "components": [{"type": "Zolta.GameStateController", "activeGameState": "MainMenu", "allowedAncestors": ["None"]}]},
         {"name": "Play", "components": [{"type": "Zolta.GameStateController", "activeGameState": "Gameplay", "allowedAncestors": ["MainMenu"]}]},
         {"name": "Over", "components": [{"type": "Zolta.GameStateController", "activeGameState": "GameOver", "allowedAncestors": ["Gameplay"]}]},
         {"name": "Paused", "components": [{"type": "Zolta.GameStateController", "activeGameState": "Pause"}]}
       ]},
      {"name": "MenuThing", "components": [{"type": "Zolta.ObjectSpawner", "activeGameState": "MainMenu"}]},
      {"name": "PlayThing", "components": [{"type": "Zolta.ObjectSpawner", "activeGameState": "Gameplay"}],
       "children": [{"name": "Kid", "components": [{"type": "Test.StateKid"}]}]})" +
              extraObjects + "]}");
  }
  Zolta::GameStateMachine& Machine() { return *Zolta::GameStateMachine::Instance; }
  Zolta::ObjectSpawner& Spawner(const std::string& path) { return *FindComponent<Zolta::ObjectSpawner>(path); }

  std::vector<GameState> raised;
};

TEST_F(GameStateMachineTest, FirstFrameEntersTheInitialStateWithItsStartUpLines) {
  LoadStandardScene();
  EXPECT_EQ(Machine().GetCurrentState(), GameState::None);
  Step();
  EXPECT_EQ(Machine().GetCurrentState(), GameState::MainMenu);
  // The whole log is compared, so an extra or a missing line fails as well. The change is logged
  // between the START and END lines, which places it inside the initialisation.
  EXPECT_EQ(log.Lines(), (std::vector<std::string>{"<color=green>START:</color> Initialise state machine: MainMenu",
                                                    "Change game state to <color=yellow>MainMenu</color>",
                                                    "<color=red>END:</color> Initialise state machine: MainMenu"}));
  EXPECT_EQ(raised, std::vector<GameState>{GameState::MainMenu});
}

TEST_F(GameStateMachineTest, SubscribersRunOnlyInTheirStateAndKidsFollowThem) {
  LoadStandardScene();
  // Registered at creation while the state is None: both are switched off at once.
  EXPECT_FALSE(Spawner("/MenuThing").Enabled());
  EXPECT_FALSE(Spawner("/PlayThing").Enabled());
  Step();
  EXPECT_TRUE(Spawner("/MenuThing").Enabled());
  EXPECT_FALSE(Spawner("/PlayThing").Enabled());
  Machine().ChangeGameState(GameState::Gameplay);
  // No Step comes between the change and these checks: the switching must be complete when
  // ChangeGameState returns.
  EXPECT_FALSE(Spawner("/MenuThing").Enabled());
  EXPECT_TRUE(Spawner("/PlayThing").Enabled());
  // The kid list is gathered after registration, so the first switch it sees is MainMenu's exit.
  EXPECT_EQ(FindComponent<StateKid>("/PlayThing/Kid")->calls, (std::vector<std::string>{"exit", "enter"}));
}

TEST_F(GameStateMachineTest, RefusedChangesLogAndChangeNothing) {
  struct Case {
    GameState request;
    Engine::LogLevel level;
    std::string message;
  };
  // The state is MainMenu throughout. None, StateLess and Garage have no controller in the scene.
  // GameOver has one, but it lists Gameplay alone, and the Pause controller has no ancestors and
  // so refuses as well. Asking for MainMenu again gives a plain note instead of a refusal by Menu,
  // so that check comes before the ancestors are asked.
  const Case cases[] = {
      {GameState::MainMenu, Engine::LogLevel::Info, "Current state: MainMenu is same as new state: MainMenu"},
      {GameState::None, Engine::LogLevel::Error, "Game state None not found!"},
      {GameState::StateLess, Engine::LogLevel::Error, "Game state StateLess not found!"},
      {GameState::Garage, Engine::LogLevel::Error, "Game state Garage not found!"},
      {GameState::GameOver, Engine::LogLevel::Warning, "Over does not allow transition from: MainMenu"},
      {GameState::Pause, Engine::LogLevel::Warning, "Paused does not allow transition from: MainMenu"},
  };
  LoadStandardScene();
  Step();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    // Both records are emptied for each case, since the single log entry and the empty event list
    // below must come from this request alone.
    log.Clear();
    raised.clear();
    Machine().ChangeGameState(c.request);
    EXPECT_EQ(Machine().GetCurrentState(), GameState::MainMenu);
    // An ASSERT, because the next lines read entry 0 and must not run on an empty log.
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].level, c.level);
    EXPECT_EQ(log.Entries()[0].text, c.message);
    EXPECT_TRUE(raised.empty());
    EXPECT_TRUE(Spawner("/MenuThing").Enabled());
  }
}

TEST_F(GameStateMachineTest, EveryAcceptedChangeRaisesOnceWithTheNewState) {
  LoadStandardScene();
  Step();
  Machine().ChangeGameState(GameState::Gameplay);
  Machine().ChangeGameState(GameState::GameOver);
  // The first entry is the machine's own change in the first frame. It is caught because SetUp
  // subscribes before the scene is loaded.
  EXPECT_EQ(raised, (std::vector<GameState>{GameState::MainMenu, GameState::Gameplay, GameState::GameOver}));
  EXPECT_TRUE(log.Contains("Change game state to <color=yellow>GameOver</color>"));
}

TEST_F(GameStateMachineTest, WithTwoControllersForAStateTheFirstGetsSubscribersAndEitherMayRefuse) {
  LoadScene(R"({"scene": "Two", "objects": [
    {"name": "Machine", "components": [{"type": "Zolta.GameStateMachine", "initialGameState": "MainMenu"}],
     "children": [
       {"name": "Menu", "components": [{"type": "Zolta.GameStateController", "activeGameState": "MainMenu", "allowedAncestors": ["None"]}]},
       {"name": "PlayA", "components": [{"type": "Zolta.GameStateController", "activeGameState": "Gameplay", "allowedAncestors": ["MainMenu"]}]},
       {"name": "PlayB", "components": [{"type": "Zolta.GameStateController", "activeGameState": "Gameplay", "allowedAncestors": ["Pause"]}]}
     ]},
    {"name": "PlayThing", "components": [{"type": "Zolta.ObjectSpawner", "activeGameState": "Gameplay"}]}]})");
  Step();
  // PlayA comes first among the children and takes the spawner; PlayB serves the same state but
  // stays without subscribers.
  EXPECT_EQ(FindComponent<Zolta::GameStateController>("/Machine/PlayA")->SubscriberCount(), 1u);
  EXPECT_EQ(FindComponent<Zolta::GameStateController>("/Machine/PlayB")->SubscriberCount(), 0u);
  // PlayA would accept a change from MainMenu, but PlayB lists Pause alone. One refusal is enough
  // to keep the old state.
  Machine().ChangeGameState(GameState::Gameplay);
  EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "PlayB does not allow transition from: MainMenu"));
  EXPECT_EQ(Machine().GetCurrentState(), GameState::MainMenu);
}

TEST_F(GameStateMachineTest, StateLessAndNoneSubscribersAreNeverSwitched) {
  // Free starts disabled, so being switched on would show; Broken names no state and starts
  // enabled, so being switched off would show.
  LoadStandardScene(R"(,
    {"name": "Free", "components": [{"type": "Zolta.ObjectSpawner", "activeGameState": "StateLess", "enabled": false}]},
    {"name": "Broken", "components": [{"type": "Zolta.ObjectSpawner"}]})");
  EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "Zolta.ObjectSpawner does not have any active state!"));
  Step();
  Machine().ChangeGameState(GameState::Gameplay);
  // World setup brings subscribers in line a second way, so it is raised to show that it passes
  // over these two as well.
  Zolta::GameManager::OnSetupWorld.Raise();
  EXPECT_FALSE(Spawner("/Free").Enabled());
  EXPECT_TRUE(Spawner("/Broken").Enabled());
}

TEST_F(GameStateMachineTest, WorldSetupResynchronisesSubscribersAndTheirKids) {
  LoadStandardScene();
  Step();
  // Both spawners are put by hand into the opposite of what MainMenu asks for, so that the event
  // has something to correct.
  Spawner("/MenuThing").SetEnabled(false);
  Spawner("/PlayThing").SetEnabled(true);
  StateKid& kid = *FindComponent<StateKid>("/PlayThing/Kid");
  // Drops the calls from loading, the first frame and the lines above, so that what remains comes
  // from the event alone.
  kid.calls.clear();
  Zolta::GameManager::OnSetupWorld.Raise();
  EXPECT_TRUE(Spawner("/MenuThing").Enabled());
  EXPECT_FALSE(Spawner("/PlayThing").Enabled());
  // Kid lies below PlayThing, which is switched off here, so it gets one exit and no enter.
  EXPECT_EQ(kid.calls, std::vector<std::string>{"exit"});
}

TEST_F(GameStateMachineTest, ASubscriberCreatedLaterIsBroughtInLineAtOnce) {
  LoadStandardScene();
  Step();
  // Both newcomers start out wrong for MainMenu: LateMenu is disabled, and LatePlay is enabled
  // although it belongs to Gameplay. No frame runs before the checks, so joining the controller
  // has to correct them by itself.
  LoadScene(R"({"scene": "States", "objects": [
    {"name": "LateMenu", "components": [{"type": "Zolta.ObjectSpawner", "activeGameState": "MainMenu", "enabled": false}]},
    {"name": "LatePlay", "components": [{"type": "Zolta.ObjectSpawner", "activeGameState": "Gameplay"}]}]})");
  EXPECT_TRUE(Spawner("/LateMenu").Enabled());
  EXPECT_FALSE(Spawner("/LatePlay").Enabled());
}

TEST_F(GameStateMachineTest, ASecondMachineDestroysItselfAndTheFirstKeepsWorking) {
  LoadStandardScene(R"(,
    {"name": "Machine2", "components": [{"type": "Zolta.GameStateMachine", "initialGameState": "Gameplay"}]})");
  EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "GameStateMachine already exists. Destroying self..."));
  Step();
  EXPECT_EQ(Find("/Machine2"), nullptr);
  // Instance must still be the first machine. MainMenu is that machine's initial state; Gameplay
  // would mean that the second one had taken over.
  EXPECT_EQ(Machine().gameObject().Name(), "Machine");
  EXPECT_EQ(Machine().GetCurrentState(), GameState::MainMenu);
}

TEST_F(GameStateMachineTest, DestroyedSubscribersLeaveTheirController) {
  LoadStandardScene();
  Step();
  Engine::Destroy(Find("/PlayThing"));
  // Gives the destruction a frame to finish before the controller's count is read.
  Step();
  EXPECT_EQ(FindComponent<Zolta::GameStateController>("/Machine/Play")->SubscriberCount(), 0u);
  // A controller that still held the spawner would call into a destroyed object here.
  Machine().ChangeGameState(GameState::Gameplay);
  EXPECT_EQ(Machine().GetCurrentState(), GameState::Gameplay);
}

}  // namespace
