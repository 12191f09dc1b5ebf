/*
 * Checks which block is laid on each road section, where its objects end up and how large the
 * object pools become. SetUp writes small blocks of coins and a car as content files, which the
 * tests name in the spawner's sequences. The choice rules are first tested as plain functions,
 * then through a spawner fed with raised events, and last in a built world where moving the player
 * makes further sections appear. Pool sizes and lane placement are tested on scenes of their own.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/content/FieldReader.h"
#include "engine/core/GameObject.h"
#include "vehicles/DummyVehicleInput.h"
#include "flow/GameManager.h"
#include "world/BlockSpawner.h"
#include "world/ObjectPool.h"
#include "world/SectionObject.h"
#include "world/SectionSpawner.h"
#include "world/WorldFixture.h"

namespace {

using Zolta::BlockSpawner;
using Zolta::Lane;

// The quotes are part of the value, since it is pasted into JSON as a string.
constexpr const char* City = R"("assets/world/pool/section_city.json")";

class BlockLayoutTest : public Test::WorldFixture {
 protected:
  void SetUp() override {
    // A traffic car that is also a block object, and blocks of two and three coins.
    WriteContent("prefabs/test/lane_car.json", R"({"prefab": "prefabs/traffic_car.json", "name": "LaneCar", "components": [
      {"type": "Zolta.PooledObject", "pooledObjectVariable": "assets/test/lane_car.json"},
      {"type": "Zolta.SectionObject", "registry": "assets/registry.json"}]})");
    // The asset and the prefab name each other: the asset says what to create, and the prefab's
    // pooled object says which kind it belongs to. Both paths must stay in step.
    WriteContent("assets/test/lane_car.json", R"({"type": "Zolta.PooledObjectVariable", "name": "LaneCar", "obj": "prefabs/test/lane_car.json"})");
    WriteContent("assets/test/two_coins.json", Block({Coin(-0.75f, 5), Coin(-0.75f, 8)}));
    WriteContent("assets/test/three_coins.json", Block({Coin(0.75f, 5), Coin(0.75f, 8), Coin(0.75f, 11)}));
    // Lane, turn and scale all differ from the defaults, so a placement that drops one of them
    // shows up in the test of laid objects.
    WriteContent("assets/test/car.json", Block({R"({"PooledObjectVariable": "assets/test/lane_car.json", "Lane": "FarRight",
      "LocalPosition": [2.25, 0, 12], "Rotation": [0, 180, 0], "Scale": [1, 2, 1]})"}));
  }
  // The lane is written as Left whatever x is; the coin tests here count coins and compare blocks,
  // and do not look at lanes.
  static std::string Coin(float x, float z) {
    return R"({"PooledObjectVariable": "assets/pool/coin.json", "Lane": "Left", "LocalPosition": [)" + std::to_string(x) +
           ", 0, " + std::to_string(z) + "]}";
  }
  static std::string Block(const std::vector<std::string>& objects) {
    std::string list;
    for (const std::string& object : objects) list += (list.empty() ? "" : ", ") + object;
    return R"({"type": "Zolta.BlockVariable", "objects": [)" + list + "]}";
  }
  // Pools are looked up by the asset pointer, so this has to yield the same asset that the pool
  // was made with.
  Zolta::PooledObjectVariable* Kind(const std::string& path) {
    return assets->Assets().Load<Zolta::PooledObjectVariable>(path);
  }
  std::string BlockName(size_t section) const { return sections[section]->GetBlockVariable()->Name(); }
};

TEST(BlockChoiceTest, ARepeatedDrawTakesTheNextBlockAndWrapsAtTheEnd) {
  struct Case {
    int count;
    int last;
    std::vector<int> draws;
    std::vector<int> chosen;
  };
  // With three blocks and 0 laid last, draws 1, 1, 1 give 1, then 2 because 1 was just used, then
  // 1 again because 2 was. With two blocks and 1 laid last, a draw of 1 wraps to 0. A single block
  // can only repeat.
  for (const Case& c : {Case{3, 0, {1, 1, 1}, {1, 2, 1}}, Case{2, 1, {1}, {0}}, Case{3, 0, {0, 2, 2, 0}, {1, 2, 0, 1}},
                        Case{1, 0, {0, 0}, {0, 0}}}) {
    int last = c.last;
    std::vector<int> chosen;
    // The chosen index, not the drawn one, becomes last, so the next draw is compared with what
    // was really laid.
    for (int draw : c.draws) chosen.push_back(last = BlockSpawner::NextRandomIndex(draw, last, c.count));
    EXPECT_EQ(chosen, c.chosen) << "count " << c.count << ", last " << c.last;
  }
}

TEST_F(BlockLayoutTest, ADrawOfACopyOfTheBlockJustLaidMovesOnToTheNextOtherBlock) {
  std::vector<Engine::Ref<Zolta::BlockVariable>> blocks;
  // Entries 0, 1 and 3 are the same block, so comparing indices alone would let it follow itself.
  for (const char* name : {"two_coins", "two_coins", "car", "two_coins", "three_coins"})
    blocks.emplace_back(assets->Assets().Load<Zolta::BlockVariable>(std::string("assets/test/") + name + ".json"));
  auto* twoCoins = blocks[0].Get();
  struct Case {
    int index;
    const Zolta::BlockVariable* justLaid;
    int chosen;
  };
  // After two_coins, index 0 passes over its copy at 1 and lands on 2, and index 3 moves on to 4.
  // Index 2 is another block and stays. After three_coins, index 4 wraps to 0. With nothing laid
  // yet the index is kept.
  for (Case c : {Case{0, twoCoins, 2}, Case{1, twoCoins, 2}, Case{3, twoCoins, 4}, Case{2, twoCoins, 2},
                 Case{4, blocks[4].Get(), 0}, Case{0, nullptr, 0}, Case{2, blocks[2].Get(), 3}})
    EXPECT_EQ(BlockSpawner::PastRepeat(c.index, blocks, c.justLaid), c.chosen) << "from " << c.index;
  // The search has to stop after one round when there is no other block, and then gives back the
  // index it started from.
  const std::vector<Engine::Ref<Zolta::BlockVariable>> onlyOne(2, blocks[0]);
  EXPECT_EQ(BlockSpawner::PastRepeat(1, onlyOne, twoCoins), 1) << "a list of one block repeats it";
}

TEST_F(BlockLayoutTest, LevelTwoNeverServesTheSameBlockTwiceInARow) {
  std::ifstream file(std::string(ZOLTA_SOURCE_CONTENT_DIR) + "/scenes/level_2.json");
  const nlohmann::ordered_json level = nlohmann::ordered_json::parse(file);
  // The path follows the level file: the second object holds the overrides for its block spawner.
  // Reading the real list means that an edit to the level is tested too.
  const nlohmann::ordered_json& blocks = level["objects"][1]["overrides"]["World/Block Spawner#Zolta.BlockSpawner"]["blockSequence"];
  ASSERT_GT(blocks.size(), 2u);
  for (uint64_t seed = 1; seed <= 100; ++seed) {
    // Seeded before the scene loads, so a failing seed and section can be reproduced from the
    // message.
    Engine::Random::InitState(seed);
    LoadScene(R"({"scene": "Blocks", "objects": [)" + BlockSpawnerObject(R"("blockSequence": )" + blocks.dump()) + "]}");
    const auto& spawner = *FindComponent<BlockSpawner>("/Blocks");
    const Zolta::BlockVariable* last = nullptr;
    for (int section = 0; section < 200; ++section) {
      // No section is needed for the choice: the raise alone makes the spawner pick its next
      // block, which is then read back through its index.
      Zolta::SectionSpawner::OnSpawnSection.Raise(nullptr);
      const Zolta::BlockVariable* laid = spawner.BlockSequence()[static_cast<size_t>(spawner.BlockIndex())].Get();
      // Blocks are compared by pointer, so two entries of the list that name one asset count as a
      // repeat.
      ASSERT_NE(laid, last) << "seed " << seed << ", section " << section << ": " << laid->Name() << " again";
      last = laid;
    }
    // The spawner must be gone before the next seed, or it would share the event and the name
    // "/Blocks" with its successor.
    runtime->DestroyImmediate(Find("/Blocks"));
  }
}

TEST_F(BlockLayoutTest, InitialBlocksComeFirstInOrderThenRandomBlocksNeverTwiceInARow) {
  BuildWorld(BlockSpawnerObject(R"("initialBlockSequence": ["assets/test/car.json", "assets/test/two_coins.json"],
    "blockSequence": ["assets/test/two_coins.json", "assets/test/three_coins.json", "assets/test/car.json"])") +
             ", " + SectionSpawnerObject(City));
  Play();
  for (int frame = 0; frame < 12; ++frame) {
    // Standing at the end of the last section makes the spawner lay more road in the next frame.
    MovePlayerTo(sections.back()->EndZ());
    Step();
  }
  ASSERT_EQ(sections.size(), 16u);
  EXPECT_EQ(BlockName(0), "car");
  EXPECT_EQ(BlockName(1), "two_coins");
  for (size_t i = 3; i < sections.size(); ++i)
    EXPECT_NE(sections[i]->GetBlockVariable(), sections[i - 1]->GetBlockVariable()) << i;
  // Section 2 gets the first random block. As two_coins is both the block just laid and entry 0 of
  // the random list, this one check covers either repeat, and the loop above can start at 3.
  EXPECT_NE(BlockName(2), "two_coins") << "the first random block is never the list's first";
  EXPECT_EQ(FindComponent<BlockSpawner>("/Blocks")->TotalBlocksSpawned(), 16);
}

TEST_F(BlockLayoutTest, LaidObjectsTakeTheBlocksPlacementAndTheLaneOnBothLaneHolders) {
  BuildWorld(BlockSpawnerObject(R"("initialBlockSequence": ["assets/test/car.json"], "blockSequence": ["assets/test/car.json"])") +
             ", " + SectionSpawnerObject(City, 30));
  ASSERT_EQ(sections.size(), 1u);
  std::vector<Engine::GameObject*> laid;
  // Pooled copies are named with a running number, and those still waiting in the pool are
  // inactive, so the active ones are those laid on the road.
  for (int k = 0; k < 3; ++k)
    if (Engine::GameObject* car = Find("/LaneCar " + std::to_string(k)); car && car->ActiveSelf()) laid.push_back(car);
  ASSERT_EQ(laid.size(), 1u) << "one of the pool's three cars";
  Engine::Transform& placement = laid[0]->transform();
  EXPECT_NEAR(placement.Position().x, 2.25, 1e-4);
  // The block's own z of 12 counts from the start of the section at -10, which gives 2.
  EXPECT_NEAR(placement.Position().z, -10 + 12, 1e-4);
  EXPECT_NEAR(placement.EulerAngles().y, 180, 1e-3);
  EXPECT_NEAR(placement.LocalScale().y, 2, 1e-5);
  // The lane is stored twice, once for the placement and once for the car's driving. If only one
  // were set, the car would be placed in one lane and steer for another.
  EXPECT_EQ(laid[0]->GetComponent<Zolta::SectionObject>()->Lane(), Lane::FarRight);
  EXPECT_EQ(laid[0]->GetComponent<Zolta::DummyVehicleInput>()->GetLane(), Lane::FarRight);
}

TEST_F(BlockLayoutTest, PoolsAreSizedFromTheRandomBlocksTimesTheMultiplier) {
  struct Case {
    const char* poolFields;
    const char* authoredCounts;
    int coins;
  };
  // The random blocks hold 2 + 3 = 5 coins, times 3 makes 15; one authored extra makes (5 + 1) x 3
  // = 18. A pool that already exists keeps its own size, even when 4 is less than the blocks ask
  // for.
  for (Case c : {Case{"", "", 15}, Case{R"("objectsToSpawn": ["assets/pool/coin.json"], "defaultPoolSize": 20)", "", 20},
                 Case{R"("objectsToSpawn": ["assets/pool/coin.json"], "defaultPoolSize": 4)", "", 4},
                 Case{"", R"(, "initialObjectCount": [{"PooledObjectVariable": "assets/pool/coin.json", "Count": 1}])", 18}}) {
    // The previous pool goes first, so that Instance and "/Pool" refer to the one loaded next.
    runtime->DestroyImmediate(Find("/Pool"));
    LoadScene(std::string(R"({"scene": "Sizes", "objects": [{"name": "Pool", "components": [{"type": "Zolta.ObjectPool")") +
              (*c.poolFields ? ", " : "") + c.poolFields + "}]}, " +
              BlockSpawnerObject(std::string(R"("initialBlockSequence": ["assets/test/car.json"],
                "blockSequence": ["assets/test/two_coins.json", "assets/test/three_coins.json"])") + c.authoredCounts) + "]}");
    // Raised by hand, this runs the spawner's setup without starting a run.
    Zolta::GameManager::OnSetupWorld.Raise();
    EXPECT_EQ(Zolta::ObjectPool::Instance->TotalCount(Kind("assets/pool/coin.json")), c.coins) << c.poolFields << c.authoredCounts;
    EXPECT_FALSE(Zolta::ObjectPool::Instance->HasPool(Kind("assets/test/lane_car.json"))) << "initial blocks are not counted";
    // A spawner left over would answer the next raise too and add its own counts.
    runtime->DestroyImmediate(Find("/Blocks"));
  }
  EXPECT_TRUE(log.Contains("<color=green>START</color> Block spawner setup"));
  EXPECT_TRUE(log.Contains("<color=red>END</color> Block spawner setup"));
}

TEST_F(BlockLayoutTest, LanePlacementPutsObjectsOnTheirLaneSpreadAndTurned) {
  struct Case {
    const char* lane;
    float extraLaneWidth;
    bool matchOffset;
    bool faceRoad;
    float x;
    float yaw;
  };
  // Objects from earlier cases stay loaded, so each needs its own name to be found.
  int n = 0;
  // FarLeft with a factor of 2 lies at -2.25 x 2 = -4.5. Matching the offset turns Right and None
  // by 180 but leaves Left alone. Facing the road gives 90 on either side and wins over matching,
  // while None is not turned by it. Unlike for a mover, None here means the middle of the road, x
  // 0.
  for (Case c : {Case{"Left", 1, false, false, -0.75f, 0}, Case{"FarRight", 1, false, false, 2.25f, 0},
                 Case{"FarLeft", 2, false, false, -4.5f, 0}, Case{"None", 1, true, false, 0, 180},
                 Case{"Right", 1, true, false, 0.75f, 180}, Case{"Left", 1, true, false, -0.75f, 0},
                 Case{"Left", 1, false, true, -0.75f, 90}, Case{"Right", 1, true, true, 0.75f, 90},
                 Case{"None", 1, false, true, 0, 0}}) {
    std::string name = "Object " + std::to_string(n++);
    LoadScene(R"({"scene": "Lanes", "objects": [{"name": ")" + name + R"(", "position": [9, 9, 7], "components": [
      {"type": "Zolta.SectionObject", "registry": "assets/registry.json", "yHeight": 0.5, "lane": ")" + c.lane +
              R"(", "extraLaneWidth": )" + std::to_string(c.extraLaneWidth) + R"(, "xScaleMatchesLaneOffset": )" +
              (c.matchOffset ? "true" : "false") + R"(, "turnToFaceRoad": )" + (c.faceRoad ? "true" : "false") + "}]}]}");
    auto& object = *FindComponent<Zolta::SectionObject>("/" + name);
    object.ApplyLanePlacement();
    Engine::Vector3 position = object.transform().LocalPosition();
    EXPECT_NEAR(position.x, c.x, 1e-4) << name;
    EXPECT_NEAR(position.y, 0.5, 1e-5) << name;
    // Only x and y are replaced, from 9 to the lane and the height; z stays where the object was
    // put.
    EXPECT_NEAR(position.z, 7, 1e-5) << name;
    EXPECT_NEAR(object.transform().EulerAngles().y, c.yaw, 1e-3) << name;
  }
}

}  // namespace
