/*
 * Checks how a UI screen fades in and out and when it lets input through. The tests call Show or
 * Hide, note the time, step frames to a chosen moment and read the group's alpha there, while a
 * button on the screen tells whether input gets through. A fade takes 0.3 seconds; input opens
 * when a fade-in is complete and closes as soon as Hide is called. The last test repeats the fades
 * with the time scale at zero.
 */
#include "ui/UIScreen.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "ui/UiGameFixture.h"

namespace {

using Engine::Vector2;

// A hidden screen resting off to the side, with a button on it.
class UIScreenTest : public Test::UiGameFixture {
 protected:
  // The group starts transparent and closed to input, and the position is away from the origin so
  // that the jump made by Show can be seen.
  UIScreenTest() {
    LoadCanvas(R"({"name": "Screen", "rect": {"anchoredPosition": [700, -300]},
      "components": [{"type": "Engine.CanvasGroup", "alpha": 0, "interactable": false, "blocksRaycasts": false},
                     {"type": "Engine.Image"}, {"type": "Zolta.UIScreen"}],
      "children": [{"name": "Button", "components": [{"type": "Engine.Image"}, {"type": "Engine.Button"}]}]})");
    screen = FindComponent<Zolta::UIScreen>("/Canvas/Screen");
    group = FindComponent<Engine::CanvasGroup>("/Canvas/Screen");
    button = FindComponent<Engine::Button>("/Canvas/Screen/Button");
    rect = FindComponent<Engine::RectTransform>("/Canvas/Screen");
    Step();
  }
  // The button itself is not switched off in these tests, so its answer follows the group on its
  // parent.
  bool TakesInput() const { return button->IsInteractable(); }
  // Runs frames until the time since `from` passes seconds; answers the alpha then.
  float AlphaAfter(double from, double seconds) {
    while (Now() - from < seconds - 1e-9) Step();
    // The small tolerance in the loop keeps rounding in the summed frame times from adding one
    // frame too many.
    return group->alpha;
  }

  Zolta::UIScreen* screen;
  Engine::CanvasGroup* group;
  Engine::Button* button;
  Engine::RectTransform* rect;
};

TEST_F(UIScreenTest, ShowJumpsIntoPlaceAndTakesInputOnlyOnceFadedIn) {
  screen->Show();
  EXPECT_EQ(rect->anchoredPosition, Vector2(0, 0));
  EXPECT_TRUE(screen->IsShowing());
  double shownAt = Now();
  float early = AlphaAfter(shownAt, 0.25);
  EXPECT_GT(early, 0.0f);
  EXPECT_LT(early, 1.0f);
  EXPECT_FALSE(TakesInput());
  EXPECT_FALSE(button->Click());
  EXPECT_EQ(AlphaAfter(shownAt, 0.3), 1.0f);
  EXPECT_TRUE(TakesInput());
}

TEST_F(UIScreenTest, HideRefusesInputAtOnceInstantlyOrFadingOverThreeTenths) {
  struct Case {
    bool force;
    bool instantly;
  };
  // Covers the four combinations; force makes no difference to the outcome here.
  for (Case c : {Case{false, true}, Case{true, true}, Case{false, false}, Case{true, false}}) {
    // Puts the screen in its fully shown state by hand, so a row does not depend on how the
    // previous one ended.
    group->alpha = 1;
    group->interactable = group->blocksRaycasts = true;
    screen->Hide(c.force, c.instantly);
    EXPECT_FALSE(TakesInput()) << c.force << c.instantly;
    EXPECT_FALSE(screen->IsShowing());
    double hiddenAt = Now();
    if (c.instantly) {
      EXPECT_EQ(group->alpha, 0.0f);
      continue;
    }
    EXPECT_EQ(group->alpha, 1.0f);  // the fade starts with the next frame
    EXPECT_GT(AlphaAfter(hiddenAt, 0.25), 0.0f);
    EXPECT_EQ(AlphaAfter(hiddenAt, 0.3), 0.0f) << c.force;
  }
}

TEST_F(UIScreenTest, ASecondShowRestartsTheFadeInFromWhereItWas) {
  screen->Show();
  double firstAt = Now();
  float reached = AlphaAfter(firstAt, 0.15);
  screen->Show();
  double secondAt = Now();
  // One frame after the second Show the alpha may not be below what was reached; a fade restarted
  // from zero would be.
  EXPECT_GE(AlphaAfter(secondAt, 1.0 / 60), reached);
  // 0.25 seconds after the second Show is 0.4 after the first, so the first fade would have
  // completed by now had it gone on.
  EXPECT_LT(AlphaAfter(secondAt, 0.25), 1.0f);
  EXPECT_FALSE(TakesInput());
  EXPECT_EQ(AlphaAfter(secondAt, 0.3), 1.0f);
  EXPECT_TRUE(TakesInput());
}

// A fade-in left running would open the hidden screen to input when it completed.
TEST_F(UIScreenTest, HideDuringTheFadeInStopsItSoTheScreenStaysClosed) {
  screen->Show();
  double shownAt = Now();
  AlphaAfter(shownAt, 0.1);
  screen->Hide(false, false);
  double hiddenAt = Now();
  EXPECT_EQ(AlphaAfter(hiddenAt, 0.3), 0.0f);
  // The fade-in would have ended 0.2 seconds after the Hide; waiting a full second gives a
  // leftover one time to show itself.
  AlphaAfter(hiddenAt, 1.0);
  EXPECT_EQ(group->alpha, 0.0f);
  EXPECT_FALSE(group->interactable);
  EXPECT_FALSE(group->blocksRaycasts);
  EXPECT_FALSE(TakesInput());
}

// The pause screen comes and goes while the game's time stands still; other screens wait for it.
class UIScreenTimeTest : public Test::UiGameFixture, public ::testing::WithParamInterface<bool> {};

TEST_P(UIScreenTimeTest, OnlyAScreenInUnscaledTimeFadesInAndOutWhileTimeStandsStill) {
  const bool unscaled = GetParam();
  LoadCanvas(std::string(R"({"name": "Screen", "components": [
    {"type": "Engine.CanvasGroup", "alpha": 0, "interactable": false, "blocksRaycasts": false},
    {"type": "Zolta.UIScreen", "unscaledTime": )") + (unscaled ? "true" : "false") + "}]}");
  auto* screen = FindComponent<Zolta::UIScreen>("/Canvas/Screen");
  auto* group = FindComponent<Engine::CanvasGroup>("/Canvas/Screen");
  // With the scale at zero, scaled time stops while the frames go on.
  Engine::Time::SetTimeScale(0);
  screen->Show();
  Step(30);
  EXPECT_EQ(group->alpha, unscaled ? 1.0f : 0.0f);
  EXPECT_EQ(group->interactable, unscaled);
  // Set by hand so that the scaled screen, still at 0, also has something to fade; its alpha
  // staying at 1 shows that the fade did not advance.
  group->alpha = 1;
  screen->Hide(false, false);
  Step(30);
  EXPECT_EQ(group->alpha, unscaled ? 0.0f : 1.0f);
}

// Runs the test twice, with unscaledTime false and true.
INSTANTIATE_TEST_SUITE_P(ScaledAndUnscaled, UIScreenTimeTest, ::testing::Bool());

}  // namespace
