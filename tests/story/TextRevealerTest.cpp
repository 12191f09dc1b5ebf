#include "story/TextRevealer.h"

#include <gtest/gtest.h>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/AudioTestFiles.h"
#include "ui/UiGameFixture.h"

namespace {

// A label with a revealer that pauses after full stops and clicks on a long typing sound, so
// every click so far is still sounding and the busy channels count them.
class TextRevealerTest : public Test::UiGameFixture {
 protected:
  static constexpr float FrameSeconds = 0.005f;

  TextRevealerTest() : audio({Engine::AudioOutput::Silent}) {
    runtime->AddSystem(&audio);
    AudioTest::WriteBeep(content.Path() / "audio/click.wav", {.seconds = 5});
    LoadCanvas(R"({"name": "Label", "rect": {"sizeDelta": [800, 200]},
      "components": [{"type": "Engine.AudioSource", "playOnAwake": false},
                     {"type": "Engine.Text", "text": ""},
                     {"type": "Zolta.TextRevealer", "pauseCharacters": ".", "audioSource": "#Engine.AudioSource",
                      "typeSound": "audio/click.wav"}]})");
    revealer = FindComponent<Zolta::TextRevealer>("/Canvas/Label");
    label = FindComponent<Engine::Text>("/Canvas/Label");
    Zolta::TextRevealer::OnRevealComplete.Subscribe<&TextRevealerTest::Completed>(this);
  }
  ~TextRevealerTest() override {
    Zolta::TextRevealer::OnRevealComplete.Unsubscribe<&TextRevealerTest::Completed>(this);
    runtime->RemoveSystem(&audio);
  }
  // Steps to `at` seconds after start.
  void StepTo(double start, double at) { runtime->Advance(start + at - Now(), FrameSeconds); }
  int Clicks() const { return audio.BusyChannelCount(); }

  Engine::AudioSystem audio;
  Zolta::TextRevealer* revealer;
  Engine::Text* label;
  int completions = 0;

 private:
  void Completed() { ++completions; }
};

TEST_F(TextRevealerTest, TheFullStopPausesBeforeItsClickAndTheBlankIsSilent) {
  revealer->StartReveal("a. b");
  const double start = Now();
  EXPECT_TRUE(log.Contains("Reveal text:  a. b"));
  struct Moment {
    double at;
    int visible, clicks;
  };
  // a at 0.04; the stop shows at 0.08 and clicks after the pause, at 0.58; the blank at
  // 0.62 without a click; b at 0.66; done at 0.70.
  for (Moment m : {Moment{0.02, 0, 0}, Moment{0.06, 1, 1}, Moment{0.1, 2, 1}, Moment{0.55, 2, 1}, Moment{0.6, 2, 2},
                   Moment{0.64, 3, 2}, Moment{0.68, 4, 3}}) {
    StepTo(start, m.at);
    EXPECT_EQ(label->maxVisibleCharacters, m.visible) << m.at;
    EXPECT_EQ(Clicks(), m.clicks) << m.at;
    EXPECT_TRUE(revealer->IsRevealing()) << m.at;
  }
  StepTo(start, 0.71);
  EXPECT_FALSE(revealer->IsRevealing());
  EXPECT_EQ(completions, 1);
}

TEST_F(TextRevealerTest, ANewRevealReplacesTheRunningOneAndASkipOutsideARevealDoesNothing) {
  revealer->SkipReveal();
  EXPECT_EQ(completions, 0);
  revealer->StartReveal("first text");
  runtime->Advance(0.1, FrameSeconds);
  revealer->StartReveal("ok");
  EXPECT_EQ(label->text, "ok");
  EXPECT_EQ(label->maxVisibleCharacters, 0);
  runtime->Advance(0.125, FrameSeconds);
  EXPECT_EQ(completions, 1);
  runtime->Advance(1, FrameSeconds);
  EXPECT_EQ(completions, 1) << "the replaced reveal never completes";
  revealer->SkipReveal();
  EXPECT_EQ(completions, 1);
}

}  // namespace
