/*
 * Checks the action table of GameInputActions in two ways: its maps, actions and binding paths are
 * compared with a table written out here, and injected keys and mouse buttons are followed through
 * the enabled actions to start counters. The keyboard tests look at the counters of all actions
 * together, so a key that also starts a second action is noticed.
 */
#include "vehicles/GameInputActions.h"

#include <gtest/gtest.h>

#include <map>

#include "engine/input/InputFixture.h"

namespace {

using Engine::Key;

// One action with the full set of paths it must be bound to. The order of the paths plays no part
// in the comparison.
struct Row {
  const char* map;
  const char* action;
  std::vector<const char*> paths;
};

const Row ExpectedBindings[] = {
    {"Player", "Move Left", {"<Keyboard>/leftArrow", "<Keyboard>/j", "<Keyboard>/a"}},
    {"Player", "Move Down", {"<Keyboard>/downArrow", "<Keyboard>/k", "<Keyboard>/s"}},
    {"Player", "Move Up", {"<Keyboard>/upArrow", "<Keyboard>/i", "<Keyboard>/w"}},
    {"Player", "Move Right", {"<Keyboard>/rightArrow", "<Keyboard>/l", "<Keyboard>/d"}},
    {"UI", "Click", {"<Mouse>/leftButton", "<Pen>/tip", "<Touchscreen>/primaryTouch/tap", "<XRController>/trigger"}},
    {"UI", "Cancel", {"<Keyboard>/escape"}},
    {"UI", "Pause", {"<Keyboard>/p"}},
};

TEST(GameInputActions, HoldsExactlyTheTwoMapsWithTheirBindings) {
  Zolta::GameInputActions actions;
  ASSERT_EQ(actions.Maps().size(), 2u);
  EXPECT_EQ(actions.Maps()[0]->Name(), "Player");
  EXPECT_EQ(actions.Maps()[1]->Name(), "UI");
  // The total catches an action that the table lacks, while the loop below catches a row that the
  // maps lack.
  size_t actionCount = 0;
  for (const auto& map : actions.Maps()) actionCount += map->Actions().size();
  EXPECT_EQ(actionCount, std::size(ExpectedBindings));

  for (const Row& row : ExpectedBindings) {
    SCOPED_TRACE(std::string(row.map) + "/" + row.action);
    Engine::InputAction* action = actions.FindAction(row.map, row.action);
    ASSERT_NE(action, nullptr);
    // Size and lookups work together: with three expected paths, a fourth binding fails here
    // although each lookup succeeds.
    EXPECT_EQ(action->Bindings().size(), row.paths.size());
    for (const char* path : row.paths) EXPECT_TRUE(action->HasBinding(path)) << path;
  }
}

TEST(GameInputActions, NamedAccessorsReachTheTableActions) {
  Zolta::GameInputActions actions;
  EXPECT_EQ(&actions.MoveLeft(), actions.FindAction("Player", "Move Left"));
  EXPECT_EQ(&actions.MoveDown(), actions.FindAction("Player", "Move Down"));
  EXPECT_EQ(&actions.MoveUp(), actions.FindAction("Player", "Move Up"));
  EXPECT_EQ(&actions.MoveRight(), actions.FindAction("Player", "Move Right"));
  EXPECT_EQ(&actions.Click(), actions.FindAction("UI", "Click"));
  EXPECT_EQ(&actions.Cancel(), actions.FindAction("UI", "Cancel"));
  EXPECT_EQ(&actions.Pause(), actions.FindAction("UI", "Pause"));
  EXPECT_EQ(&actions.Player(), actions.FindMap("Player"));
  EXPECT_EQ(&actions.UI(), actions.FindMap("UI"));
}

class GameActionKeys : public Test::InputFixture {
 protected:
  GameActionKeys() {
    // Counters are keyed by the action name alone, which works because no name occurs in both
    // maps. Two equal names would share one counter.
    for (const auto& map : actions.Maps())
      for (const auto& action : map->Actions()) counters[action->Name()].Listen(*action);
    actions.Enable();
  }
  // Copies the counts into plain integers, so a test can keep a snapshot, change it and compare it
  // with a later one.
  std::map<std::string, int> Counts() const {
    std::map<std::string, int> counts;
    for (const auto& [name, counter] : counters) counts[name] = counter.count;
    return counts;
  }

  Zolta::GameInputActions actions;
  // A std::map keeps its elements at fixed addresses while it grows, so a counter stays where it
  // was when Listen was called on it.
  std::map<std::string, ::Test::StartCounter> counters;
};

TEST_F(GameActionKeys, EachKeyStartsItsOwnActionOnceWhileHeld) {
  const std::pair<Key, const char*> cases[] = {
      {Key::LeftArrow, "Move Left"}, {Key::J, "Move Left"},      {Key::A, "Move Left"},
      {Key::DownArrow, "Move Down"}, {Key::K, "Move Down"},      {Key::S, "Move Down"},
      {Key::UpArrow, "Move Up"},     {Key::I, "Move Up"},        {Key::W, "Move Up"},
      {Key::RightArrow, "Move Right"}, {Key::L, "Move Right"},   {Key::D, "Move Right"},
      {Key::Escape, "Cancel"},       {Key::P, "Pause"},
  };
  for (const auto& [key, actionName] : cases) {
    SCOPED_TRACE(Engine::EnumName(key));
    // The counters run on from case to case, so the expectation is the present snapshot plus one.
    // When K is pressed, Move Down already stands at 1 from the down arrow and must become 2.
    std::map<std::string, int> expected = Counts();
    ++expected[actionName];
    PressKey(key);
    Step(5);  // held
    EXPECT_EQ(Counts(), expected);
    ReleaseKey(key);
    EXPECT_EQ(Counts(), expected);
  }
}

TEST_F(GameActionKeys, UnboundKeysStartNothing) {
  for (Key key : {Key::Space, Key::Enter, Key::Q, Key::Digit1}) PressKey(key);
  for (const auto& [name, count] : Counts()) EXPECT_EQ(count, 0) << name;
}

TEST_F(GameActionKeys, LeftMouseButtonClicks) {
  input.InjectMouseButton(Engine::MouseButton::LeftButton, true);
  Step(3);
  // The right button goes down while the left one is still held, so Click must stay at a single
  // start.
  input.InjectMouseButton(Engine::MouseButton::RightButton, true);
  Step();
  EXPECT_EQ(counters["Click"].count, 1);
  EXPECT_TRUE(input.GetMouse().IsPressed(Engine::MouseButton::LeftButton));
}

}  // namespace
