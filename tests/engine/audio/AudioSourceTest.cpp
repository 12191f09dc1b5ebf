/*
 * Plays sounds through an AudioSource on the null backend, where a sound ends when enough frame
 * time has passed. Most tests load a scene with one speaker, start plays and one-shots, advance
 * the frames, then ask the source whether it is playing and the audio system how many channels are
 * busy or how loud a voice is. Times are kept clear of the clip's end, so a frame more or less
 * does not change a result.
 */
#include <gtest/gtest.h>

#include "AudioFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace {

using AudioTest::AudioFixture;
using Engine::AudioSource;

// The null backend: a 0.5 s beep, timed by game frames of 1/60 s.
using AudioSourceTest = AudioFixture;

// The clip lasts 0.5 s: at 0.45 s it still sounds, at 0.55 s it is over and its channel is free
// again.
TEST_F(AudioSourceTest, PlayIsPlayingUntilTheClipsLengthHasPassed) {
  AudioSource& source = LoadSource();
  EXPECT_FALSE(source.IsPlaying());
  source.Play();
  EXPECT_TRUE(source.IsPlaying());
  Advance(0.45);
  EXPECT_TRUE(source.IsPlaying());
  Advance(0.1);
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_EQ(audio->BusyChannelCount(), 0);
}

TEST_F(AudioSourceTest, ALoopingSourceKeepsPlaying) {
  AudioSource& source = LoadSource(R"(, "playOnAwake": false, "loop": true)");
  source.Play();
  // More than four lengths of the clip, so a play that did not loop would have ended long before.
  Advance(2.2);
  EXPECT_TRUE(source.IsPlaying());
}

// 0.3 s are heard before the pause, leaving 0.2 s. The second spent paused uses up none of it:
// 0.15 s after resuming it still plays, 0.25 s after it has ended.
TEST_F(AudioSourceTest, PauseHoldsTheRemainingTimeUntilUnPause) {
  AudioSource& source = LoadSource();
  source.Play();
  Advance(0.3);
  source.Pause();
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_TRUE(source.IsPaused());
  Advance(1.0);
  source.UnPause();
  EXPECT_TRUE(source.IsPlaying());
  Advance(0.15);
  EXPECT_TRUE(source.IsPlaying());
  Advance(0.1);
  EXPECT_FALSE(source.IsPlaying());
}

// At 0.6 s the 0.5 s clip is over and the 1 s one-shot remains, which is enough for the source to
// count as playing; at 1.1 s both are done.
TEST_F(AudioSourceTest, PlayOneShotPlaysOverTheClipAndOutlivesIt) {
  AudioSource& source = LoadSource();
  WriteBeep("audio/long.wav", {.seconds = 1.0});
  source.Play();
  source.PlayOneShot(&Clip("audio/long.wav"));
  EXPECT_EQ(audio->BusyChannelCount(), 2);
  Advance(0.6);
  EXPECT_EQ(audio->BusyChannelCount(), 1);
  EXPECT_TRUE(source.IsPlaying());
  Advance(0.5);
  EXPECT_FALSE(source.IsPlaying());
}

// The second Play replaces the first at 0.3 s. At 0.6 s the first would have ended, but the
// restarted clip is only 0.3 s in; at 0.85 s it has had 0.55 s and is over.
TEST_F(AudioSourceTest, PlayAgainRestartsTheClipOnOneChannel) {
  AudioSource& source = LoadSource();
  source.Play();
  Advance(0.3);
  source.Play();
  EXPECT_EQ(audio->BusyChannelCount(), 1);
  Advance(0.3);
  EXPECT_TRUE(source.IsPlaying());
  Advance(0.25);
  EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, StopEndsThePlayAndItsOneShots) {
  AudioSource& source = LoadSource();
  source.Play();
  source.PlayOneShot(source.Clip());
  source.Stop();
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_EQ(audio->BusyChannelCount(), 0);
}

TEST_F(AudioSourceTest, PlayOnAwakeFromSceneJson) {
  AudioSource& source = LoadSource(R"(, "playOnAwake": true, "volume": 0.5, "dopplerLevel": 0)");
  EXPECT_TRUE(source.IsPlaying());
  EXPECT_FLOAT_EQ(source.volume, 0.5f);
  EXPECT_FLOAT_EQ(source.dopplerLevel, 0.0f);
}

