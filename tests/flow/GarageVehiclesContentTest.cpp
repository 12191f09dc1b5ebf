// The game's registry sells the nine vehicles from Pickup to Police, each with its own body and
// picture, and the first launch owns and drives the free one.
#include <gtest/gtest.h>

#include <set>

#include "flow/Registry.h"
#include "progress/PlayerDataSO.h"
#include "vehicles/VehicleFixture.h"

namespace {

class GarageVehiclesContentTest : public Test::VehicleFixture {};

TEST_F(GarageVehiclesContentTest, NineVehiclesInOrderWithRisingPricesBodiesAndPictures) {
  const Zolta::Registry& registry = *assets->Assets().Load<Zolta::Registry>("assets/registry.json");
  ASSERT_EQ(registry.VehicleDatas().size(), 9u);
  // Sets of pointers: two vehicles sharing one body or picture would leave fewer than nine
  // entries.
  std::set<const Engine::Mesh*> bodies;
  std::set<const Engine::Sprite*> pictures;
  // Starts below zero so that the free vehicle, with price 0, passes the same rising-price check
  // as the rest.
  int previousPrice = -1;
  for (int value = static_cast<int>(Zolta::Vehicle::Pickup); value <= static_cast<int>(Zolta::Vehicle::Police); ++value) {
    const auto vehicle = static_cast<Zolta::Vehicle>(value);
    SCOPED_TRACE(Engine::EnumName(vehicle));
    // The list follows the enum's order with Pickup as value 1, so value 1 reads entry 0 and value
    // 9 reads entry 8. A vehicle added in between must go to the same place in both.
    const Zolta::VehicleData* data = registry.VehicleDatas()[value - 1].Get();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->Vehicle, vehicle);
    EXPECT_EQ(data->Name(), Engine::EnumName(vehicle));
    EXPECT_GT(data->price, previousPrice);
    previousPrice = data->price;
    ASSERT_NE(data->mesh.Get(), nullptr);
    EXPECT_GT(data->mesh->TriangleCount(), 0u);
    ASSERT_NE(data->thumbnail.Get(), nullptr);
    EXPECT_EQ(registry.GetCarThumbnail(vehicle), data->thumbnail.Get());
    bodies.insert(data->mesh.Get());
    pictures.insert(data->thumbnail.Get());
  }
  EXPECT_EQ(registry.VehicleDatas()[0]->price, 0);
  // After the loop this is the price of Police, the last vehicle, and the highest one because each
  // price has to exceed the one before.
  EXPECT_GE(previousPrice, 2000);
  EXPECT_LE(previousPrice, 9999);  // the most a balance can hold
  EXPECT_EQ(bodies.size(), 9u);
  EXPECT_EQ(pictures.size(), 9u);
  EXPECT_EQ(registry.TryGetVehicleData(Zolta::Vehicle::Dummy), nullptr);
}

// Ties two content files together: the default record must own and drive a vehicle that the
// registry gives away, or a new player would start with one that has a price.
TEST_F(GarageVehiclesContentTest, TheFirstLaunchOwnsAndDrivesTheFreePickup) {
  const Zolta::PlayerData& record =
      assets->Assets().Load<Zolta::PlayerDataSO>("assets/progress/default_player_data.json")->PlayerData;
  EXPECT_EQ(record.vehicle, Zolta::Vehicle::Pickup);
  EXPECT_EQ(record.unlockedVehicles, std::vector<Zolta::Vehicle>{Zolta::Vehicle::Pickup});
  const Zolta::Registry& registry = *assets->Assets().Load<Zolta::Registry>("assets/registry.json");
  EXPECT_EQ(registry.TryGetVehicleData(Zolta::Vehicle::Pickup)->price, 0);
}

}  // namespace
