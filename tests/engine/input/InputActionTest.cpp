/*
 * Feeds key events into an input system and counts how often the bound actions start. Rows tie
 * actions to control paths, actions are grouped in maps, and a set holds the maps; starts reach
 * subscribers while the map is enabled. The tests cover shared bindings, several events in one
 * frame, enabling and disabling at awkward moments, and a map that outlives its system. Binding
 * paths are also parsed directly to check their error messages.
 */
#include "engine/input/InputAction.h"

#include <gtest/gtest.h>

#include <optional>

#include "InputFixture.h"
#include "engine/content/ContentError.h"
#include "engine/input/InputActionSet.h"

namespace {

using Engine::BindingRow;
using Engine::Key;

// Left has two bindings so that tests can overlap two keys on one action, and Back sits in another
// map to show that maps are switched independently.
constexpr BindingRow Rows[] = {
    {"Drive", "Left", "<Keyboard>/a"},
    {"Drive", "Left", "<Keyboard>/leftArrow"},
    {"Drive", "Right", "<Keyboard>/d"},
    {"Menu", "Back", "<Keyboard>/escape"},
};

// Each test starts with the whole set enabled and one counter listening to each of the three
// actions.
class InputActions : public Test::InputFixture {
 protected:
  InputActions() {
    left.Listen(Action("Drive", "Left"));
    right.Listen(Action("Drive", "Right"));
    back.Listen(Action("Menu", "Back"));
    set.Enable();
  }
  // The lookup result is dereferenced unchecked, so pass only names that appear in Rows.
  Engine::InputAction& Action(const char* map, const char* name) { return *set.FindAction(map, name); }
  Engine::InputActionMap& Drive() { return *set.FindMap("Drive"); }

  Engine::InputActionSet set{Rows};
  ::Test::StartCounter left, right, back;
};

TEST_F(InputActions, SecondBindingPressedWhileTheFirstIsHeldDoesNotStartAgain) {
  PressKey(Key::A);
  PressKey(Key::LeftArrow);
  // LeftArrow still holds the action here, so releasing and pressing A again is no new start. Only
  // after both keys are up does the next press raise the count to 2.
  ReleaseKey(Key::A);
  PressKey(Key::A);
  EXPECT_EQ(left.count, 1);
  ReleaseKey(Key::A);
  ReleaseKey(Key::LeftArrow);
  PressKey(Key::LeftArrow);
  EXPECT_EQ(left.count, 2);
}

TEST_F(InputActions, PressesWithinOneFrameEachStart) {
  // Both presses happen before a single Step. Comparing only the key's state between frames would
  // find one press, so a count of 2 needs each change handled in turn.
  input.InjectKey(Key::A, true);
  input.InjectKey(Key::A, false);
  input.InjectKey(Key::A, true);
  Step();
  EXPECT_EQ(left.count, 2);
}

TEST_F(InputActions, DisabledMapStartsNothingAndOtherMapsStillDo) {
  Drive().Disable();
  PressKey(Key::A);
  PressKey(Key::Escape);
  EXPECT_EQ(left.count, 0);
  EXPECT_EQ(back.count, 1);
  EXPECT_FALSE(Action("Drive", "Left").IsEnabled());
  EXPECT_TRUE(Action("Menu", "Back").IsEnabled());
}

TEST_F(InputActions, KeyHeldWhenTheMapIsEnabledStartsOnlyOnItsNextPress) {
  Drive().Disable();
  PressKey(Key::A);
  Drive().Enable();
  // The key is already down when the map comes back, and further frames must not turn that into a
  // start; it takes a release and a fresh press.
  Step(2);
  EXPECT_EQ(left.count, 0);
  ReleaseKey(Key::A);
  PressKey(Key::A);
  EXPECT_EQ(left.count, 1);
}

TEST_F(InputActions, DisablingTheSetDisablesEveryMap) {
  set.Disable();
  for (Key key : {Key::A, Key::D, Key::Escape}) PressKey(key);
  EXPECT_EQ(left.count + right.count + back.count, 0);
}

// Subscriber that disables its own map from inside the start notification, and counts its calls to
// prove that it ran.
struct MapDisabler {
  Engine::InputActionMap* map;
  int count = 0;
  void Disable() {
    ++count;
    map->Disable();
  }
};

TEST_F(InputActions, HandlerThatDisablesItsMapStopsTheMapsLaterStartsAtOnce) {
  // One key drives both actions, so a single press would start each of them. First's handler
  // switches the map off midway, and Second must then stay silent within the same press.
  constexpr BindingRow shared[] = {{"Both", "First", "<Keyboard>/space"}, {"Both", "Second", "<Keyboard>/space"}};
  Engine::InputActionSet both(shared);
  MapDisabler disabler{both.FindMap("Both")};
  both.FindAction("Both", "First")->Started().Subscribe<&MapDisabler::Disable>(&disabler);
  ::Test::StartCounter second;
  second.Listen(*both.FindAction("Both", "Second"));
  both.Enable();
  PressKey(Key::Space);
  EXPECT_EQ(disabler.count, 1);
  EXPECT_EQ(second.count, 0);
}

TEST_F(InputActions, MapsMayOutliveTheirInputSystem) {
  // The fixture's own system is taken out so that the map works with one the test can destroy.
  runtime->RemoveSystem(&input);
  auto other = std::make_unique<Engine::InputSystem>();
  runtime->AddSystem(other.get());
  Engine::InputActionMap map("Late");
  map.AddAction("Go").AddBinding("<Keyboard>/space");
  ::Test::StartCounter go;
  go.Listen(*map.FindAction("Go"));
  map.Enable();
  other->InjectKey(Key::Space, true);
  Step();
  EXPECT_EQ(go.count, 1);
  runtime->RemoveSystem(other.get());
  // The map is still enabled at this point, so the Disable that follows runs with its former
  // system already gone.
  other.reset();
  map.Disable();  // must not touch the destroyed system
  EXPECT_FALSE(map.IsEnabled());
}

TEST(InputBinding, BadPathsAreContentErrorsNamingThePath) {
  const std::pair<const char*, const char*> cases[] = {
      {"<Keyboard>/lefArrow", "unknown control \"lefArrow\""},
      {"<Joystick>/trigger", "unknown device \"Joystick\""},
      {"leftArrow", "expected \"<Device>/control\""},
      {"<Touchscreen>/touch3/tap", "unknown control \"touch3/tap\""},
      {"<Mouse>/", "unknown control \"\""},
  };
  for (const auto& [path, fragment] : cases) {
    SCOPED_TRACE(path);
    try {
      Engine::InputBinding::Parse(path);
      // Reached only when Parse returns normally, which means that a bad path was accepted.
      ADD_FAILURE() << "accepted";
    } catch (const Engine::ContentError& e) {
      EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(fragment), std::string::npos) << e.what();
    }
  }
}

TEST(InputBinding, ControlNamesIgnoreCase) {
  EXPECT_EQ(Engine::InputBinding::Parse("<Keyboard>/RIGHTARROW").control,
            Engine::InputBinding::Parse("<Keyboard>/rightArrow").control);
  // Guards the check above: a parser that gave every path the same control would pass that one but
  // fail here.
  EXPECT_NE(Engine::InputBinding::Parse("<Keyboard>/d").control, Engine::InputBinding::Parse("<Keyboard>/a").control);
}

}  // namespace
