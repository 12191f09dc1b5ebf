#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "AudioFixture.h"

namespace {

using AudioTest::AudioFixture;
using Engine::AudioOutput;
using Engine::AudioVoice;

// What holds for every backend, checked on the null backend and on SDL_mixer (the dummy
// driver: a real mixer without a sound card). The clip is long enough that nothing ends
// while a test runs.
class AudioSystemTest : public AudioFixture, public ::testing::WithParamInterface<AudioOutput> {
 protected:
  Engine::AudioSystem& Start(int channels = 16, int maxChannels = 64) {
    AudioTest::ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    Engine::AudioSystem& system = StartAudio({GetParam(), channels, maxChannels});
    WriteBeep("audio/long.wav", {.seconds = 5});
    return system;
  }
  AudioVoice Play(bool oneShot = true, float volume = 1) {
    return audio->Play(Clip("audio/long.wav"), volume, false, oneShot);
  }
};

TEST_P(AudioSystemTest, RunsOnTheBackendAsked) {
  Start();
  EXPECT_EQ(audio->BackendName(), GetParam() == AudioOutput::Silent ? "null" : "SDL_mixer (dummy)");
}

TEST_P(AudioSystemTest, PauseResumeAndStopChangeWhatPlays) {
  Start();
  AudioVoice voice = Play();
  EXPECT_TRUE(audio->IsPlaying(voice));
  audio->Pause(voice);
  EXPECT_FALSE(audio->IsPlaying(voice));
  EXPECT_TRUE(audio->IsPaused(voice));
  EXPECT_EQ(audio->BusyChannelCount(), 1);
  audio->Resume(voice);
  EXPECT_TRUE(audio->IsPlaying(voice));
  audio->Stop(voice);
  EXPECT_FALSE(audio->IsLive(voice));
  EXPECT_EQ(audio->BusyChannelCount(), 0);
}

TEST_P(AudioSystemTest, PlaysOverEachOtherOnSeparateChannels) {
  Start();
  AudioVoice first = Play(false);
  AudioVoice second = Play();
  EXPECT_NE(first.channel, second.channel);
  EXPECT_TRUE(audio->IsPlaying(first));
  EXPECT_TRUE(audio->IsPlaying(second));
}

TEST_P(AudioSystemTest, MasterVolumeMultipliesEveryVoice) {
  Start();
  AudioVoice voice = Play(true, 0.5f);
  EXPECT_FLOAT_EQ(audio->OutputVolume(voice), 0.5f);
  audio->SetMasterVolume(0.5f);
  EXPECT_FLOAT_EQ(audio->OutputVolume(voice), 0.25f);
  AudioVoice later = Play(true, 1);
  EXPECT_FLOAT_EQ(audio->OutputVolume(later), 0.5f);
  audio->SetVolume(voice, 2);  // clamped to full volume
  EXPECT_FLOAT_EQ(audio->OutputVolume(voice), 0.5f);
}

TEST_P(AudioSystemTest, AGroupVolumeMultipliesOnlyThatGroupsVoices) {
  Start();
  AudioVoice effect = audio->Play(Clip("audio/long.wav"), 0.5f, false, true, Engine::AudioGroup::Effects);
  AudioVoice music = audio->Play(Clip("audio/long.wav"), 1, true, false, Engine::AudioGroup::Music);
  audio->SetGroupVolume(Engine::AudioGroup::Music, 0);
  EXPECT_FLOAT_EQ(audio->OutputVolume(music), 0);
  EXPECT_FLOAT_EQ(audio->OutputVolume(effect), 0.5f);
  audio->SetMasterVolume(0.5f);
  audio->SetGroupVolume(Engine::AudioGroup::Effects, 0.5f);
  EXPECT_FLOAT_EQ(audio->OutputVolume(effect), 0.125f);
  AudioVoice laterMusic = audio->Play(Clip("audio/long.wav"), 1, false, true, Engine::AudioGroup::Music);
  EXPECT_FLOAT_EQ(audio->OutputVolume(laterMusic), 0);
  audio->SetGroupVolume(Engine::AudioGroup::Music, 1);
  EXPECT_FLOAT_EQ(audio->OutputVolume(music), 0.5f);
  EXPECT_FLOAT_EQ(audio->GroupVolume(Engine::AudioGroup::Music), 1);
}

TEST_P(AudioSystemTest, BusyChannelsGrowThenTheOldestOneShotIsCutOff) {
  Start(2, 4);
  AudioVoice music = Play(false);
  AudioVoice oldestShot = Play();
  AudioVoice shots[] = {Play(), Play()};
  EXPECT_EQ(audio->ChannelCount(), 4);
  EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "now 4"));
  AudioVoice newest = Play();
  EXPECT_TRUE(audio->IsPlaying(music));
  EXPECT_FALSE(audio->IsLive(oldestShot));
  EXPECT_TRUE(audio->IsPlaying(shots[0]));
  EXPECT_TRUE(audio->IsPlaying(shots[1]));
  EXPECT_TRUE(audio->IsPlaying(newest));
  Play();
  EXPECT_FALSE(audio->IsLive(shots[0]));
  EXPECT_EQ(audio->ChannelCount(), 4);
  EXPECT_EQ(log.Count("cutting off"), 1u);
}

