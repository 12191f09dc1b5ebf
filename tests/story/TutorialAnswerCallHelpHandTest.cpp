/*
 * Steps a scene with one hand object until it appears, and checks the delay and that it lets input
 * through.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "support/EngineFixture.h"

namespace {

using HelpHandTest = Test::EngineFixture;

TEST_F(HelpHandTest, TheHandAppearsFiveSecondsAfterItsFirstFrameAndNeverTakesInput) {
  LoadScene(R"({"scene": "Call", "objects": [{"name": "Hand", "components": [
    {"type": "Engine.CanvasGroup", "alpha": 1, "interactable": true, "blocksRaycasts": true},
    {"type": "Zolta.TutorialAnswerCallHelpHand"}]}]})");
  Engine::CanvasGroup& hand = *FindComponent<Engine::CanvasGroup>("/Hand");
  // The delay counts from the hand's first frame, so this step runs before the time is noted. The
  // wait below gives up after ten seconds.
  Step();
  const double firstFrame = Engine::Time::SinceStart();
  EXPECT_EQ(hand.alpha, 0);
  while (hand.alpha == 0 && Engine::Time::SinceStart() < firstFrame + 10) Step();
  EXPECT_NEAR(Engine::Time::SinceStart() - firstFrame, 5.0, 1e-4) << "shown in the frame that reaches five seconds";
  EXPECT_EQ(hand.alpha, 1);
  EXPECT_FALSE(hand.interactable);
  EXPECT_FALSE(hand.blocksRaycasts);
}

}  // namespace
