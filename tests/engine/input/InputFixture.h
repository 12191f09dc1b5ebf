#pragma once
// A headless engine with an InputSystem in its frame, a small action set, and a counter of
// action starts.
#include "engine/input/InputAction.h"
#include "engine/input/InputActionSet.h"
#include "engine/input/InputSystem.h"
#include "support/EngineFixture.h"

namespace Test {

class InputFixture : public EngineFixture {
 protected:
  InputFixture() { runtime->AddSystem(&input); }
  ~InputFixture() override { runtime->RemoveSystem(&input); }

  // The event applies in the next frame, which this runs.
  void PressKey(Engine::Key key) {
    input.InjectKey(key, true);
    Step();
  }
  void ReleaseKey(Engine::Key key) {
    input.InjectKey(key, false);
    Step();
  }

  Engine::InputSystem input;
};

// An action set bound as a game binds one: a key in one map, a click by mouse or tap in another.
class TestActions final : public Engine::InputActionSet {
 public:
  TestActions() : InputActionSet(Bindings) {}
  Engine::InputAction& MoveRight() const { return *FindAction("Player", "Move Right"); }
  Engine::InputActionMap& UI() const { return *FindMap("UI"); }
  Engine::InputAction& Click() const { return *FindAction("UI", "Click"); }

 private:
  static constexpr Engine::BindingRow Bindings[] = {
      {"Player", "Move Right", "<Keyboard>/rightArrow"},
      {"Player", "Move Right", "<Keyboard>/d"},
      {"UI", "Click", "<Mouse>/leftButton"},
      {"UI", "Click", "<Touchscreen>/primaryTouch/tap"},
  };
};

struct StartCounter {
  int count = 0;
  void Count() { ++count; }
  void Listen(Engine::InputAction& action) { action.Started().Subscribe<&StartCounter::Count>(this); }
};

}  // namespace Test
