/*
 * Exercises the components that turn game happenings into sound: hit sounds played by chance, the
 * two music tunes, the engine loop with its pitch, and the button click. Hits and clicks go
 * through the shared effect player, so their tests read its channel 0, while music and engine each
 * have an audio source of their own. The fixtures for those two load their scene in SetUp; the
 * other tests build theirs around the effect player.
 */
#include <gtest/gtest.h>

#include "SfxFixture.h"
#include "engine/audio/AudioSystem.h"
#include "engine/ui/Button.h"
#include "flow/GameManager.h"
#include "flow/GameStateMachine.h"
#include "fx/GameMusicPlayer.h"
#include "fx/PlayerEngineSound.h"
#include "story/CallInterface.h"
#include "vehicles/Damager.h"
#include "vehicles/VehicleMover.h"

namespace {

using Zolta::GameState;

using SoundComponentsTest = SfxTest::SfxFixture;

TEST_F(SoundComponentsTest, AnObstaclePlaysItsHitSoundOnTheShareOfHitsItsChanceSays) {
  struct Case {
    float chance;
    int least, most;
  };
  constexpr int Hits = 400;
  // At a chance of 0.25, 400 hits should give about 100 sounds, with a standard deviation near
  // 8.7, so 70 to 130 leaves some three and a half deviations on either side. Chances 0 and 1 must
  // be exact.
  for (Case c : {Case{0, 0, 0}, Case{0.25f, 70, 130}, Case{1, Hits, Hits}}) {
    // The objects of the case before go first: a player still present would make the new one
    // remove itself, and a lookup by path could find the old cone with its old chance.
    if (Engine::GameObject* old = Find("/SFX")) runtime->DestroyImmediate(old);
    if (Engine::GameObject* old = Find("/Cone")) runtime->DestroyImmediate(old);
    WriteClip("hit");
    WriteSet("hit", R"(["audio/hit.wav"])");
    LoadPlayer("", R"(, {"name": "Cone", "components": [{"type": "Zolta.Damager", "damage": 1},
      {"type": "Zolta.PlaySoundOnDamageOthers", "audioClip": "assets/audio/hit.json", "chance": )" +
                       std::to_string(c.chance) + "}]}");
    Zolta::Damager& damager = *FindComponent<Zolta::Damager>("/Cone");
    int played = 0;
    for (int i = 0; i < Hits; ++i) {
      // The flag alternates, so the chance has to hold for hits reported with true and with false
      // alike.
      damager.OnDamage.Raise(i % 2 == 0);
      played += Sounding(0) == "hit" ? 1 : 0;
      // Without the stop, the sound of one hit would be counted again for the hits after it.
      Channel(0).Stop();
    }
    EXPECT_GE(played, c.least) << "chance " << c.chance;
    EXPECT_LE(played, c.most) << "chance " << c.chance;
  }
}

class MusicTest : public SfxTest::SfxFixture {
 protected:
  void SetUp() override { LoadMusic(); }
  // Kept apart from SetUp so that a test can load the scene again after restarting the audio.
  void LoadMusic() {
    WriteClip("call_tune", 4);
    WriteClip("run_tune", 4);
    LoadScene(R"({"scene": "Music", "objects": [{"name": "Music", "components": [
      {"type": "Engine.AudioSource", "playOnAwake": false, "loop": true, "group": "Music"},
      {"type": "Zolta.GameMusicPlayer", "tutorialAudio": "audio/call_tune.wav", "gameAudio": "audio/run_tune.wav"}]}]})");
  }
  Engine::AudioSource& Music() { return *FindComponent<Zolta::GameMusicPlayer>("/Music")->Channel(); }
  std::string Tune() { return Music().IsPlaying() ? Music().Clip()->Name() : ""; }
};

TEST_F(MusicTest, AnsweringTheCallPlaysTheCallTuneAndStartingTheRunTheRunTune) {
  EXPECT_EQ(Tune(), "");
  Zolta::CallInterface::OnAnswerCall.Raise();
  EXPECT_EQ(Tune(), "call_tune");
  Advance(1);
  Zolta::GameManager::OnStartGame.Raise();
  EXPECT_EQ(Tune(), "run_tune");
  // The tune lasts 4 s, so 5 s carry it past its end.
  Advance(5);
  EXPECT_EQ(Tune(), "run_tune") << "the music loops";
}