// The scene leaves playOnAwake out, so this relies on it being on by default. The clip loops and
// cannot run out, so the silence after switching off comes from the deactivation, and the silence
// after switching on again shows that the automatic play is not repeated.
TEST_F(AudioSourceTest, PlayOnAwakeWaitsForTheFirstActivationAndPlaysOnce) {
  WriteBeep("audio/beep.wav");
  LoadScene(R"({"scene": "S", "objects": [{"name": "Speaker", "active": false, "components": [
    {"type": "Engine.AudioSource", "clip": "audio/beep.wav", "loop": true}]}]})");
  Engine::GameObject& speaker = *Find("/Speaker");
  auto& source = *speaker.GetComponent<AudioSource>();
  EXPECT_FALSE(source.IsPlaying());
  speaker.SetActive(true);
  EXPECT_TRUE(source.IsPlaying());
  speaker.SetActive(false);
  EXPECT_FALSE(source.IsPlaying());
  speaker.SetActive(true);
  EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, DisablingTheSourceStopsIt) {
  AudioSource& source = LoadSource(R"(, "loop": true)");
  ASSERT_TRUE(source.IsPlaying());
  source.SetEnabled(false);
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_EQ(audio->BusyChannelCount(), 0);
}

// A one-shot's own volume multiplies the source's: 0.5 * 0.5 = 0.25. Setting the source to 1
// reaches voices already playing, and the one-shot keeps its own 0.5.
TEST_F(AudioSourceTest, SourceVolumeScalesItsPlaysAndOneShots) {
  AudioSource& source = LoadSource(R"(, "volume": 0.5)");
  Engine::AudioVoice play = source.Play();
  Engine::AudioVoice shot = source.PlayOneShot(source.Clip(), 0.5f);
  EXPECT_FLOAT_EQ(audio->OutputVolume(play), 0.5f);
  EXPECT_FLOAT_EQ(audio->OutputVolume(shot), 0.25f);
  source.SetVolume(1);
  EXPECT_FLOAT_EQ(audio->OutputVolume(play), 1.0f);
  EXPECT_FLOAT_EQ(audio->OutputVolume(shot), 0.5f);
}

TEST_F(AudioSourceTest, TheSourcesGroupFromSceneJsonCarriesItsPlaysAndOneShots) {
  AudioSource& source = LoadSource(R"(, "group": "Music")");
  audio->SetGroupVolume(Engine::AudioGroup::Music, 0.25f);
  EXPECT_FLOAT_EQ(audio->OutputVolume(source.Play()), 0.25f);
  EXPECT_FLOAT_EQ(audio->OutputVolume(source.PlayOneShot(source.Clip())), 0.25f);
  // Muting the other group must not end this source's sounds.
  audio->SetGroupVolume(Engine::AudioGroup::Effects, 0);
  EXPECT_TRUE(source.IsPlaying());
}

// One shot, then MaxOneShots - 1 more, fill the limit exactly; the next one goes over it and costs
// the first its channel.
TEST_F(AudioSourceTest, ASourceCutsOffItsOldestOneShotBeyondItsLimit) {
  AudioSource& source = LoadSource();
  Engine::AudioVoice first = source.PlayOneShot(source.Clip());
  for (int i = 1; i < AudioSource::MaxOneShots; ++i) source.PlayOneShot(source.Clip());
  Engine::AudioVoice last = source.PlayOneShot(source.Clip());
  EXPECT_FALSE(audio->IsLive(first));
  EXPECT_TRUE(audio->IsPlaying(last));
  EXPECT_EQ(audio->BusyChannelCount(), AudioSource::MaxOneShots);
}

TEST_F(AudioSourceTest, TimeScaleDoesNotStretchSounds) {
  AudioSource& source = LoadSource();
  Engine::Time::SetTimeScale(0);
  source.Play();
  // 40 frames of 1/60 s are about 0.67 s, longer than the clip, so it ends although game time
  // stands still.
  Step(40);
  EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, WithoutAnAudioSystemNothingPlaysAndOneWarningSaysWhy) {
  // Removed before the scene loads, so the source never meets an audio system. Two plays are asked
  // for, yet the warning may appear once.
  StopAudio();
  AudioSource& source = LoadSource();
  source.Play();
  source.Play();
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_EQ(log.Count("has no AudioSystem"), 1u);
}

}  // namespace
