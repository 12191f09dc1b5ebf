#pragma once
// A headless engine over the game's own content (prefabs, assets, the project's layers), with
// an input system in its frame, and run scenes that are already in Gameplay.
#include <string>

#include "engine/input/InputSystem.h"
#include "support/EngineFixture.h"

namespace Test {

class VehicleFixture : public EngineFixture {
 protected:
  VehicleFixture();
  ~VehicleFixture() override;

  // State machine (Gameplay and PreGame), run manager, object pool and the two effects, then
  // objects (JSON object entries, comma separated); one frame runs, so the run is live.
  void StartRun(const std::string& objects);
  // {"prefab": "prefabs/<prefab>.json", "name": name, "position": position[, extra]}
  static std::string Place(const std::string& prefab, const std::string& name, const std::string& position,
                           const std::string& extra = "");
  void ChangeState(const char* state);

  Engine::InputSystem input;
};

}  // namespace Test