TEST_P(AudioSystemTest, WithNoOneShotTheOldestPlayIsCutOff) {
  Start(2, 2);
  AudioVoice oldest = Play(false);
  AudioVoice next = Play(false);
  AudioVoice newest = Play(false);
  EXPECT_FALSE(audio->IsLive(oldest));
  EXPECT_TRUE(audio->IsPlaying(next));
  EXPECT_TRUE(audio->IsPlaying(newest));
}

TEST_P(AudioSystemTest, AVoiceOfAnEarlierSystemNamesNothing) {
  Start();
  AudioVoice old = Play();
  Start();
  EXPECT_FALSE(audio->IsLive(old));
  Play();
  EXPECT_FALSE(audio->IsLive(old));
}

// The mixer measures a clip when it decodes it; the null backend decodes nothing.
TEST_P(AudioSystemTest, PreparingAClipMeasuresItsPeakOnTheMixer) {
  Start();
  Engine::AudioClip& clip = Clip("audio/long.wav");
  audio->Prepare(clip);
  EXPECT_NEAR(clip.Peak(), GetParam() == AudioOutput::Device ? 0.5f : 0.0f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Backends, AudioSystemTest, ::testing::Values(AudioOutput::Silent, AudioOutput::Device),
                         [](const auto& info) { return info.param == AudioOutput::Silent ? "Null" : "Mixer"; });

using SilentOutputClockTest = AudioTest::AudioFixture;

// Without a device the output's clock is the frames' own, so a headless run's log positions
// still count up with the run.
TEST_F(SilentOutputClockTest, CountsTheSecondsTheFramesAdvanced) {
  EXPECT_DOUBLE_EQ(audio->OutputSeconds(), 0);
  Advance(0.5);
  const double half = audio->OutputSeconds();
  EXPECT_NEAR(half, 0.5, 0.05);
  Advance(0.5);
  EXPECT_NEAR(audio->OutputSeconds() - half, 0.5, 0.05);
}

}  // namespace

namespace {

using HeadroomTest = AudioTest::AudioFixture;

// The null backend measures nothing, so the clips' envelopes are set by hand.
void SetFlatPeak(Engine::AudioClip& clip, float peak) {
  clip.SetPeaks(std::make_shared<Engine::PeakEnvelope>(std::vector<float>{peak}, 1e9));
}

// Clips of peak 0.5 (set by hand: the null backend leaves a clip's peak alone), n plays at
// once: each voice's gain shrinks just enough that their peaks stay under the ceiling.
TEST_F(HeadroomTest, GainsShrinkSoTheLoudestSamplesOfAllPlaysStayInRange) {
  struct Case {
    int plays;
    float volume;
    float master;
    float expected;
  };
  const Case cases[] = {
      {1, 1, 1, 1},                   // 0.5 of room used
      {2, 1, 1, 0.99f},               // 1.0: a hair over the ceiling
      {4, 1, 1, 0.495f},              // 2.0: halved, less the hair
      {4, 0.5f, 0.5f, 0.25f},         // the volumes leave room: as set
      {8, 1, 0.5f, 0.99f / 2 / 2},    // 2.0 after the master volume
  };
  WriteBeep("audio/long.wav", {.seconds = 5});
  Engine::AudioClip& clip = Clip("audio/long.wav");
  SetFlatPeak(clip, 0.5f);
  for (const Case& c : cases) {
    StartAudio({Engine::AudioOutput::Silent});
    audio->SetMasterVolume(c.master);
    std::vector<Engine::AudioVoice> voices;
    for (int i = 0; i < c.plays; ++i) voices.push_back(audio->Play(clip, c.volume, false, true));
    for (const Engine::AudioVoice& voice : voices)
      EXPECT_FLOAT_EQ(audio->OutputVolume(voice), c.expected) << c.plays << " plays at " << c.volume << " x " << c.master;
  }
}

TEST_F(HeadroomTest, TheRoomComesBackInTheFrameAfterPlaysEnd) {
  WriteBeep("audio/long.wav", {.seconds = 5});
  Engine::AudioClip& clip = Clip("audio/long.wav");
  SetFlatPeak(clip, 0.5f);
  Engine::AudioVoice kept = audio->Play(clip, 1, false, true);
  Engine::AudioVoice second = audio->Play(clip, 1, false, true);
  Engine::AudioVoice third = audio->Play(clip, 1, false, true);
  EXPECT_FLOAT_EQ(audio->OutputVolume(kept), 0.66f);
  audio->Stop(second);
  audio->Stop(third);
  audio->ProcessInput();
  EXPECT_FLOAT_EQ(audio->OutputVolume(kept), 1);
  Engine::AudioVoice later = audio->Play(clip, 1, false, true);
  EXPECT_FLOAT_EQ(audio->OutputVolume(kept), 0.99f) << "the new play makes room at once";
  audio->SetVolume(later, 0.5f);
  EXPECT_FLOAT_EQ(audio->OutputVolume(kept), 1) << "a volume set counts at once";
}

}  // namespace

