/*
 * Checks which button lies under a point and which presses count as clicks, for mouse and touch.
 * The fixture loads overlapping buttons and attaches a counter to Back and Front; tests then query
 * the UI directly or inject input and step frames, since injected events take effect when a frame
 * runs. A click needs press and release over the same button. Glass and Lock start inactive and
 * are switched on by the tests that need them.
 */
#include <gtest/gtest.h>

#include "engine/input/SdlInputBackend.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiFixture.h"

namespace {

using Engine::Button;
using Engine::Vector2;

// Subscribes by address, so the counter must stay in place while the button can still call it.
struct ClickCounter {
  int count = 0;
  void Count() { ++count; }
  void Listen(Button& button) { button.OnClick().Subscribe<&ClickCounter::Count>(this); }
};

// Two overlapping buttons (the later sibling on top), and over them, in turn, a group that
// lets the pointer through and a group that blocks it without being interactable.
constexpr const char* Scene = R"({"scene": "Hits", "objects": [
  {"name": "Canvas", "components": [{"type": "Engine.Canvas"}], "children": [
    {"name": "Back", "rect": {"anchoredPosition": [0, 0], "sizeDelta": [400, 400]},
     "components": [{"type": "Engine.Image"}, {"type": "Engine.Button"}]},
    {"name": "Front", "rect": {"anchoredPosition": [100, 0], "sizeDelta": [400, 400]},
     "components": [{"type": "Engine.Image"}, {"type": "Engine.Button"}],
     "children": [{"name": "Label", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                   "components": [{"type": "Engine.Text", "text": "Go"}]}]},
    {"name": "Glass", "active": false, "rect": {"sizeDelta": [1000, 1000]},
     "components": [{"type": "Engine.CanvasGroup", "blocksRaycasts": false}],
     "children": [{"name": "Pane", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                   "components": [{"type": "Engine.Image"}, {"type": "Engine.Button"}]}]},
    {"name": "Lock", "active": false, "rect": {"sizeDelta": [1000, 1000]},
     "components": [{"type": "Engine.CanvasGroup", "interactable": false}],
     "children": [{"name": "Pane", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                   "components": [{"type": "Engine.Image"}, {"type": "Engine.Button"}]}]}]}]})";

class HitTestTest : public Test::UiFixture {
 protected:
  HitTestTest() {
    LoadScene(Scene);
    back.Listen(*FindComponent<Button>("/Canvas/Back"));
    front.Listen(*FindComponent<Button>("/Canvas/Front"));
  }
  Button* ButtonAt(Vector2 point) { return ui.ButtonAt(point); }
  Button* ButtonOf(const std::string& path) { return FindComponent<Button>(path); }

  // Press and release fall in separate frames, with the pointer moved first so that the press is
  // aimed at the point.
  void Click(Vector2 point) {
    input.InjectMouseMove(point);
    input.InjectMouseButton(Engine::MouseButton::LeftButton, true);
    Step();
    input.InjectMouseButton(Engine::MouseButton::LeftButton, false);
    Step();
  }
  // The id ties the end of a touch to its beginning, so both events must carry the same one.
  void Tap(Vector2 point, int64_t id = 7) {
    input.InjectTouch(id, Engine::TouchPhase::Began, point);
    Step();
    input.InjectTouch(id, Engine::TouchPhase::Ended, point);
    Step(2);
  }

  ClickCounter back, front;
  // The canvas centre is at (540, 960). Back spans x from 340 to 740 and Front from 440 to 840, so
  // 590 lies in both and 390 in Back alone.
  const Vector2 overlap{540 + 50, 960};
  const Vector2 backOnly{540 - 150, 960};
};

TEST_F(HitTestTest, TheLaterSiblingIsHitFirstAndAChildGraphicCountsForItsButton) {
  // The topmost graphic here is Front's label, which fills it but has no button of its own, so the
  // hit goes to the button of its parent.
  EXPECT_EQ(ButtonAt(overlap), ButtonOf("/Canvas/Front"));
  EXPECT_EQ(ButtonAt(backOnly), ButtonOf("/Canvas/Back"));
  EXPECT_EQ(ButtonAt({10, 10}), nullptr);
  // Sibling order decides what is on top, so moving Back to the end reverses the answer for the
  // same point.
  Find("/Canvas/Back")->transform().SetAsLastSibling();
  EXPECT_EQ(ButtonAt(overlap), ButtonOf("/Canvas/Back"));
}

TEST_F(HitTestTest, AGroupThatDoesNotBlockLetsThePointerThrough) {
  Find("/Canvas/Glass")->SetActive(true);
  EXPECT_EQ(ButtonAt(overlap), ButtonOf("/Canvas/Front"));
  // x = 50 is just inside Glass, whose left edge is at 40, and outside both buttons. Finding no
  // graphic shows that the pane itself is skipped, not just its button.
  EXPECT_EQ(ui.GraphicAt({10 + 540 - 500, 960}), nullptr);
}

TEST_F(HitTestTest, AGroupThatIsNotInteractableBlocksWithoutClicking) {
  Find("/Canvas/Lock")->SetActive(true);
  EXPECT_EQ(ButtonAt(overlap), nullptr);
  // The pane still catches the pointer, which is why neither button below receives the click.
  EXPECT_NE(ui.GraphicAt(overlap), nullptr);
  Click(overlap);
  EXPECT_EQ(front.count + back.count, 0);
}

