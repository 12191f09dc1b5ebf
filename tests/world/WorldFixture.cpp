/*
 * Assembles the scene that the world tests run in and keeps a list of the sections laid in it. The
 * constructor subscribes to the spawner's static event before a scene is loaded, so sections laid
 * during world setup are recorded too. BuildWorld then loads the JSON and runs one frame, after
 * which tests can change state and move the player.
 */
#include "world/WorldFixture.h"

#include "engine/core/GameObject.h"
#include "vehicles/Player.h"
#include "world/ObjectPool.h"
#include "world/SectionSpawner.h"

namespace Test {

WorldFixture::WorldFixture() {
  Zolta::SectionSpawner::OnSpawnSection.Subscribe(Engine::Delegate<Zolta::Section*>::Bound(this, &RecordSection));
}

WorldFixture::~WorldFixture() {
  // The event is static and outlives the fixture, so a delegate left behind would write into a
  // destroyed object. It is built from the same pair of object and function as the subscribed one.
  Zolta::SectionSpawner::OnSpawnSection.Unsubscribe(Engine::Delegate<Zolta::Section*>::Bound(this, &RecordSection));
}

// Static because the delegate holds a plain function and passes the fixture back as self.
void WorldFixture::RecordSection(void* self, Zolta::Section* section) {
  static_cast<WorldFixture*>(self)->sections.push_back(section);
}

void WorldFixture::BuildWorld(const std::string& objects) {
  // The allowedAncestors lists fix the route: Gameplay can be entered only from PreGame, and
  // PreGame from SetupWorld or Gameplay.
  LoadScene(R"({"scene": "World", "objects": [
    {"name": "Machine", "components": [{"type": "Zolta.GameStateMachine", "initialGameState": "SetupWorld"}],
     "children": [
       {"name": "Setup", "components": [{"type": "Zolta.GameStateController", "activeGameState": "SetupWorld", "allowedAncestors": ["None"]}]},
       {"name": "Pre", "components": [{"type": "Zolta.GameStateController", "activeGameState": "PreGame", "allowedAncestors": ["SetupWorld", "Gameplay"]}]},
       {"name": "Play", "components": [{"type": "Zolta.GameStateController", "activeGameState": "Gameplay", "allowedAncestors": ["PreGame"]}]}]},
    {"name": "Manager", "components": [{"type": "Zolta.GameManager", "activeGameState": "StateLess", "registry": "assets/registry.json"}]},
    {"name": "Player", "layer": "Player", "components": [
      {"type": "Engine.Rigidbody", "isKinematic": true},
      {"type": "Engine.BoxCollider", "isTrigger": true, "center": [0, 0.55, 0], "size": [0.9, 1.1, 1.9]},
      {"type": "Zolta.Health", "maxHealth": 6},
      {"type": "Zolta.VehicleMover", "registry": "assets/registry.json", "speed": 12},
      {"type": "Zolta.Player", "registry": "assets/registry.json", "vehicleMover": "#Zolta.VehicleMover"}]},
    {"name": "Pool", "components": [{"type": "Zolta.ObjectPool"}]})" +
            (objects.empty() ? "" : ", " + objects) + "]}");
  Step();
}

// The sequence is pasted in unchanged, so it must be quoted paths separated by commas.
std::string WorldFixture::SectionSpawnerObject(const std::string& sequence, float initialSpawnDistance) {
  return R"({"name": "Sections", "components": [{"type": "Zolta.SectionSpawner", "activeGameState": "Gameplay",
    "sectionSequence": [)" + sequence + R"(], "initialSpawnDistance": )" + std::to_string(initialSpawnDistance) + "}]}";
}

std::string WorldFixture::BlockSpawnerObject(const std::string& fields) {
  // The comma is added only when there are fields, as a trailing one would break the JSON.
  return R"({"name": "Blocks", "components": [{"type": "Zolta.BlockSpawner")" + (fields.empty() ? "" : ", " + fields) +
         "}]}";
}

void WorldFixture::MovePlayerTo(float z) {
  Engine::Transform& player = Zolta::Player::Instance->MyTransform();
  Engine::Vector3 position = player.Position();
  // Only z changes; x and y keep the player in its lane and at its height.
  player.SetPosition({position.x, position.y, z});
}

std::vector<std::string> WorldFixture::SectionKinds() const {
  std::vector<std::string> kinds;
  for (Zolta::Section* section : sections)
    kinds.push_back(section->GetComponent<Zolta::PooledObject>()->GetPooledObjectVariable()->Name());
  return kinds;
}

}  // namespace Test
