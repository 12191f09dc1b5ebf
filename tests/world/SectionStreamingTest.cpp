/*
 * Checks how the road is laid from pooled sections, first at world setup and then in play as the
 * player nears its far end, along with the distance calculator, the hill spawner and the rule of
 * one instance per manager. The fixture records each section as it is laid, and the tests compare
 * that list with the spawner's own counters. Most tests build the world, switch to Gameplay, move
 * the player and then run a frame, because the spawners react during frames.
 */
#include <gtest/gtest.h>

#include "world/DistanceCalculator.h"
#include "world/HillSpawner.h"
#include "world/LevelManager.h"
#include "world/DeliveryMarkers.h"
#include "world/ObjectPool.h"
#include "world/SectionSpawner.h"
#include "world/WorldFixture.h"

namespace {

using Zolta::SectionSpawner;

// The quotes are part of the value, so these can be joined with commas straight into a JSON array.
constexpr const char* City = R"("assets/world/pool/section_city.json")";
constexpr const char* Forest = R"("assets/world/pool/section_forest.json")";

class SectionStreamingTest : public Test::WorldFixture {
 protected:
  SectionSpawner& Spawner() { return *SectionSpawner::Instance; }
  // Reads positions at the time of the call, in the order the sections were laid.
  std::vector<float> SectionZs() const {
    std::vector<float> zs;
    for (Zolta::Section* section : sections) zs.push_back(section->transform().Position().z);
    return zs;
  }
  ::Test::VerboseLog activations;  // each laid object's line is verbose
};

// An initial distance to cover and the z of each section expected for it.
struct SetupCase {
  float initialDistance;
  std::vector<float> zs;
};

class SectionSetupTest : public SectionStreamingTest, public ::testing::WithParamInterface<SetupCase> {};

// Sections are 30 long and the first lies at -10. For a distance of 100, three cover only 90, so a
// fourth is laid at 80. The spawned distance sums lengths and is 120, although the road's end is
// at z 110.
TEST_P(SectionSetupTest, LaysSectionsEndToEndUntilTheInitialDistanceIsCovered) {
  const SetupCase& c = GetParam();
  BuildWorld(BlockSpawnerObject("") + ", " + SectionSpawnerObject(City, c.initialDistance));
  EXPECT_EQ(SectionZs(), c.zs);
  EXPECT_FLOAT_EQ(Spawner().SpawnedDistance(), 30.0f * c.zs.size());
  EXPECT_EQ(Spawner().SpawnCounter(), c.zs.size());
  EXPECT_EQ(Spawner().LastSection(), sections.back());
  EXPECT_TRUE(log.Contains("<color=green>START:</color> Setup section spawner"));
  EXPECT_TRUE(log.Contains("Activate SectionCity 4"));  // the pool hands out its last object first
  EXPECT_TRUE(log.Contains("<color=red>END:</color> Setup section spawner"));
}

// The pair 30 and 31 pins the limit: one section covers exactly 30, and one metre more takes a
// second.
INSTANTIATE_TEST_SUITE_P(InitialDistances, SectionSetupTest,
                         ::testing::Values(SetupCase{100, {-10, 20, 50, 80}}, SetupCase{30, {-10}}, SetupCase{31, {-10, 20}}));

// Setup lays four sections, using the sequence once and starting it again; play carries on from
// there instead of restarting. City appears twice in the sequence but must share one pool of 5. It
// is laid five times in all, so that pool never has to grow.
TEST_F(SectionStreamingTest, KindsAreUsedCyclicallyAcrossSetupAndPlayWithOnePoolEach) {
  BuildWorld(BlockSpawnerObject("") + ", " + SectionSpawnerObject(std::string(City) + ", " + Forest + ", " + City));
  Play();
  // Every frame the player is near the far end again, so each frame lays one section.
  for (int frame = 0; frame < 3; ++frame) {
    MovePlayerTo(sections.back()->EndZ());
    Step();
  }
  EXPECT_EQ(SectionKinds(), (std::vector<std::string>{"SectionCity", "SectionForest", "SectionCity", "SectionCity",
                                                       "SectionForest", "SectionCity", "SectionCity"}));
  auto* pool = Zolta::ObjectPool::Instance.Get();
  auto* city = assets->Assets().Load<Zolta::PooledObjectVariable>("assets/world/pool/section_city.json");
  auto* forest = assets->Assets().Load<Zolta::PooledObjectVariable>("assets/world/pool/section_forest.json");
  EXPECT_EQ(pool->TotalCount(city), 5);
  EXPECT_EQ(pool->TotalCount(forest), 5);
  EXPECT_EQ(log.Count("Add pool: SectionCity Size: 5"), 1u);
  EXPECT_FALSE(log.Contains(Engine::LogLevel::Warning, "Instantiate new"));
}

TEST_F(SectionStreamingTest, RoadGrowsOnlyInPlayAndOnlyWhenThePlayerNearsTheEnd) {
  BuildWorld(BlockSpawnerObject("") + ", " + SectionSpawnerObject(City));
  Step(30);  // PreGame: the spawner is off
  // At 60 the end of the road at 110 is only 50 away, which would add a section in play; here the
  // count must stay at 4.
  MovePlayerTo(60);
  Step(5);
  EXPECT_EQ(Spawner().SpawnCounter(), 4u);
  Play();
  // The player goes back before the next Step, since a frame in play at 60 would lay a fifth
  // section.
  MovePlayerTo(0);
  Step(30);
  EXPECT_EQ(Spawner().SpawnCounter(), 4u) << "a player standing still never causes a section";
  MovePlayerTo(50.1f);  // 59.9 m from the end of the last section
  Step();
  EXPECT_EQ(Spawner().SpawnCounter(), 5u);
  // The fifth section moved the end to 140, still far behind the player, so two frames add exactly
  // two sections.
  MovePlayerTo(1000);  // far past the end: still one section per frame
  Step(2);
  EXPECT_EQ(Spawner().SpawnCounter(), 7u);
}

TEST_F(SectionStreamingTest, DistanceCalculatorMeasuresToTheFarEndWhileEnabled) {
  BuildWorld(BlockSpawnerObject("") + ", " + SectionSpawnerObject(City) +
             R"(, {"name": "Distance", "components": [{"type": "Zolta.DistanceCalculator", "activeGameState": "Gameplay"}]})");
  EXPECT_TRUE(log.Contains("Setup distance calculator"));
  Play();
  MovePlayerTo(25);
  Step();
  auto& calculator = *Zolta::DistanceCalculator::Instance;
  // Four sections put the far end at 110, one section length past the last one's position of 80.
  EXPECT_FLOAT_EQ(calculator.PlayerDistToWorldEnd(), 110 - 25);
  EXPECT_FLOAT_EQ(calculator.GetPositionAheadOfPlayer(10).z, 35);
}

TEST_F(SectionStreamingTest, ResetStartsTheCountersOver) {
  BuildWorld(BlockSpawnerObject("") + ", " + SectionSpawnerObject(std::string(City) + ", " + Forest));
  // Setup has already laid four sections, so the counter and the distance start from 4 and 120
  // here, not from zero.
  Spawner().ResetMe();
  EXPECT_EQ(Spawner().SpawnCounter(), 0u);
  EXPECT_EQ(Spawner().SpawnIndex(), 0);
  EXPECT_FLOAT_EQ(Spawner().SpawnedDistance(), 0);
  EXPECT_TRUE(log.Contains("Reset section spawner"));
}

TEST_F(SectionStreamingTest, HillsAreLaidAtTheirSpacingAndReturnedByTheirOwnVolume) {
  // The hill has a trigger box so that a volume can touch it, and ignoreDeactivator so that the
  // lane objects' volume leaves it alone.
  WriteContent("prefabs/test/hill.json", R"({"name": "Hill", "components": [
    {"type": "Engine.BoxCollider", "isTrigger": true, "size": [4, 4, 4]},
    {"type": "Zolta.PooledObject", "pooledObjectVariable": "assets/test/hill.json", "ignoreDeactivator": true},
    {"type": "Zolta.Hills"}]})");
  WriteContent("assets/test/hill.json", R"({"type": "Zolta.PooledObjectVariable", "name": "Hill", "obj": "prefabs/test/hill.json"})");
  BuildWorld(BlockSpawnerObject("") + R"(, {"name": "Hills", "components": [{"type": "Zolta.HillSpawner",
    "activeGameState": "Gameplay", "spawnSequence": ["assets/test/hill.json"], "objectLength": 40, "objectAmount": 4}]})");
  EXPECT_TRUE(log.Contains("<color=green>START:</color> Hills spawner"));
  EXPECT_TRUE(log.Contains("Activate Hill 2"));
  auto& spawner = *FindComponent<Zolta::HillSpawner>("/Hills");
  EXPECT_FLOAT_EQ(spawner.LastObject()->transform().Position().z, 70);
  // Three lengths of 40 make 120, which fits a last hill at 70 with its neighbour at 30.
  EXPECT_FLOAT_EQ(spawner.SpawnedDistance(), 120);
  // Hills ignore the lane objects' volumes; their own volume returns them.
  Engine::GameObject& hill = spawner.LastObject()->gameObject();
  // The order matters: the hill volume returns the hill, after which nothing could show that the
  // lane volume spares it. Both volumes sit at z 70, where they reach only the last hill.
  for (auto [marker, stillActive] : {std::pair{"Zolta.PooledObjectDeactivator", true}, std::pair{"Zolta.HillDeactivator", false}}) {
    LoadScene(std::string(R"({"scene": "World", "objects": [{"name": "Volume", "position": [0, 0, 70], "components": [
      {"type": "Engine.Rigidbody", "isKinematic": true}, {"type": "Engine.BoxCollider", "isTrigger": true},
      {"type": ")") + marker + R"("}]}]})");
    Step();
    EXPECT_EQ(hill.ActiveSelf(), stillActive) << marker;
  }
  EXPECT_EQ(Zolta::ObjectPool::Instance->StackSize(spawner.LastObject()->GetPooledObjectVariable()), 2u);
}