TEST_F(HitTestTest, AMousePressReleasedOverTheSameButtonClicksIt) {
  Click(overlap);
  EXPECT_EQ(front.count, 1);
  EXPECT_EQ(back.count, 0);
}

TEST_F(HitTestTest, APressReleasedOverAnotherButtonClicksNeither) {
  input.InjectMouseMove(overlap);
  input.InjectMouseButton(Engine::MouseButton::LeftButton, true);
  Step();
  // The pointer moves before the release in the same frame, so the release is aimed at Back
  // although the press was on Front.
  input.InjectMouseMove(backOnly);
  input.InjectMouseButton(Engine::MouseButton::LeftButton, false);
  Step();
  EXPECT_EQ(front.count + back.count, 0);
}

// A press and its release queued for the same frame: the frame sees both, in order.
TEST_F(HitTestTest, AClickOrTapInsideOneFrameClicksTheButtonUnderIt) {
  input.InjectMouseMove(overlap);
  input.InjectMouseButton(Engine::MouseButton::LeftButton, true);
  input.InjectMouseButton(Engine::MouseButton::LeftButton, false);
  Step();
  EXPECT_EQ(front.count, 1);
  input.InjectTouch(9, Engine::TouchPhase::Began, backOnly);
  input.InjectTouch(9, Engine::TouchPhase::Ended, backOnly);
  Step(2);
  EXPECT_EQ(back.count, 1);
}

TEST_F(HitTestTest, AOneFrameClickIsAimedWhereThePointerWasAtThePressAndTheRelease) {
  // The pointer ends the frame over Back, yet the click belongs to Front. Aiming both events at
  // the final position would count it for Back.
  input.InjectMouseMove(overlap);
  input.InjectMouseButton(Engine::MouseButton::LeftButton, true);
  input.InjectMouseButton(Engine::MouseButton::LeftButton, false);
  input.InjectMouseMove(backOnly);
  Step();
  // The reverse case: pressed on Back and released where Front is on top, so neither is clicked
  // and the totals stay at 1 and 0.
  input.InjectMouseMove(backOnly);
  input.InjectMouseButton(Engine::MouseButton::LeftButton, true);
  input.InjectMouseMove(overlap);
  input.InjectMouseButton(Engine::MouseButton::LeftButton, false);
  Step();
  EXPECT_EQ(front.count, 1);
  EXPECT_EQ(back.count, 0);
}

// The SDL backend turns a mouse drag into a touch as well (for swipes); the button hears
// the mouse alone.
TEST_F(HitTestTest, AMouseDragWithinAButtonClicksItOnceThoughItIsAlsoATouch) {
  // The drag ends at x = 670, still within Front, so the mouse release is a valid click.
  const Vector2 end = overlap + Vector2(80, 0);
  input.InjectMouseMove(overlap);
  input.InjectMouseButton(Engine::MouseButton::LeftButton, true);
  Step();
  // The touch that accompanies the drag is injected by hand under the id reserved for the mouse,
  // which lets the UI tell it from a finger.
  input.InjectTouch(Engine::SdlInputBackend::MouseTouchId, Engine::TouchPhase::Began, overlap);
  input.InjectTouch(Engine::SdlInputBackend::MouseTouchId, Engine::TouchPhase::Moved, end);
  input.InjectMouseMove(end);
  Step();
  input.InjectTouch(Engine::SdlInputBackend::MouseTouchId, Engine::TouchPhase::Ended, end);
  input.InjectMouseButton(Engine::MouseButton::LeftButton, false);
  // The extra frames give a second click, made from the touch, time to show up in the count.
  Step(3);
  EXPECT_EQ(front.count, 1);
}

TEST_F(HitTestTest, ATouchTapClicksTheButtonUnderIt) {
  Tap(backOnly);
  // A different id makes this a separate finger from the default 7 of the first tap.
  Tap(overlap, 8);
  EXPECT_EQ(back.count, 1);
  EXPECT_EQ(front.count, 1);
}

TEST_F(HitTestTest, AButtonThatIsNotInteractableTakesNoClickAndHidesTheOneBelow) {
  ButtonOf("/Canvas/Front")->interactable = false;
  Click(overlap);
  // Back also lies under this point, so a zero total shows that the disabled button does not pass
  // the click down.
  EXPECT_EQ(front.count + back.count, 0);
}

TEST_F(HitTestTest, WithDrawingOffClicksStillLandAndNoQuadsAreBuilt) {
  ui.SetDrawing(false);
  Click(backOnly);
  Click(overlap);
  EXPECT_EQ(back.count, 1);
  EXPECT_EQ(front.count, 1);
  // Hit testing therefore works without the draw list, which stays empty while drawing is off.
  EXPECT_TRUE(ui.DrawList().Quads().empty());
  ui.SetDrawing(true);
  // One frame after drawing is switched on again the quads are rebuilt.
  Step();
  EXPECT_FALSE(ui.DrawList().Quads().empty());
}

}  // namespace
