#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiFixture.h"

namespace {

using Engine::Button;
using Engine::Key;
using Engine::Vector2;

// A menu of three buttons (Play the default), a button that is not interactable, and a pause
// screen whose own default (Resume) waits behind a closed canvas group, as a screen that is
// hidden or fading in does.
constexpr const char* Scene = R"({"scene": "Keys", "objects": [
  {"name": "Canvas", "components": [{"type": "Engine.Canvas"}], "children": [
    {"name": "Menu", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
     "components": [{"type": "Engine.CanvasGroup"}], "children": [
      {"name": "Play", "rect": {"anchoredPosition": [0, 300], "sizeDelta": [400, 200]},
       "components": [{"type": "Engine.Image"}, {"type": "Engine.Button", "isDefault": true}]},
      {"name": "Scores", "rect": {"anchoredPosition": [0, 0], "sizeDelta": [400, 200]},
       "components": [{"type": "Engine.Image"}, {"type": "Engine.Button"}]},
      {"name": "Quit", "rect": {"anchoredPosition": [0, -300], "sizeDelta": [400, 200]},
       "components": [{"type": "Engine.Image"}, {"type": "Engine.Button"}]},
      {"name": "Off", "rect": {"anchoredPosition": [0, -600], "sizeDelta": [400, 200]},
       "components": [{"type": "Engine.Image"}, {"type": "Engine.Button", "interactable": false}]}]},
    {"name": "Pause", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
     "components": [{"type": "Engine.CanvasGroup", "alpha": 0, "interactable": false, "blocksRaycasts": false}],
     "children": [
      {"name": "Resume", "rect": {"anchoredPosition": [0, 700], "sizeDelta": [400, 200]},
       "components": [{"type": "Engine.Image"}, {"type": "Engine.Button", "isDefault": true}]}]}]}]})";

class Clicks {
 public:
  void Listen(Button& button, std::string name) {
    listeners.push_back({this, std::move(name)});
    button.OnClick().Subscribe<&Listener::Heard>(&listeners.back());
  }
  std::vector<std::string> heard;

 private:
  struct Listener {
    Clicks* clicks;
    std::string name;
    void Heard() { clicks->heard.push_back(name); }
  };
  std::deque<Listener> listeners;  // stable addresses for the subscriptions
};

// What Show does to a screen: a fade in of its group, input only once the fade is over.
struct FadeIn {
  Engine::CanvasGroup* group;
  void Open() { group->interactable = group->blocksRaycasts = true; }
  void Start(float seconds) {
    Engine::Tweens::Fade(*group, 1, seconds).OnComplete(Engine::Delegate<>::Member<&FadeIn::Open>(this));
  }
};

class KeyboardFocusTest : public Test::UiFixture {
 protected:
  static constexpr const char* Names[] = {"Play", "Scores", "Quit", "Off"};

  KeyboardFocusTest() {
    LoadScene(Scene);
    for (const char* name : Names) clicks.Listen(*Menu(name), name);
    clicks.Listen(*ButtonOf("/Canvas/Pause/Resume"), "Resume");
  }
  Button* ButtonOf(const std::string& path) { return FindComponent<Button>(path); }
  Button* Menu(const std::string& name) { return ButtonOf("/Canvas/Menu/" + name); }
  // The key goes down and up within one frame.
  void Press(Key key) {
    input.InjectKey(key, true);
    input.InjectKey(key, false);
    Step();
  }
  void TapAt(Vector2 point) {
    input.InjectMouseMove(point);
    input.InjectMouseButton(Engine::MouseButton::LeftButton, true);
    input.InjectMouseButton(Engine::MouseButton::LeftButton, false);
    Step();
  }
  void HideMenu() {
    auto* group = FindComponent<Engine::CanvasGroup>("/Canvas/Menu");
    group->alpha = 0;
    group->interactable = group->blocksRaycasts = false;
  }

  Clicks clicks;
};

TEST_F(KeyboardFocusTest, EnterOrSpacePressesTheDefaultButtonEvenWithinOneFrame) {
  EXPECT_EQ(ui.FocusedButton(), Menu("Play"));
  Press(Key::Enter);
  Press(Key::Space);
  EXPECT_EQ(clicks.heard, (std::vector<std::string>{"Play", "Play"}));
}

