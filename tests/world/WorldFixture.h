#pragma once
// A level scene over the game's own content, built piece by piece: the state machine
// (SetupWorld -> PreGame -> Gameplay), the run manager, the pool, a player that stands still
// unless moved, and the world objects a test names. The first frame builds the world.
#include <string>
#include <vector>

#include "vehicles/VehicleFixture.h"
#include "world/Section.h"

namespace Test {

class WorldFixture : public VehicleFixture {
 protected:
  WorldFixture();
  ~WorldFixture() override;

  // Loads the scene with objects (JSON object entries, comma separated) and runs its first frame.
  void BuildWorld(const std::string& objects);
  static std::string SectionSpawnerObject(const std::string& sequence, float initialSpawnDistance = 100);
  static std::string BlockSpawnerObject(const std::string& fields);
  void Play() { ChangeState("Gameplay"); }
  void MovePlayerTo(float z);
  // Names of the pool kinds of every section laid since the scene was built, in order.
  std::vector<std::string> SectionKinds() const;
  std::vector<Zolta::Section*> sections;

 private:
  static void RecordSection(void* self, Zolta::Section* section);
};

}  // namespace Test
