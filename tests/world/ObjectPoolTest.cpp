/*
 * Exercises the object pool and the spawner that draws from it, using two small kinds written as
 * content files. Objects are taken from a kind's stack and go back to it through Release, by
 * falling too far behind, or when their spawner is destroyed. The checks follow the stack size,
 * the active flag and the log, since these show where an object currently is.
 */
#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "flow/GameManager.h"
#include "support/EngineFixture.h"
#include "world/ObjectPool.h"
#include "world/SpawnPooledObject.h"

namespace {

using Zolta::ObjectPool;
using Zolta::PooledObject;
using Zolta::PooledObjectVariable;

class ObjectPoolTest : public Test::EngineFixture {
 protected:
  void SetUp() override {
    WriteContent("prefabs/cone.json", R"({"name": "Cone", "components": [
      {"type": "Zolta.PooledObject", "pooledObjectVariable": "assets/cone.json"}]})");
    WriteContent("assets/cone.json", R"({"type": "Zolta.PooledObjectVariable", "name": "Cone", "obj": "prefabs/cone.json"})");
    // The crate shares the cone's prefab and is left out of the pool's objectsToSpawn, so it has
    // no pool until a test adds one. Several tests depend on that.
    WriteContent("assets/crate.json", R"({"type": "Zolta.PooledObjectVariable", "name": "Crate", "obj": "prefabs/cone.json"})");
    LoadScene(R"({"scene": "Pool", "objects": [
      {"name": "Pool", "components": [{"type": "Zolta.ObjectPool", "objectsToSpawn": ["assets/cone.json"]}]}]})");
  }
  ObjectPool& Pool() { return *ObjectPool::Instance; }
  // Tests call this afresh for every lookup, so they rely on repeated loads of one path leading to
  // the same pool.
  PooledObjectVariable* Kind(const std::string& name) {
    return assets->Assets().Load<PooledObjectVariable>("assets/" + name + ".json");
  }
};

TEST_F(ObjectPoolTest, WorldSetupPreCreatesInactiveNumberedObjects) {
  Zolta::GameManager::OnSetupWorld.Raise();
  EXPECT_EQ(Pool().StackSize(Kind("cone")), 10u);
  // The scene gives no size, so the default of 10 applies; the numbering runs from 0 to 9, and its
  // two ends are checked.
  for (int k : {0, 9}) {
    Engine::GameObject* object = Find("/Cone " + std::to_string(k));
    ASSERT_NE(object, nullptr) << k;
    EXPECT_FALSE(object->ActiveSelf());
  }
  EXPECT_TRUE(log.Contains("Add pool: Cone Size: 10"));
  EXPECT_TRUE(log.Contains("<color=red>END</color> Object pool setup"));
}

// A second AddPool for a kind neither resizes nor replaces its pool: 5 stays 5 after a request for
// 20. A size of -3 falls back to 10.
TEST_F(ObjectPoolTest, TheFirstSizeWinsAndZeroOrLessMeansTheDefault) {
  Pool().AddPool(Kind("crate"), 5);
  Pool().AddPool(Kind("crate"), 20);
  EXPECT_EQ(Pool().StackSize(Kind("crate")), 5u);
  Pool().AddPool(Kind("cone"), -3);
  EXPECT_EQ(Pool().StackSize(Kind("cone")), 10u);
}

TEST_F(ObjectPoolTest, AnEmptyStackGrowsWithAWarningAndReturnsKeepEveryObject) {
  Pool().AddPool(Kind("cone"), 10);
  std::vector<PooledObject*> taken;
  // Ten takes empty the stack of Cone 0 to Cone 9, so the eleventh has to create Cone 10. Once
  // released, that extra object stays in the pool, which now holds 11.
  for (int i = 0; i < 11; ++i) taken.push_back(Pool().GetPooledObject(Kind("cone")));
  EXPECT_EQ(taken.back()->gameObject().Name(), "Cone 10");
  EXPECT_TRUE(taken.back()->gameObject().ActiveSelf());
  EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "Instantiate new <color=yellow>Cone 10</color>"));
  for (PooledObject* object : taken) object->Release();
  EXPECT_EQ(Pool().StackSize(Kind("cone")), 11u);
  EXPECT_EQ(Pool().TotalCount(Kind("cone")), 11);
}

