/*
 * Checks the registry's lookups on small content files written for each test, and the events of an
 * integer variable. LoadRegistry builds a registry with three levels and three vehicle entries,
 * two of them for the same vehicle, so that the choice of the first match can be seen. The tests
 * then ask for scenes, prices, pictures and the current level, and compare the log where a lookup
 * is meant to write or to stay silent.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/content/Content.h"
#include "flow/IntVariable.h"
#include "flow/Registry.h"
#include "support/EngineFixture.h"

namespace {

class RegistryTest : public Test::EngineFixture {
 protected:
  Zolta::Registry& LoadRegistry() {
    WriteContent("assets/matatu.json", R"({"type": "Zolta.VehicleData", "Vehicle": "Matatu", "price": 100,
                                           "thumbnail": "sprites/matatu.png"})");
    WriteContent("assets/pickup.json", R"({"type": "Zolta.VehicleData", "Vehicle": "Pickup", "price": 0})");
    WriteContent("assets/matatu_again.json", R"({"type": "Zolta.VehicleData", "Vehicle": "Matatu", "price": 999})");
    // The folder has to exist first, as copy_file does not create it. An existing picture from the
    // game's content serves as the thumbnail, whatever it shows.
    std::filesystem::create_directories(content.Path() / "sprites");
    std::filesystem::copy_file(std::filesystem::path(ZOLTA_SOURCE_CONTENT_DIR) / "sprites/ring.png",
                               content.Path() / "sprites/matatu.png");
    WriteContent("assets/registry.json", R"({"type": "Zolta.Registry",
      "vehicleDatas": ["assets/matatu.json", "assets/pickup.json", "assets/matatu_again.json"],
      "levels": [{"Name": "One", "Scene": {"sceneName": "Level1"}}, {"Name": "Two", "Scene": {"sceneName": "Level2"}},
                 {"Name": "Three", "Scene": {"sceneName": "Level3"}}],
      "mainMenuScene": {"sceneName": "MainMenu"}})");
    return *assets->Assets().Load<Zolta::Registry>("assets/registry.json");
  }
};

TEST_F(RegistryTest, DefaultsOfANewRegistry) {
  WriteContent("assets/empty.json", R"({"type": "Zolta.Registry"})");
  auto& registry = *assets->Assets().Load<Zolta::Registry>("assets/empty.json");
  EXPECT_FALSE(registry.UseFog());
  EXPECT_FALSE(registry.FreePlay());
  EXPECT_FLOAT_EQ(registry.InitialDeliveryTime(), 20);
  EXPECT_FLOAT_EQ(registry.AdditionalDeliveryTime(), 20);
  EXPECT_FLOAT_EQ(registry.LaneWidth(), 1.5f);
  // The file gives no name, so the expected one is the file's own without folder and extension.
  EXPECT_EQ(registry.Name(), "empty");
}

TEST_F(RegistryTest, NextSceneFollowsTheLastCompletedLevel) {
  struct Case {
    int lastCompleted;
    const char* scene;
  };
  // The next level is the last completed index plus one: 0 leads to entry 1, Level2. Anything
  // below zero starts at Level1, and from 2, the last index, onwards no level is left and the main
  // menu follows.
  const Case cases[] = {{-5, "Level1"}, {-1, "Level1"}, {0, "Level2"}, {1, "Level3"}, {2, "MainMenu"}, {7, "MainMenu"}};
  Zolta::Registry& registry = LoadRegistry();
  for (const Case& c : cases) EXPECT_EQ(registry.GetNextScene(c.lastCompleted).SceneName(), c.scene) << c.lastCompleted;
}

TEST_F(RegistryTest, NextSceneLogsItsSearch) {
  Zolta::Registry& registry = LoadRegistry();
  registry.GetNextScene(1);
  EXPECT_EQ(log.Lines(), (std::vector<std::string>{"Try get next scene! Last completed level [1]!", "Get next scene: Level3"}));
  // Lines compares the whole log, so the first search must be cleared away before the second.
  log.Clear();
  registry.GetNextScene(2);
  EXPECT_EQ(log.Lines(), (std::vector<std::string>{"Try get next scene! Last completed level [2]!",
                                                    "Next scene not found! Last completed level [2]!",
                                                    "Get next scene: MainMenu"}));
}

TEST_F(RegistryTest, LookupsTakeTheFirstEntryAndNeverLog) {
  Zolta::Registry& registry = LoadRegistry();
  ASSERT_NE(registry.TryGetVehicleData(Zolta::Vehicle::Matatu), nullptr);
  // The entry priced 999 is for Matatu too but stands later in the list, so 100 must win.
  EXPECT_EQ(registry.TryGetVehicleData(Zolta::Vehicle::Matatu)->price, 100);
  EXPECT_EQ(registry.TryGetVehicleData(Zolta::Vehicle::Tank), nullptr);
  ASSERT_NE(registry.GetCarThumbnail(Zolta::Vehicle::Matatu), nullptr);
  EXPECT_EQ(registry.GetCarThumbnail(Zolta::Vehicle::Matatu)->Path(), "sprites/matatu.png");
  // Two ways to get null: Pickup is listed without a thumbnail, and Tank is not listed at all.
  EXPECT_EQ(registry.GetCarThumbnail(Zolta::Vehicle::Pickup), nullptr);
  EXPECT_EQ(registry.GetCarThumbnail(Zolta::Vehicle::Tank), nullptr);
  EXPECT_EQ(registry.GetCurrentLevelData(), nullptr);
  // The current level is found by the name of the loaded scene: Level2 belongs to the second
  // entry, named Two. Before this load no level matched.
  LoadScene(R"({"scene": "Level2", "objects": []})");
  ASSERT_NE(registry.GetCurrentLevelData(), nullptr);
  EXPECT_EQ(registry.GetCurrentLevelData()->Name, "Two");
  EXPECT_TRUE(log.Entries().empty());
}

TEST_F(RegistryTest, OnePathIsOneSharedRegistry) {
  Zolta::Registry& registry = LoadRegistry();
  registry.SetFreePlay(true);
  // The second Load must give the same object and not read the file again, or the changed flag
  // would be lost.
  EXPECT_TRUE(assets->Assets().Load<Zolta::Registry>("assets/registry.json")->FreePlay());
}

TEST(IntVariableTest, SetValueAlwaysRaisesAndResetIsSilent) {
  Zolta::IntVariable variable;
  std::vector<int> seen;
  // The lambda captures nothing; it reaches the vector through the pointer bound with it.
  variable.OnUpdateValue.Subscribe(Engine::Delegate<int>::Bound(&seen, [](void* s, int v) {
    static_cast<std::vector<int>*>(s)->push_back(v);
  }));
  variable.SetValue(3);
  // The same value again must still raise, hence two 3s in the list. Reset sets 0 without raising,
  // so no 0 follows them.
  variable.SetValue(3);
  variable.Reset();
  EXPECT_EQ(variable.Value(), 0);
  EXPECT_EQ(seen, (std::vector<int>{3, 3}));
}

}  // namespace
