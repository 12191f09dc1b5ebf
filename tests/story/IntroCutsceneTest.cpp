/*
 * Launches a small tutorial scene and follows the intro from the ringing call to PreGame. The
 * saved hasSeenIntro flag and the scene's showIntroCutscene decide together whether the call
 * rings. From there the player answers, which runs the conversation, or cancels or skips, which
 * goes straight to PreGame; either way the intro is recorded as seen. LaunchTutorial has to run
 * before the accessors, as they look up objects of the launched scene.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "flow/GameStateMachine.h"
#include "progress/ProgressFixture.h"
#include "story/ButtonSkipIntro.h"
#include "story/ConversationRunner.h"
#include "ui/UIScreen.h"
#include "vehicles/InputReader.h"

namespace {

using Zolta::GameState;

// The tutorial's intro over the game's own call panel, with a conversation of no lines.
class IntroCutsceneTest : public Test::ProgressFixture {
 protected:
  // The silent output lets the ringtone report playing or paused without a sound device.
  IntroCutsceneTest() : audio(Engine::AudioSettings{Engine::AudioOutput::Silent}) {
    runtime->AddSystem(&audio);
    runtime->AddSystem(&tweens);
  }
  // The systems are members of this class and the runtime belongs to the base, which is destroyed
  // later; they are taken out here, in reverse order, so the runtime keeps no pointer to a dead
  // system.
  ~IntroCutsceneTest() override {
    runtime->RemoveSystem(&tweens);
    runtime->RemoveSystem(&audio);
  }

  // Writes the save before launching, so that the game starts with it. `seen` goes into the player
  // data and `offered` into the Game Manager's showIntroCutscene. The Conversation object lists no
  // lines, so answering leads to PreGame after the opening second alone.
  void LaunchTutorial(bool seen, bool offered = true) {
    StoreEarlier("playerdata", std::string(R"({"hasSeenIntro":)") + (seen ? "true" : "false") +
                                   R"(,"vehicle":1,"unlockedVehicles":[1],"coins":0,"lastCompletedLevel":-1,"controlType":1})");
    Launch("", std::string(R"({"prefab": "prefabs/level_rig/game_state_machine.json"},
      {"name": "Game Manager", "components": [{"type": "Zolta.GameManager", "activeGameState": "StateLess",
        "registry": "assets/registry.json", "showIntroCutscene": )") + (offered ? "true" : "false") + R"(}]},
      {"name": "Input Reader", "components": [{"type": "Zolta.InputReader"}]},
      {"name": "Intro Cutscene", "components": [{"type": "Zolta.IntroCutscene",
        "conversationRunner": "/Conversation#Zolta.ConversationRunner", "callInterface": "/Call Canvas/Call Panel#Zolta.CallInterface"}]},
      {"name": "Conversation", "components": [{"type": "Engine.CanvasGroup", "alpha": 0},
        {"type": "Zolta.IntroCutsceneUIScreen"}, {"type": "Zolta.ConversationRunner"}]},
      {"prefab": "prefabs/story/call_panel.json"},
      {"name": "Skip", "components": [{"type": "Engine.Button"},
        {"type": "Zolta.ButtonSkipIntro", "introCutscene": "/Intro Cutscene#Zolta.IntroCutscene"}]})",
           "Tutorial");
    Advance(0.5);  // the call panel has faded in and takes taps
  }
  Engine::AudioSource& Ringtone() { return *FindComponent<Engine::AudioSource>("/Call Canvas/Call Panel"); }
  Zolta::UIScreen& CallScreen() { return *FindComponent<Zolta::UIScreen>("/Call Canvas/Call Panel"); }
  // Reads the static Instance, so it needs a launched scene with a state machine in it.
  GameState State() { return Zolta::GameStateMachine::Instance->GetCurrentState(); }

  Engine::AudioSystem audio;
  Engine::TweenSystem tweens;
};

TEST_F(IntroCutsceneTest, TheCallRingsOnlyWhenTheSceneOffersAnIntroNotSeenYet) {
  struct Case {
    bool seen, offered, rings;
  };
  // Covers the four combinations of the two flags; only a new player in a scene that offers the
  // intro hears the call.
  for (Case c : {Case{false, true, true}, Case{true, true, false}, Case{false, false, false}, Case{true, false, false}}) {
    // Ends the process and clears the log in each round, so the log checks can't be met by a line
    // from an earlier case.
    EndProcess();
    log.Clear();
    LaunchTutorial(c.seen, c.offered);
    const char* which = c.seen ? (c.offered ? "seen, offered" : "seen, not offered") : (c.offered ? "new, offered" : "new, not offered");
    EXPECT_EQ(Ringtone().IsPlaying(), c.rings) << which;
    EXPECT_EQ(CallScreen().IsShowing(), c.rings) << which;
    EXPECT_EQ(log.Contains("Start intro cutscene"), c.rings) << which;
    EXPECT_EQ(log.Contains("Initialise call interface"), c.rings) << which;
    // Without a call the game goes directly to PreGame, so a skipped intro can't hold the player
    // up.
    EXPECT_EQ(State(), c.rings ? GameState::IntroCutscene : GameState::PreGame) << which;
  }
}

TEST_F(IntroCutsceneTest, AnsweringStopsTheRingingAndStartsTheConversation) {
  LaunchTutorial(false);
  ASSERT_TRUE(Ringtone().IsPlaying());
  ASSERT_TRUE(FindComponent<Engine::Button>("/Call Canvas/Call Panel/Answer")->Click());
  // Answering pauses the ringtone, and the test asks for just that; the cancel test below asks
  // only that it no longer plays.
  EXPECT_TRUE(Ringtone().IsPaused());
  EXPECT_FALSE(CallScreen().IsShowing());
  EXPECT_TRUE(log.Contains("Start conversation"));
  EXPECT_EQ(State(), GameState::IntroCutscene);
  // Just past the opening second that a conversation without lines lasts.
  Advance(1.1);
  EXPECT_EQ(State(), GameState::PreGame) << "a conversation of no lines ends after its opening";
  EXPECT_TRUE(Live().hasSeenIntro);
}

TEST_F(IntroCutsceneTest, CancellingOrSkippingWhileItRingsEndsTheIntroWithoutALine) {
  // Both ways out must have the same effect, so one body checks them and `how` names the one that
  // failed.
  for (bool bySkipButton : {false, true}) {
    EndProcess();
    log.Clear();
    LaunchTutorial(false);
    ASSERT_TRUE(Ringtone().IsPlaying());
    if (bySkipButton) ASSERT_TRUE(FindComponent<Engine::Button>("/Skip")->Click());
    else Zolta::InputReader::OnCancel.Raise();
    const char* how = bySkipButton ? "skip button" : "cancel input";
    EXPECT_FALSE(Ringtone().IsPlaying()) << how;
    EXPECT_FALSE(CallScreen().IsShowing()) << how;
    EXPECT_EQ(State(), GameState::PreGame) << how;
    // Looks at the stored text before time moves on, so a save put off to a later frame would fail
    // here.
    EXPECT_NE(StoredText("playerdata").find(R"("hasSeenIntro":true)"), std::string::npos) << how << ": saved at once";
    // Gives a conversation that starts late the time to show itself in the log.
    Advance(3);
    EXPECT_FALSE(log.Contains("Start conversation")) << how;
    EXPECT_TRUE(FindComponent<Zolta::ConversationRunner>("/Conversation")->SpeechBubbles().empty()) << how;
  }
}

}  // namespace
