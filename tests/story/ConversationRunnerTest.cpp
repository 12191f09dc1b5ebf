/*
 * Plays conversations frame by frame and checks when lines type, how bubbles stack, which portrait
 * is lit and what a tap does. A test loads its lines, calls Begin and then steps the clock until a
 * condition holds. Taps and completions travel through static events, which Counter listens to for
 * the length of a test. An accepted tap finishes a line still being typed, or else moves on to the
 * next line or the end, which puts the game in PreGame.
 */
#include "story/ConversationRunner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "ConversationFixture.h"
#include "story/TextRevealer.h"
#include "ui/UIScreen.h"
#include "vehicles/InputReader.h"

namespace {

using StoryTest::Actor;
using Zolta::ConversationRunner;
using Zolta::GameState;

// Counts the raises of an event while it lives.
class Counter {
 public:
  // Subscribes this object by address, so the destructor has to take it off again: the events
  // counted here are static and outlive the test, and a later raise would otherwise call into a
  // dead counter.
  explicit Counter(Engine::Event<>& event) : event(event) { event.Subscribe<&Counter::Count>(this); }
  ~Counter() { event.Unsubscribe<&Counter::Count>(this); }
  int count = 0;

 private:
  void Count() { ++count; }
  Engine::Event<>& event;
};

class ConversationRunnerTest : public StoryTest::ConversationFixture {
 protected:
  // Raises the click event itself, so a tap needs no pointer position and takes effect before the
  // call returns; the checks after it need no step.
  void Tap() { Zolta::InputReader::OnClick.Raise(); }
  Engine::RectTransform& RectOf(Engine::Image& image) { return *image.GetComponent<Engine::RectTransform>(); }
};

// Even with nothing to say, the opening second runs in full: still IntroCutscene at 0.99 s,
// PreGame at the first frame from 1.0 s on.
TEST_F(ConversationRunnerTest, AConversationWithoutLinesEndsOnceTheOpeningSecondIsOver) {
  LoadConversation({});
  Counter finished(ConversationRunner::OnFinishConversation);
  // Read before Begin, because the slide moves the portrait away from this place and back to it.
  const float bossHome = RectOf(Portrait("Boss")).anchoredPosition.x;
  Begin();
  EXPECT_TRUE(FindComponent<Zolta::UIScreen>(Panel)->IsShowing()) << "the panel's own screen";
  EXPECT_TRUE(log.Contains("Start conversation"));
  EXPECT_TRUE(runner->IsConversing());
  StepFor(0.99);
  EXPECT_EQ(finished.count, 0);
  EXPECT_EQ(State(), GameState::IntroCutscene);
  StepUntil([&] { return finished.count > 0; });
  // StepUntil can only stop on a frame, so the end may be seen up to one frame late; the extra
  // 1e-6 absorbs rounding.
  EXPECT_NEAR(SinceStart(), 1.0, FrameSeconds + 1e-6);
  EXPECT_EQ(finished.count, 1);
  EXPECT_EQ(State(), GameState::PreGame);
  EXPECT_FALSE(runner->IsConversing());
  EXPECT_FALSE(FindComponent<Zolta::UIScreen>(Panel)->IsShowing());
  EXPECT_LT(RectOf(Portrait("Boss")).anchoredPosition.x, bossHome) << "the portraits still slide in";
  StepFor(0.5);
  EXPECT_FLOAT_EQ(RectOf(Portrait("Boss")).anchoredPosition.x, bossHome);
}

// With 0.04 s per delay, H shows at 0.04, i at 0.08, and the reveal completes one delay later, at
// 0.12.
TEST_F(ConversationRunnerTest, TheFirstLineTypesThreeSecondsInAndTwoCharactersTakeThreeDelays) {
  LoadConversation({{Actor::Dere, "Hi"}});
  Counter revealed(Zolta::TextRevealer::OnRevealComplete);
  Begin();
  const float dereHome = RectOf(Portrait("Dere")).anchoredPosition.x;
  StepFor(1.0);
  EXPECT_GT(RectOf(Portrait("Dere")).anchoredPosition.x, dereHome) << "sliding in from the right";
  EXPECT_EQ(Portrait("Dere").color.a, 1.0f) << "the first speaker is lit from the start of the slide";
  EXPECT_EQ(Portrait("Boss").color.a, 0.25f);
  // StepUntil returns the seconds it stepped, here counted from the one second already played;
  // SinceStart gives the total.
  const double typingAfter = StepUntil([&] { return TypingStarted(0); });
  EXPECT_NEAR(SinceStart(), 3.0, FrameSeconds + 1e-6) << typingAfter;
  EXPECT_TRUE(log.Contains("Reveal text:  Hi"));
  EXPECT_FALSE(arrow->IsShown());
  const double typed = StepUntil([&] { return revealed.count > 0; });
  EXPECT_NEAR(typed, 0.12, FrameSeconds + 1e-6);
  EXPECT_TRUE(arrow->IsShown());
  EXPECT_EQ(Bubble(0).Bubble()->sizeDelta.y, 141.0f);
}

TEST_F(ConversationRunnerTest, ALineWithALineBreakMakesATwoLineBubbleAndLiftsTheOlderOnesByBothLines) {
  LoadConversation({{Actor::Boss, "Hi"}, {Actor::Dere, "Two\nlines"}});
  Counter revealed(Zolta::TextRevealer::OnRevealComplete);
  Begin();
  StepUntil([&] { return revealed.count == 1; });
  // Taken before the tap, since the second bubble's arrival lifts this one.
  const float firstY = Bubble(0).Bubble()->anchoredPosition.y;
  Tap();
  EXPECT_FALSE(arrow->IsShown()) << "the next line hides the arrow";
  // No time has passed since the first tap, so the second bubble is still appearing and the index
  // has to stay at 1.
  Tap();
  EXPECT_TRUE(log.Contains("Click not accepted!")) << "taps while the bubble appears are refused";
  EXPECT_EQ(runner->Index(), 1);
  const double gap = StepUntil([&] { return TypingStarted(1); });
  EXPECT_NEAR(gap, 1.0, FrameSeconds + 1e-6);
  // The lift is the new bubble's height, 2 * 141 = 282, plus 59. A one-line bubble is 141 high, as
  // the test above checks.
  EXPECT_EQ(Bubble(0).Bubble()->anchoredPosition.y, firstY + 341);
  EXPECT_EQ(Bubble(1).Bubble()->sizeDelta.y, 282.0f);
  EXPECT_EQ(Bubble(1).Bubble()->anchoredPosition.y, 282.0f);
  EXPECT_EQ(Bubble(1).Bubble()->transform().LocalScale().x, 1.0f);
  // The tail moves on with the talk: the older bubble loses its own while the newest shows one.
  EXPECT_EQ(Bubble(0).Tail()->GetComponent<Engine::CanvasGroup>()->alpha, 0.0f);
  EXPECT_EQ(Bubble(1).Tail()->GetComponent<Engine::CanvasGroup>()->alpha, 1.0f);
  EXPECT_EQ(Portrait("Dere").color.a, 1.0f);
  EXPECT_EQ(Portrait("Boss").color.a, 0.25f);
}

TEST_F(ConversationRunnerTest, ATapWhileTypingShowsTheWholeLineOnceAndTheNextTapEndsTheConversation) {
  LoadConversation({{Actor::Boss, "A rather long line to type"}});
  Counter revealed(Zolta::TextRevealer::OnRevealComplete);
  Counter finished(ConversationRunner::OnFinishConversation);
  Begin();
  StepUntil([&] { return TypingStarted(0); });
  // At 0.04 s a character, 0.1 s shows two of the 26, so the tap surely lands in the middle of the
  // typing.
  StepFor(0.1);
  ASSERT_TRUE(Typing());
  Tap();
  EXPECT_FALSE(Typing());
  // -1 lifts the limit on visible characters, so the label shows the whole line.
  EXPECT_EQ(Bubble(0).Text()->GetComponent<Engine::Text>()->maxVisibleCharacters, -1);
  EXPECT_EQ(revealed.count, 1);
  EXPECT_TRUE(arrow->IsShown());
  // Left alone, the reveal would have completed after 27 delays, about 1.08 s; two seconds would
  // therefore expose a second completion.
  StepFor(2);
  EXPECT_EQ(revealed.count, 1) << "the stopped reveal never completes again";
  Tap();
  EXPECT_FALSE(arrow->IsShown());
  EXPECT_EQ(finished.count, 1);
  EXPECT_EQ(State(), GameState::PreGame);
}

// Each line break of a line makes the bubble one line taller; a line the label wraps would
// spill out of it.
TEST_F(ConversationRunnerTest, TheIntroConversationLetsBothSpeakTheirLinesWithinTheirBubbles) {
  // No LoadConversation here: the panel keeps the lines it comes with, so this test checks the
  // content as well as the code.
  LoadPanel();
  Counter revealed(Zolta::TextRevealer::OnRevealComplete);
  Begin();
  std::set<Actor> speakers;
  int lines = 0;
  // The cap of 20 lines ends the loop even if the conversation never reaches PreGame.
  while (State() != GameState::PreGame && lines < 20) {
    ASSERT_LT(StepUntil([&] { return TypingStarted(lines); }), 10) << "line " << lines;
    if (State() == GameState::PreGame) break;
    // The label must be laid out and its mesh rebuilt before its lines are counted, or the count
    // could belong to an earlier text or size.
    ui.Layout();
    Engine::Text& label = *Revealer().GetComponent<Engine::Text>();
    label.ForceMeshUpdate();
    const std::string& text = Revealer().FullText();
    // A text with one line break must give exactly two lines; a third would mean the label
    // wrapped.
    EXPECT_EQ(label.Layout().LineCount(), 1 + std::count(text.begin(), text.end(), '\n')) << text;
    EXPECT_LE(label.Layout().LineCount() * 141.0f, Bubble(static_cast<size_t>(lines)).Bubble()->sizeDelta.y) << text;
    // The speaker is read off the portraits: the one at full alpha is talking, the other is dimmed
    // to 0.25.
    speakers.insert(Portrait("Boss").color.a == 1.0f ? Actor::Boss : Actor::Dere);
    // Waits for the typing to end, since a tap during it would only complete the line and leave
    // the loop one line ahead of the runner.
    StepUntil([&] { return !Typing(); });
    ++lines;
    Tap();
  }
  EXPECT_GE(lines, 6);
  EXPECT_LE(lines, 10);
  EXPECT_EQ(speakers.size(), 2u);
  EXPECT_EQ(State(), GameState::PreGame);
}

TEST_F(ConversationRunnerTest, TapsWhileTheOpeningRunsOrABubbleAppearsAreRefused) {
  LoadConversation({{Actor::Boss, "Hi"}});
  Begin();
  // All three moments lie before 3.0 s, when the first line starts to type. They count from the
  // start, so the loop steps only the difference: 0.5, then 1.5, then 0.8 s.
  for (double at : {0.5, 2.0, 2.8}) {
    StepFor(at - SinceStart());
    log.Clear();
    Tap();
    EXPECT_EQ(log.Count("Click not accepted!"), 1u) << at;
    EXPECT_EQ(runner->Index(), 0) << at;
    EXPECT_FALSE(runner->AcceptsClick()) << at;
  }
  EXPECT_EQ(runner->SpeechBubbles().size(), 1u);
}

TEST_F(ConversationRunnerTest, EndedFromOutsideTheConversationTakesNoMoreTaps) {
  // The second line is there to be missed: a tap still accepted after the end would raise the
  // index to 1 and add a second bubble.
  LoadConversation({{Actor::Boss, "Hi"}, {Actor::Dere, "Yo"}});
  Counter revealed(Zolta::TextRevealer::OnRevealComplete);
  Begin();
  StepUntil([&] { return revealed.count == 1; });
  runner->EndConversation();
  EXPECT_EQ(State(), GameState::PreGame);
  Tap();
  StepFor(2);
  EXPECT_EQ(runner->Index(), 0);
  EXPECT_EQ(runner->SpeechBubbles().size(), 1u);
}

}  // namespace
