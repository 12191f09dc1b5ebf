/*
 * Exercises the sound-effect player on its two channels: which channel an effect takes, how loud
 * it is, which clip is drawn, which events trigger it, and what a pause does to it. Each test
 * loads the player, triggers an effect and reads back the clip that a channel holds while it
 * plays. A free channel 0 is taken first, so the tests that loop over cases stop the channels in
 * between to have the next effect land there again.
 */
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "SfxFixture.h"
#include "engine/core/Random.h"
#include "flow/GameManager.h"
#include "flow/GameStateMachine.h"
#include "pickups/Pickup.h"
#include "vehicles/SwipeLaneInput.h"
#include "world/DeliverySpot.h"

namespace {

using Zolta::AudioClips;
using Zolta::PickupType;

class SFXPlayerTest : public SfxTest::SfxFixture {
 protected:
  AudioClips* Set(const std::string& name) { return assets->Assets().Load<AudioClips>("assets/audio/" + name + ".json"); }
  void Quiet() {
    Channel(0).Stop();
    Channel(1).Stop();
  }
  // The long clip lasts 2 s, so the channel is still busy after the 0.4 s that a case lets pass.
  void Occupy(int channel) {
    Channel(channel).SetClip(&Clip("audio/long.wav"));
    Channel(channel).Play();
  }
};

TEST_F(SFXPlayerTest, AnEffectTakesTheFirstFreeChannelOrCutsOffTheFirstWhenAllPlay) {
  struct Case {
    bool busy0, busy1;
    int chosen;
  };
  LoadPlayer();
  // With both channels busy the click replaces the long clip on channel 0, and channel 1 must go
  // on with its own.
  for (Case c : {Case{false, false, 0}, Case{true, false, 1}, Case{false, true, 0}, Case{true, true, 0}}) {
    SCOPED_TRACE(testing::Message() << "busy " << c.busy0 << c.busy1);
    if (c.busy0) Occupy(0);
    if (c.busy1) Occupy(1);
    Player().PlayClickSound();
    EXPECT_EQ(Sounding(c.chosen), "click");
    const int other = 1 - c.chosen;
    bool otherBusy = other == 0 ? c.busy0 : c.busy1;
    EXPECT_EQ(Sounding(other), otherBusy ? "long" : "");
    // The click (0.3 s) ends on its own: a long clip cut off does not go on underneath.
    Advance(0.4);
    EXPECT_EQ(Sounding(c.chosen), "");
    Quiet();
  }
}

TEST_F(SFXPlayerTest, TheVolumeIsTheMasterVolumeTimesTheSets) {
  struct Case {
    float master, set, expected;
  };
  LoadPlayer();
  for (Case c : {Case{1, 0.5f, 0.5f}, Case{0.5f, 0.5f, 0.25f}, Case{1, 1, 1}}) {
    Player().volume = c.master;
    // This relies on Load handing back the same set the player holds, so a volume changed here
    // counts for the next play. A master of 0.5 and a set of 0.5 give 0.25.
    Set("click")->volume = c.set;
    Player().PlayClickSound();
    EXPECT_FLOAT_EQ(Channel(0).volume, c.expected) << c.master << " x " << c.set;
    // Playing the channel again yields what OutputVolume takes, so the volume in the audio system
    // is checked as well as the channel's field.
    EXPECT_FLOAT_EQ(audio->OutputVolume(Channel(0).Play()), c.expected);
    Quiet();
  }
}

TEST_F(SFXPlayerTest, EachPlayDrawsAClipOfTheSetFromItsOwnStreamNotTheRuns) {
  // Loads a new player, plays a three-clip set 60 times and returns the clip names in order. The
  // old player has to go first, because a second one would remove itself; the new one starts its
  // stream afresh from the seed 7 in the scene.
  auto draws = [&] {
    if (Engine::GameObject* old = Find("/SFX")) runtime->DestroyImmediate(old);
    LoadPlayer();
    for (const char* name : {"a", "b", "c"}) WriteClip(name, 0.01);
    WriteSet("three", R"(["audio/a.wav", "audio/b.wav", "audio/c.wav"])");
    // Seeding comes after the loading, so only the 60 plays lie between the seed and the next draw
    // from the shared stream.
    Engine::Random::InitState(5);
    std::vector<std::string> played;
    for (int i = 0; i < 60; ++i) {
      Player().PlayClip(Set("three"));
      played.push_back(Sounding(0));
      Channel(0).Stop();
    }
    const uint32_t next = Engine::Random::NextUInt();
    Engine::Random::InitState(5);
    EXPECT_EQ(next, Engine::Random::NextUInt()) << "playing sounds moved the run's random stream";
    return played;
  };
  std::vector<std::string> first = draws();
  std::map<std::string, int> counts;
  for (const std::string& name : first) ++counts[name];
  EXPECT_EQ(counts.size(), 3u);
  // An even spread would be 20 of each clip; at least 10 allows for chance but still catches a
  // draw that hardly ever reaches one of them.
  for (auto [name, n] : counts) EXPECT_GE(n, 10) << name;
  EXPECT_EQ(draws(), first) << "the same seed must draw the same clips";
}

TEST_F(SFXPlayerTest, EventsPlayTheirEffects) {
  struct Case {
    const char* what;
    void (*raise)();
    const char* effect;
  };
  // Lambdas without captures convert to plain function pointers, so each row carries its own
  // trigger. An empty effect means channel 0 must stay quiet.
  const Case cases[] = {
      {"coin", [] { Zolta::Pickup::OnPickupItem.Raise(PickupType::Coin, {}); }, "collect"},
      {"heart", [] { Zolta::Pickup::OnPickupItem.Raise(PickupType::Health, {}); }, "collect"},
      {"nothing picked up", [] { Zolta::Pickup::OnPickupItem.Raise(PickupType::None, {}); }, ""},
      {"lane change", [] { Zolta::SwipeLaneInput::OnMove.Raise(); }, "swoosh"},
      {"delivery", [] { Zolta::DeliverySpot::OnMakeDelivery.Raise(3); }, "twinkle"},
      {"finish line", [] { Zolta::GameManager::OnCrossFinishLine.Raise(); }, "success"},
  };
  LoadPlayer();
  for (const Case& c : cases) {
    c.raise();
    EXPECT_EQ(Sounding(0), c.effect) << c.what;
    // A sound here would mean that one event had started two effects.
    EXPECT_EQ(Sounding(1), "") << c.what;
    Channel(0).Stop();
  }
}

TEST_F(SFXPlayerTest, DirectCallsPlayTheirEffects) {
  LoadPlayer();
  using Zolta::SFXPlayer;
  const std::pair<void (SFXPlayer::*)(), const char*> calls[] = {
      {&SFXPlayer::PlayClickSound, "click"},     {&SFXPlayer::PlayCollectSound, "collect"},
      {&SFXPlayer::PlayJumpSound, "jump"},       {&SFXPlayer::PlaySuccessSound, "success"},
      {&SFXPlayer::PlaySwooshSound, "swoosh"},   {&SFXPlayer::PlayTwinkleSound, "twinkle"},
  };
  for (auto [call, effect] : calls) {
    (Player().*call)();
    EXPECT_EQ(Sounding(0), effect);
    Channel(0).Stop();
  }
}

TEST_F(SFXPlayerTest, AMissingSetWarnsAndPlaysNothing) {
  LoadPlayer();
  Player().PlayClip(nullptr);
  EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "cannot play. null audio clip!"));
  EXPECT_EQ(audio->BusyChannelCount(), 0);
}

