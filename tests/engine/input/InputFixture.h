#pragma once
// A headless engine with an InputSystem in its frame, and a counter of action starts.
#include "engine/input/InputAction.h"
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

struct StartCounter {
  int count = 0;
  void Count() { ++count; }
  void Listen(Engine::InputAction& action) { action.Started().Subscribe<&StartCounter::Count>(this); }
};

}  // namespace Test