TEST_F(ObjectPoolTest, ReturnsAreGuardedAndDetachTheObject) {
  Pool().AddPool(Kind("cone"), 2);
  PooledObject* object = Pool().GetPooledObject(Kind("cone"));
  Engine::GameObject* holder = runtime->CreateGameObject("Holder");
  object->transform().SetParent(&holder->transform());
  object->Release();
  // The second Release must only warn. If it pushed the object again, the stack would count 3, and
  // two later callers could be given the same object.
  object->Release();
  EXPECT_EQ(Pool().StackSize(Kind("cone")), 2u);
  EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "Cone 1 is already in stack"));
  EXPECT_EQ(object->transform().Parent(), nullptr);
  EXPECT_FALSE(object->gameObject().ActiveSelf());
  // Asking for a kind that was never added gives null instead of creating a pool for it.
  EXPECT_EQ(Pool().GetPooledObject(Kind("crate")), nullptr);
}

TEST_F(ObjectPoolTest, AnObjectOfAKindWithoutPoolStaysWhereItIs) {
  Pool().AddPool(Kind("cone"), 1);
  PooledObject* object = Pool().GetPooledObject(Kind("cone"));
  // Release looks for the pool of the object's current kind. Switching it to the crate, which has
  // none, leaves the object with nowhere to go, so it stays active.
  object->SetPooledObjectVariable(Kind("crate"));
  object->Release();
  EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "Cone 0 cannot be returned to pool"));
  EXPECT_TRUE(object->gameObject().ActiveSelf());
}

TEST_F(ObjectPoolTest, ObjectsFallingBehindTheStartReturnThemselves) {
  Pool().AddPool(Kind("cone"), 1);
  PooledObject* object = Pool().GetPooledObject(Kind("cone"));
  // The limit lies between -9.9 and -10.1: two frames on the near side change nothing, and one
  // frame beyond it returns the object without a call to Release here.
  object->transform().SetPosition({0, 0, -9.9f});
  Step(2);
  EXPECT_TRUE(object->gameObject().ActiveSelf());
  object->transform().SetPosition({0, 0, -10.1f});
  Step();
  EXPECT_FALSE(object->gameObject().ActiveSelf());
  EXPECT_EQ(Pool().StackSize(Kind("cone")), 1u);
}

TEST_F(ObjectPoolTest, WeightedSpawnerChoosesByCumulativeChance) {
  LoadScene(R"({"scene": "Pool", "objects": [{"name": "Spawner", "components": [{"type": "Zolta.SpawnPooledObject",
    "objects": [{"PooledObject": "assets/cone.json", "Chance": 1}, {"PooledObject": "assets/crate.json", "Chance": 3}]}]}]})");
  auto& spawner = *FindComponent<Zolta::SpawnPooledObject>("/Spawner");
  struct Case {
    float draw;
    const char* kind;
  };
  // Chances 1 and 3 add up to 4, so the cone owns draws from 0 up to 0.25 and the crate those from
  // 0.25 up to 1. A draw of exactly 1 lies past the last share and chooses nothing.
  for (Case c : {Case{0.0f, "Cone"}, Case{0.2499f, "Cone"}, Case{0.25f, "Crate"}, Case{0.9999f, "Crate"}, Case{1.0f, nullptr}}) {
    const Zolta::PooledObjectSpawnChance* chosen = spawner.Choose(c.draw);
    if (!c.kind) {
      EXPECT_EQ(chosen, nullptr);
      continue;
    }
    ASSERT_NE(chosen, nullptr) << c.draw;
    EXPECT_EQ(chosen->kind->Name(), c.kind) << c.draw;
  }
}

TEST_F(ObjectPoolTest, SpawnerPlacesItsObjectAsAChildAndReleasesItWhenDestroyed) {
  Pool().AddPool(Kind("cone"), 1);
  // The pool filled before this load must still serve the spawner afterwards.
  LoadScene(R"({"scene": "Pool", "objects": [{"name": "Spawner", "position": [1, 0, 30], "components": [
    {"type": "Zolta.SpawnPooledObject", "objects": [{"PooledObject": "assets/cone.json", "Chance": 1}]}]}]})");
  auto& spawner = *FindComponent<Zolta::SpawnPooledObject>("/Spawner");
  spawner.EnableMe();
  ASSERT_NE(spawner.Spawned(), nullptr);
  EXPECT_EQ(spawner.Spawned()->transform().Parent(), &spawner.transform());
  EXPECT_FLOAT_EQ(spawner.Spawned()->transform().Position().z, 30);
  // Moved away from the spawner, it outlives it and goes back to the pool.
  spawner.Spawned()->transform().SetParent(nullptr);
  // The object is no longer a child at this point, so it can only come back if the spawner itself
  // remembers and releases it.
  Engine::Destroy(&spawner.gameObject());
  Step();
  EXPECT_EQ(Pool().StackSize(Kind("cone")), 1u);
}

}  // namespace