TEST_F(SFXPlayerTest, TheChannelsAreNotPlacedInSpaceAndASecondPlayerGoes) {
  LoadPlayer(R"(, "volume": 1)", R"(, {"name": "Second", "components": [{"type": "Zolta.SFXPlayer"}]})");
  EXPECT_EQ(Channel(0).dopplerLevel, 0);
  EXPECT_EQ(Channel(1).dopplerLevel, 0);
  EXPECT_TRUE(log.Contains("More than one sfx player found. Destroying self..."));
  // The message is there as soon as the scene is loaded, but the removal of the second object is
  // checked a frame later.
  Step();
  EXPECT_EQ(Find("/Second"), nullptr);
  EXPECT_EQ(Find("/SFX")->GetComponent<Zolta::SFXPlayer>(), Zolta::SFXPlayer::Instance.Get());
}

TEST_F(SFXPlayerTest, EffectsStandStillWhileTheGameIsPausedAndGoOnAfter) {
  LoadPlayer();
  Player().PlaySwooshSound();
  Advance(0.1);
  Zolta::GameStateMachine::OnChangeState.Raise(Zolta::GameState::Pause);
  EXPECT_TRUE(Channel(0).IsPaused());
  // The swoosh lasts 0.3 s and has played 0.1 s. If time ran on during the pause it would end
  // within this second; instead 0.2 s remain, which the 0.25 s after resuming use up.
  Advance(1.0);
  Zolta::GameStateMachine::OnChangeState.Raise(Zolta::GameState::Gameplay);
  EXPECT_EQ(Sounding(0), "swoosh");
  Advance(0.25);
  EXPECT_EQ(Sounding(0), "");
}

TEST_F(SFXPlayerTest, APausedGameStillClicksOnAChannelThatIsNotSounding) {
  LoadPlayer();
  Occupy(0);
  Occupy(1);
  Zolta::GameStateMachine::OnChangeState.Raise(Zolta::GameState::Pause);
  // Both channels hold a paused clip, and a paused channel counts as free here. The click
  // therefore takes channel 0, and channel 1 keeps its clip paused.
  Player().PlayClickSound();
  EXPECT_EQ(Sounding(0), "click");
  EXPECT_TRUE(Channel(1).IsPaused());
}

}  // namespace
