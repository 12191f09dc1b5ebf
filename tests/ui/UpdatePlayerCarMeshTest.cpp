// The player's vehicle shows the body of the selected vehicle: the saved one from the first
// frame, then each one selected in the garage.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "progress/ProgressFixture.h"
#include "ui/ButtonGarageCar.h"

namespace {

using Zolta::Vehicle;

// Both helpers return mesh pointers, so the expectations compare identity, not geometry. They hold
// only while the asset store hands out one shared Mesh for a given path.
class UpdatePlayerCarMeshTest : public Test::ProgressFixture {
 protected:
  // A run with the saved record driving vehicle, the real player prefab and the manager.
  void StartRunDriving(Vehicle vehicle) {
    // The record has to be stored before StartRun, because the first-frame test expects the saved
    // vehicle without any selection being raised. The vehicle goes in as its enum number, and
    // unlockedVehicles stays [1] whichever vehicle is driven.
    StoreEarlier("playerdata", R"({"hasSeenIntro":true,"vehicle":)" + std::to_string(static_cast<int>(vehicle)) +
                                   R"(,"unlockedVehicles":[1],"coins":0,"lastCompletedLevel":-1,"controlType":1})");
    // The manager's entry ends in a comma so that the player prefab's entry can follow it in the
    // same object list.
    StartRun(R"({"name": "Player Data Manager", "components": [{"type": "Zolta.PlayerDataManager",
                  "PlayerData": "assets/progress/player_data.json",
                  "DefaultPlayerData": "assets/progress/default_player_data.json"}]}, )" +
             Place("player", "Player", "[0, 0, 0]"));
  }
  const Engine::Mesh* Body() const { return FindComponent<Engine::MeshFilter>("/Player/Model")->SharedMesh(); }
  Engine::Mesh* Model(const std::string& file) {
    return assets->Assets().Load<Engine::Mesh>("assets/models/vehicles/" + file + ".mesh.json");
  }
};

TEST_F(UpdatePlayerCarMeshTest, TheFirstFrameShowsTheSavedVehiclesBody) {
  StartRunDriving(Vehicle::Tank);
  EXPECT_EQ(Body(), Model("tank"));
}

TEST_F(UpdatePlayerCarMeshTest, ASelectionInTheGarageChangesTheBody) {
  StartRunDriving(Vehicle::Pickup);
  EXPECT_EQ(Body(), Model("pickup"));
  Zolta::ButtonGarageCar::OnSelectCar.Raise(Vehicle::Spaceship);
  EXPECT_EQ(Body(), Model("spaceship"));
  Zolta::ButtonGarageCar::OnSelectCar.Raise(Vehicle::Police);
  EXPECT_EQ(Body(), Model("police"));
}

// Hovercraft is selected before the undescribed vehicles so that the body differs from the
// prefab's pickup. A fallback to the prefab's mesh would then fail, and not pass as "left alone".
TEST_F(UpdatePlayerCarMeshTest, AVehicleTheRegistryDoesNotDescribeLeavesTheBody) {
  StartRunDriving(Vehicle::Dummy);
  EXPECT_EQ(Body(), Model("pickup"));  // the prefab's own
  Zolta::ButtonGarageCar::OnSelectCar.Raise(Vehicle::Hovercraft);
  for (Vehicle undescribed : {Vehicle::None, Vehicle::Dummy}) {
    Zolta::ButtonGarageCar::OnSelectCar.Raise(undescribed);
    EXPECT_EQ(Body(), Model("hovercraft")) << Engine::EnumName(undescribed);
  }
}

// Here the registry does describe Dummy, but the description names no body. Raising Tank
// afterwards shows that the component was listening all along, so the unchanged cube is not just a
// missed event.
TEST_F(UpdatePlayerCarMeshTest, ADescriptionWithoutABodyLeavesTheBody) {
  WriteContent("assets/vehicles/bodiless.json", R"({"type": "Zolta.VehicleData", "Vehicle": "Dummy", "price": 1})");
  WriteContent("assets/bodiless_registry.json",
               R"({"type": "Zolta.Registry", "vehicleDatas": ["assets/vehicles/bodiless.json", "assets/vehicles/tank.json"]})");
  LoadScene(R"({"scene": "Garage", "objects": [{"name": "Model", "components": [
    {"type": "Engine.MeshFilter", "mesh": "builtin:cube"},
    {"type": "Zolta.UpdatePlayerCarMesh", "registry": "assets/bodiless_registry.json", "meshFilter": "#Engine.MeshFilter"}]}]})");
  const Engine::Mesh* cube = FindComponent<Engine::MeshFilter>("/Model")->SharedMesh();
  Zolta::ButtonGarageCar::OnSelectCar.Raise(Vehicle::Dummy);
  EXPECT_EQ(FindComponent<Engine::MeshFilter>("/Model")->SharedMesh(), cube);
  Zolta::ButtonGarageCar::OnSelectCar.Raise(Vehicle::Tank);
  EXPECT_EQ(FindComponent<Engine::MeshFilter>("/Model")->SharedMesh(), Model("tank"));
}

// The event is static and outlives a scene, so the count is taken before the run starts and only
// differences are checked. Destroying the player must take away exactly one listener and leave the
// manager's.
TEST_F(UpdatePlayerCarMeshTest, ADestroyedModelNoLongerListens) {
  const size_t before = Zolta::ButtonGarageCar::OnSelectCar.Count();
  StartRunDriving(Vehicle::Pickup);
  EXPECT_EQ(Zolta::ButtonGarageCar::OnSelectCar.Count(), before + 2);  // the model and the manager
  runtime->DestroyImmediate(Find("/Player"));
  EXPECT_EQ(Zolta::ButtonGarageCar::OnSelectCar.Count(), before + 1);
}

}  // namespace