TEST_F(KeyboardFocusTest, WhileTypingSpaceIsACharacterAndOnlyEnterPresses) {
  input.BeginTextInput();
  Press(Key::Space);
  EXPECT_EQ(clicks.heard, std::vector<std::string>{});
  Press(Key::Enter);
  EXPECT_EQ(clicks.heard, std::vector<std::string>{"Play"});
  input.EndTextInput();
  Press(Key::Space);
  EXPECT_EQ(clicks.heard, (std::vector<std::string>{"Play", "Play"}));
}

struct Move {
  Key key;
  const char* focused;
};

// The first key shows the focus where it is; then Tab, Down and Right go forwards, Up and
// Left backwards, in drawing order, wrapping around and passing over the button that is not
// interactable and the pause screen that is not open.
TEST_F(KeyboardFocusTest, TabAndArrowsWalkTheButtonsThatCanTakeInput) {
  const Move moves[] = {{Key::Tab, "Play"},       {Key::Tab, "Scores"}, {Key::DownArrow, "Quit"},
                        {Key::RightArrow, "Play"}, {Key::UpArrow, "Quit"}, {Key::LeftArrow, "Scores"}};
  for (const Move& move : moves) {
    Press(move.key);
    EXPECT_EQ(ui.FocusedButton(), Menu(move.focused)) << "after key " << static_cast<int>(move.key);
  }
  Press(Key::Enter);
  EXPECT_EQ(clicks.heard, (std::vector<std::string>{"Scores"}));
}

TEST_F(KeyboardFocusTest, WithoutADefaultArrowsLeaveTheFocusAloneAndTabStartsIt) {
  Menu("Play")->isDefault = false;
  Press(Key::RightArrow);
  Press(Key::Enter);
  EXPECT_EQ(ui.FocusedButton(), nullptr);
  EXPECT_TRUE(clicks.heard.empty());
  Press(Key::Tab);
  EXPECT_EQ(ui.FocusedButton(), Menu("Play"));
}

// A screen fading in is drawn but closed to input until its fade is over: no tap, no key
// and no focus reach its button, and the menu hidden below it takes none either.
TEST_F(KeyboardFocusTest, AScreenFadingInRefusesTapsAndKeysUntilItsFadeIsOver) {
  HideMenu();
  FadeIn pause{FindComponent<Engine::CanvasGroup>("/Canvas/Pause")};
  pause.Start(0.3f);
  const Vector2 resume = Centre("/Canvas/Pause/Resume");
  Advance(0.2);
  ASSERT_GT(pause.group->alpha, 0.5f);
  TapAt(resume);
  TapAt(Centre("/Canvas/Menu/Play"));
  Press(Key::Tab);
  Press(Key::Enter);
  EXPECT_TRUE(clicks.heard.empty());
  EXPECT_EQ(ui.FocusedButton(), nullptr);
  Advance(0.1);
  Press(Key::Enter);
  TapAt(resume);
  EXPECT_EQ(clicks.heard, (std::vector<std::string>{"Resume", "Resume"}));
}

// The pause screen open over the menu covers Play: what the pointer cannot reach the keys
// cannot either, so the topmost default is the pause screen's.
TEST_F(KeyboardFocusTest, ACoveredButtonTakesNoFocusAndTheTopmostDefaultWins) {
  auto* pause = FindComponent<Engine::CanvasGroup>("/Canvas/Pause");
  pause->alpha = 1;
  pause->interactable = pause->blocksRaycasts = true;
  EXPECT_EQ(ui.FocusedButton(), ButtonOf("/Canvas/Pause/Resume"));
  FindComponent<Engine::RectTransform>("/Canvas/Pause/Resume")->anchoredPosition = {0, 300};
  Press(Key::Tab);
  Press(Key::Tab);
  EXPECT_EQ(ui.FocusedButton(), Menu("Scores"));
  Press(Key::UpArrow);
  EXPECT_EQ(ui.FocusedButton(), ButtonOf("/Canvas/Pause/Resume"));
}

TEST_F(KeyboardFocusTest, AFocusedButtonThatStopsTakingInputGivesTheKeysBackToTheDefault) {
  Press(Key::Tab);
  Press(Key::Tab);
  ASSERT_EQ(ui.FocusedButton(), Menu("Scores"));
  Menu("Scores")->interactable = false;
  Press(Key::Enter);
  EXPECT_EQ(clicks.heard, (std::vector<std::string>{"Play"}));
}

}  // namespace