// On a mixer, so a clip shows it was decoded: its peak is measured then.
TEST_F(MusicTest, BothTunesAreDecodedWithTheSceneBeforeEitherPlays) {
  {
    // The dummy driver lets SDL open a device without sound hardware. The block limits the changed
    // environment to the start of the audio.
    AudioTest::ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    StartAudio({Engine::AudioOutput::Device});
  }
  // SetUp loaded its scene before this audio output was started, so the tunes have to be loaded
  // again on it.
  LoadMusic();
  for (const char* tune : {"audio/call_tune.wav", "audio/run_tune.wav"}) {
    SCOPED_TRACE(tune);
    EXPECT_NEAR(Clip(tune).Peak(), 0.5f, 1e-3f);
  }
  EXPECT_EQ(Tune(), "");
}

TEST_F(MusicTest, TheMusicPlaysInTheMusicGroupAndStandsStillWhilePaused) {
  Zolta::GameManager::OnStartGame.Raise();
  audio->SetGroupVolume(Engine::AudioGroup::Music, 0);
  EXPECT_EQ(audio->OutputVolume(Music().Play()), 0) << "music off silences it at once";
  // Muting the effects while the music goes back to 1 shows that the two group volumes do not
  // affect each other.
  audio->SetGroupVolume(Engine::AudioGroup::Effects, 0);
  audio->SetGroupVolume(Engine::AudioGroup::Music, 1);
  EXPECT_EQ(audio->OutputVolume(Music().Play()), 1) << "effects off leaves the music";
  Zolta::GameStateMachine::OnChangeState.Raise(GameState::Pause);
  EXPECT_TRUE(Music().IsPaused());
  Zolta::GameStateMachine::OnChangeState.Raise(GameState::Gameplay);
  EXPECT_EQ(Tune(), "run_tune");
}

class EngineSoundTest : public SfxTest::SfxFixture {
 protected:
  void SetUp() override {
    WriteClip("engine", 1);
    LoadScene(R"({"scene": "Engine", "objects": [{"name": "Player", "components": [
      {"type": "Zolta.VehicleMover", "speed": 20, "throttle": 0},
      {"type": "Engine.AudioSource", "clip": "audio/engine.wav", "playOnAwake": false},
      {"type": "Zolta.PlayerEngineSound", "minPitch": 0.8, "maxPitch": 1.6, "speedAtMaxPitch": 20}]}]})");
  }
  Zolta::PlayerEngineSound& Sound() { return *FindComponent<Zolta::PlayerEngineSound>("/Player"); }
  Zolta::VehicleMover& Mover() { return *FindComponent<Zolta::VehicleMover>("/Player"); }
};

TEST_F(EngineSoundTest, TheEngineLoopStartsWithTheRunAndNeverEnds) {
  Step();
  EXPECT_FALSE(Sound().Channel()->IsPlaying());
  Zolta::GameManager::OnStartGame.Raise();
  // The engine clip lasts 1 s and the scene sets no loop on its source, so sound after 3 s shows
  // that it repeats.
  Advance(3);
  EXPECT_TRUE(Sound().Channel()->IsPlaying());
  Zolta::GameStateMachine::OnChangeState.Raise(GameState::Pause);
  EXPECT_TRUE(Sound().Channel()->IsPaused());
  Zolta::GameStateMachine::OnChangeState.Raise(GameState::Gameplay);
  EXPECT_TRUE(Sound().Channel()->IsPlaying());
}

TEST_F(EngineSoundTest, ThePitchFollowsTheForwardSpeed) {
  struct Case {
    float throttle, pitch;
  };
  Zolta::GameManager::OnStartGame.Raise();
  // The pitch runs in a line from 0.8 at rest to 1.6 at speed 20: half throttle gives speed 10 and
  // so 0.8 + 0.8 x 0.5 = 1.2. Throttle 2 gives no more than 1.6.
  for (Case c : {Case{0, 0.8f}, Case{0.5f, 1.2f}, Case{1, 1.6f}, Case{2, 1.6f}}) {
    Mover().SetThrottle(c.throttle);
    Step();
    EXPECT_FLOAT_EQ(Sound().Channel()->pitch, c.pitch) << "throttle " << c.throttle;
  }
}

TEST_F(SoundComponentsTest, AButtonWithTheClickComponentClicks) {
  LoadPlayer("", R"(, {"name": "Button", "components": [{"type": "Engine.Button"}, {"type": "Zolta.PlayClickSound"}]})");
  FindComponent<Engine::Button>("/Button")->Click();
  EXPECT_EQ(Sounding(0), "click");
}

}  // namespace