namespace {

using DecayedHeadroomTest = AudioTest::AudioFixture;

// Four plays of a clip that dies away (0.5 for 40 ms, 0.25, then 0.1 until 100 ms), and a
// fifth play of it once they have been heard for a while: the room they no longer need is
// the fifth's, unless they loop or are paused, which may be loud again at any time.
TEST_F(DecayedHeadroomTest, PlaysCountAtTheLoudestSampleTheyHaveLeft) {
  enum class Earlier { OneShots, Loops, Paused };
  struct Case {
    Earlier earlier;
    double heard;
    float expected;
  };
  const Case cases[] = {
      {Earlier::OneShots, 0, 0.99f / 2.5f},     // all at their loudest: 4 x 0.5 + 0.5
      {Earlier::OneShots, 0.05, 0.99f / 1.5f},  // 4 x 0.25 + 0.5
      {Earlier::OneShots, 0.09, 1},             // 4 x 0.1 + 0.5
      {Earlier::OneShots, 0.2, 1},              // nothing left but the tail of the file
      {Earlier::Loops, 0.2, 0.99f / 2.5f},
      {Earlier::Paused, 0.2, 0.99f / 2.5f},
  };
  WriteBeep("audio/long.wav", {.seconds = 5});
  Engine::AudioClip& clip = Clip("audio/long.wav");
  clip.SetPeaks(std::make_shared<Engine::PeakEnvelope>(std::vector<float>{0.5f, 0.5f, 0.25f, 0.25f, 0.1f}, 0.02));
  for (const Case& c : cases) {
    StartAudio({Engine::AudioOutput::Silent});
    std::vector<Engine::AudioVoice> voices;
    for (int i = 0; i < 4; ++i) voices.push_back(audio->Play(clip, 1, c.earlier == Earlier::Loops, true));
    runtime->Advance(c.heard, 0.01f);
    if (c.earlier == Earlier::Paused)
      for (const Engine::AudioVoice& voice : voices) audio->Pause(voice);
    const Engine::AudioVoice fifth = audio->Play(clip, 1, false, true);
    EXPECT_FLOAT_EQ(audio->OutputVolume(fifth), c.expected) << "after " << c.heard << " s, case " << static_cast<int>(c.earlier);
  }
}

// A paused play counts at its loudest; resumed, it goes on from where it was, not from where
// the clock has got to while it waited.
TEST_F(DecayedHeadroomTest, AResumedPlayCountsFromWhereItPaused) {
  WriteBeep("audio/long.wav", {.seconds = 5});
  Engine::AudioClip& clip = Clip("audio/long.wav");
  clip.SetPeaks(std::make_shared<Engine::PeakEnvelope>(std::vector<float>{0.5f, 0.5f, 0.25f, 0.25f, 0.1f}, 0.02));
  std::vector<Engine::AudioVoice> voices;
  for (int i = 0; i < 4; ++i) voices.push_back(audio->Play(clip, 1, false, true));
  runtime->Advance(0.05, 0.01f);
  for (const Engine::AudioVoice& voice : voices) audio->Pause(voice);
  runtime->Advance(1, 0.01f);
  for (const Engine::AudioVoice& voice : voices) audio->Resume(voice);
  const Engine::AudioVoice fifth = audio->Play(clip, 1, false, true);
  EXPECT_FLOAT_EQ(audio->OutputVolume(fifth), 0.99f / 1.5f) << "4 x 0.25 + 0.5";
}

}  // namespace