TEST_F(SectionStreamingTest, ASecondInstanceDestroysItselfWithItsMessage) {
  struct Case {
    const char* type;
    const char* extra;
    const char* message;
  };
  // A world without spawners, so that each First object below really is the first of its type.
  BuildWorld("");
  // The messages are matched letter for letter against the log, so a change of wording has to be
  // made in both places.
  for (Case c : {Case{"Zolta.SectionSpawner", R"(, "activeGameState": "Gameplay")", "Zolta.SectionSpawner has been found. Destroying self..."},
                 Case{"Zolta.DistanceCalculator", R"(, "activeGameState": "Gameplay")", "Zolta.DistanceCalculator has been found. Destroying self..."},
                 Case{"Zolta.DeliveryMarkers", "", "More than one Zolta.DeliveryMarkers exists. Destroying self..."},
                 Case{"Zolta.LevelManager", "", "More than on Zolta.LevelManager fiund in scene.Destroying slef..."}}) {
    std::string component = std::string(R"({"type": ")") + c.type + "\"" + c.extra + "}";
    // The type is part of both object names, which keeps the objects of one case from being found
    // in another.
    LoadScene(R"({"scene": "World", "objects": [{"name": "First )" + std::string(c.type) + R"(", "components": [)" + component +
              R"(]}, {"name": "Second )" + c.type + R"(", "components": [)" + component + "]}]}");
    // The duplicate is looked up only after a frame, by which time it must be gone while the first
    // remains.
    Step();
    EXPECT_NE(Find(std::string("/First ") + c.type), nullptr) << c.type;
    EXPECT_EQ(Find(std::string("/Second ") + c.type), nullptr) << c.type;
    EXPECT_TRUE(log.Contains(c.message)) << c.type;
  }
}

}  // namespace
