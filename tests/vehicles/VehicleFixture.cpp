/*
 * Prepares an engine over a copy of the game's content and builds scenes in which a run is already
 * live. The constructor swaps the base fixture's content and physics for ones made from the
 * project file. StartRun then loads the state machine, managers, pool and effects together with
 * the test's own objects, which Place helps to write as JSON. ChangeState relies on the state
 * machine that such a scene creates.
 */
#include "vehicles/VehicleFixture.h"

#include <filesystem>

#include "engine/content/FieldReader.h"
#include "flow/GameState.h"
#include "flow/GameStateMachine.h"

namespace Test {

namespace {

void CopyGameContent(const std::filesystem::path& to) {
  namespace fs = std::filesystem;
  const fs::path from = ZOLTA_SOURCE_CONTENT_DIR;
  // Without recursive, subfolders would be left out; without overwrite_existing, a file already at
  // the target would make the copy throw.
  const auto options = fs::copy_options::recursive | fs::copy_options::overwrite_existing;
  for (const char* folder : {"prefabs", "assets", "sprites"}) fs::copy(from / folder, to / folder, options);
  fs::copy(from / "project.json", to / "project.json", options);
}

}  // namespace

VehicleFixture::VehicleFixture() {
  CopyGameContent(content.Path());
  // Content and physics again, now with the project's own layers.
  runtime->RemoveSystem(physics.get());
  // The old world is taken out of the runtime before it is destroyed, so the runtime holds no
  // pointer to a dead system. The content comes next, because the new world takes its layers from
  // it.
  physics.reset();
  assets = std::make_unique<Engine::Content>(*runtime, content.Path());
  physics = std::make_unique<Engine::PhysicsWorld>(*runtime, assets->Project().layers);
  runtime->AddSystem(&input);
  runtime->AddSystem(physics.get());
}

// The input system is a member of this class and is destroyed before the base class's runtime, so
// it must be unregistered here.
VehicleFixture::~VehicleFixture() { runtime->RemoveSystem(&input); }

std::string VehicleFixture::Place(const std::string& prefab, const std::string& name, const std::string& position,
                                  const std::string& extra) {
  return R"({"prefab": "prefabs/)" + prefab + R"(.json", "name": ")" + name + R"(", "position": )" + position +
         (extra.empty() ? "" : ", " + extra) + "}";
}

void VehicleFixture::StartRun(const std::string& objects) {
  LoadScene(R"({"scene": "Run", "objects": [
    {"name": "Machine", "components": [{"type": "Zolta.GameStateMachine", "initialGameState": "Gameplay"}],
     "children": [
       {"name": "Play", "components": [{"type": "Zolta.GameStateController", "activeGameState": "Gameplay",
                                        "allowedAncestors": ["None", "PreGame"]}]},
       {"name": "Pre", "components": [{"type": "Zolta.GameStateController", "activeGameState": "PreGame",
                                       "allowedAncestors": ["Gameplay"]}]}]},
    {"name": "Manager", "components": [{"type": "Zolta.GameManager", "activeGameState": "StateLess",
                                        "registry": "assets/registry.json"}]},
    {"name": "Pool", "components": [{"type": "Zolta.ObjectPool"}]},
    {"name": "Effects", "components": [{"type": "Zolta.VFXManager", "vfxEntries": [
      {"type": "Flash", "effectObject": "/Flash"}, {"type": "BigExplosion", "effectObject": "/BigExplosion"}]}]},
    {"prefab": "prefabs/flash.json"},
    {"prefab": "prefabs/big_explosion.json"})" +
            (objects.empty() ? "" : ", " + objects) + "]}");
  Step();
}

void VehicleFixture::ChangeState(const char* state) {
  Zolta::GameState value{};
  // An unknown name fails the test and returns from this method only: the state stays as it was
  // and the caller carries on.
  ASSERT_TRUE(Engine::EnumParse(state, value)) << state;
  Zolta::GameStateMachine::Instance->ChangeGameState(value);
}

}  // namespace Test
