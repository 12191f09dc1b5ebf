/*
 * Checks what a tap by object path does: it becomes a touch at the object's place on screen, and
 * whatever takes input there is clicked, which need not be the object named. The fixture loads one
 * scene and counts the clicks of its buttons; the tests tap through a script file or ui.Tap and
 * then run frames, since a click comes only once the touch has begun and ended. The queries for
 * the default button are tested on the same scene.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiFixture.h"

namespace {

using Engine::Button;

// Side by side: a plain button; one under a picture that covers it; a hidden screen (as Hide
// leaves it: transparent, closed to input) over a button of the menu below; a screen halfway
// through its fade-in (drawn, not open to input yet); a button switched off.
constexpr const char* Scene = R"({"scene": "Taps", "objects": [
  {"name": "Canvas", "components": [{"type": "Engine.Canvas"}], "children": [
    {"name": "Open", "rect": {"anchoredPosition": [-300, 600], "sizeDelta": [300, 200]},
     "components": [{"type": "Engine.Image"}, {"type": "Engine.Button"}]},
    {"name": "Under", "rect": {"anchoredPosition": [300, 600], "sizeDelta": [300, 200]},
     "components": [{"type": "Engine.Image"}, {"type": "Engine.Button"}]},
    {"name": "Cover", "rect": {"anchoredPosition": [300, 600], "sizeDelta": [500, 400]},
     "components": [{"type": "Engine.Image"}]},
    {"name": "Below", "rect": {"anchoredPosition": [-300, 0], "sizeDelta": [300, 200]},
     "components": [{"type": "Engine.Image"}, {"type": "Engine.Button"}]},
    {"name": "Hidden", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
     "components": [{"type": "Engine.CanvasGroup", "alpha": 0, "interactable": false, "blocksRaycasts": false}],
     "children": [{"name": "Button", "rect": {"anchoredPosition": [-300, 0], "sizeDelta": [300, 200]},
                   "components": [{"type": "Engine.Image"}, {"type": "Engine.Button"}]}]},
    {"name": "Fading", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
     "components": [{"type": "Engine.CanvasGroup", "alpha": 0.5, "interactable": false, "blocksRaycasts": false}],
     "children": [{"name": "Button", "rect": {"anchoredPosition": [300, -600], "sizeDelta": [300, 200]},
                   "components": [{"type": "Engine.Image"}, {"type": "Engine.Button"}]}]},
    {"name": "Off", "active": false, "rect": {"anchoredPosition": [0, -300], "sizeDelta": [300, 200]},
     "components": [{"type": "Engine.Image"}, {"type": "Engine.Button"}]}]}]})";

constexpr const char* Buttons[] = {"/Canvas/Open", "/Canvas/Under", "/Canvas/Below", "/Canvas/Hidden/Button",
                                   "/Canvas/Fading/Button", "/Canvas/Off"};

class ScreenTapTest : public Test::UiFixture {
 protected:
  // Each button is handed the address of its own map entry. Entries of a std::map stay where they
  // are when others are added, so the addresses hold as long as nothing is erased.
  ScreenTapTest() {
    LoadScene(Scene);
    for (const char* path : Buttons)
      FindComponent<Button>(path)->OnClick().Subscribe(
          Engine::Delegate<>::Bound(&clicks[path], [](void* count) { ++*static_cast<int*>(count); }));
  }
  void RunScript(const std::string& json, double seconds) {
    std::filesystem::path script = content.Path() / "taps.json";
    std::ofstream(script) << json;
    input.Script().Load(script);
    Advance(seconds);
  }
  // Leaves out the buttons with no click, so that an expected map names just the clicked ones and
  // {} means none.
  std::map<std::string, int> Clicked() const {
    std::map<std::string, int> clicked;
    for (const auto& [path, count] : clicks)
      if (count) clicked[path] = count;
    return clicked;
  }

  std::map<std::string, int> clicks;
};

struct TapCase {
  const char* tapped;
  std::map<std::string, int> clicked;  // what a finger at the tapped button's place clicks
};

TEST_F(ScreenTapTest, AScriptedTapPressesWhateverAFingerAtTheButtonsPlaceWould) {
  // Cover spans x 50 to 550 and y 400 to 800 around (300, 600), so it hides all of Under. Hidden's
  // button lies exactly over Below, which gets the tap because Hidden blocks no raycasts. No other
  // button lies under the fading one.
  const TapCase cases[] = {
      {"/Canvas/Open", {{"/Canvas/Open", 1}}},
      {"/Canvas/Under", {}},
      {"/Canvas/Hidden/Button", {{"/Canvas/Below", 1}}},
      {"/Canvas/Fading/Button", {}},
  };
  for (const TapCase& c : cases) {
    // Set to 0, not cleared: the subscriptions still point at these entries.
    for (auto& [path, count] : clicks) count = 0;
    RunScript(std::string(R"([{"at": 0, "tap": ")") + c.tapped + R"("}])", 0.1);
    EXPECT_EQ(Clicked(), c.clicked) << c.tapped;
  }
}

// The touch begins in the frame after the tap and ends in the next, as a quick finger's.
TEST_F(ScreenTapTest, TheButtonIsClickedOnceWhenTheTouchEndsOverIt) {
  const std::string open = "/Canvas/Open";
  EXPECT_TRUE(ui.Tap(open));
  Step();
  ASSERT_EQ(input.GetTouchscreen().Count(), 1u);
  EXPECT_EQ(input.GetTouchscreen().Get(0).phase, Engine::TouchPhase::Began);
  EXPECT_EQ(input.GetTouchscreen().Get(0).position, Centre(open));
  EXPECT_EQ(clicks[open], 0);
  Step();
  EXPECT_EQ(clicks[open], 1);
  Step(5);
  EXPECT_EQ(Clicked(), (std::map<std::string, int>{{open, 1}}));
}

// What takes a tap is settled when the touch lands, a frame after Tap, so Tap returns true and
// only logs a note while the button is still closed.
TEST_F(ScreenTapTest, AButtonThatOpensBeforeTheTouchLandsTakesIt) {
  EXPECT_TRUE(ui.Tap("/Canvas/Fading/Button"));
  EXPECT_TRUE(log.Contains(Engine::LogLevel::Info, "\"/Canvas/Fading/Button\" cannot take a tap now"));
  Find("/Canvas/Fading")->GetComponent<Engine::CanvasGroup>()->interactable = true;
  Find("/Canvas/Fading")->GetComponent<Engine::CanvasGroup>()->blocksRaycasts = true;
  Step(3);
  EXPECT_EQ(clicks["/Canvas/Fading/Button"], 1);
}

TEST_F(ScreenTapTest, ATapWaitsForItsStateAndNamesWhatItCannotFind) {
  // The first entry has no time of its own: its 0.2 s run from the moment the state Menu is
  // reported, so the 0.5 s spent here do not count.
  RunScript(R"([{"on": "Menu", "delay": 0.2, "tap": "/Canvas/Open"},
                {"at": 0, "tap": "/Canvas/Nobody"}, {"at": 0, "tap": "/Canvas/Off"}])",
            0.5);
  EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "UI tap: no object \"/Canvas/Nobody\""));
  EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "UI tap: \"/Canvas/Off\" is not on screen"));
  EXPECT_TRUE(Clicked().empty());
  input.Script().NotifyState("Menu");
  // At 0.15 s the delay is still running; at 0.25 s it is over and the touch has ended too.
  Advance(0.15);
  EXPECT_EQ(clicks["/Canvas/Open"], 0);
  Advance(0.1);
  EXPECT_EQ(Clicked(), (std::map<std::string, int>{{"/Canvas/Open", 1}}));
}

TEST_F(ScreenTapTest, TheDefaultButtonQueriesSeeOnlyWhatCanBeTapped) {
  FindComponent<Button>("/Canvas/Fading/Button")->isDefault = true;
  // The fading button is on screen but closed to input, so it counts for HasDefaultButton and not
  // for DefaultButton. Under is passed over by DefaultButton as well, because Cover takes its
  // taps. Off, being inactive, does not count even for HasDefaultButton.
  EXPECT_EQ(ui.DefaultButton(), nullptr);
  EXPECT_TRUE(ui.HasDefaultButton());
  FindComponent<Button>("/Canvas/Under")->isDefault = true;
  EXPECT_EQ(ui.DefaultButton(), nullptr);
  FindComponent<Button>("/Canvas/Open")->isDefault = true;
  EXPECT_EQ(ui.DefaultButton(), FindComponent<Button>("/Canvas/Open"));
  // These marks must go first, or the ones on active buttons would keep HasDefaultButton true.
  for (const char* path : {"/Canvas/Open", "/Canvas/Under", "/Canvas/Fading/Button"})
    FindComponent<Button>(path)->isDefault = false;
  FindComponent<Button>("/Canvas/Off")->isDefault = true;
  EXPECT_FALSE(ui.HasDefaultButton());
}

}  // namespace
