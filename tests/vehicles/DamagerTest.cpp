#include <gtest/gtest.h>

#include "engine/physics/Rigidbody.h"
#include "flow/GameManager.h"
#include "vehicles/ActivateVehicleBasedOnDistanceToPlayer.h"
#include "vehicles/Damager.h"
#include "vehicles/Health.h"
#include "vehicles/VehicleFixture.h"
#include "vehicles/VehicleMover.h"
#include "world/ObjectPool.h"

namespace {

using Zolta::Damager;
using Zolta::Health;

// A victim (health, kinematic trigger box) slid along z into a damager at the origin, keeping
// a sideways and upward offset, so the contact happens at exactly that offset.
class DamagerTest : public Test::VehicleFixture {
 protected:
  void StartWith(const std::string& damager, const std::string& victimBox = R"("isTrigger": true)") {
    StartRun(damager + R"(, {"name": "Victim", "position": [0, 0, -3], "components": [
      {"type": "Engine.Rigidbody", "isKinematic": true},
      {"type": "Engine.BoxCollider", "center": [0, 0.5, 0], )" + victimBox + R"(},
      {"type": "Zolta.Health", "maxHealth": 6}]})");
    FindComponent<Damager>("/Damager")->OnDamage.Subscribe(Engine::Delegate<bool>::Bound(&damageEvents, &Count));
  }
  static void Count(void* counter, bool) { ++*static_cast<int*>(counter); }
  // Slides the victim at (x, y) from z = -3 to z = 3 in steps of 0.1 m, one physics step each.
  void SlideVictim(float x, float y) {
    Engine::Transform& victim = Find("/Victim")->transform();
    for (float z = -3; z <= 3; z += 0.1f) {
      victim.SetPosition({x, y, z});
      runtime->StepFrames(1, 0.02f);  // one physics step
    }
  }
  Health& Victim() { return *FindComponent<Health>("/Victim"); }
  // The flash was played above and ahead of the damager (it has switched itself off since).
  bool Flashed() { return Find("/Flash")->transform().Position() == Engine::Vector3(0, 1, 2); }

  int damageEvents = 0;
};

struct SideCase {
  const char* name;
  float x;
  float y;
  bool hurt;
};

class DamagerSideTest : public DamagerTest, public ::testing::WithParamInterface<SideCase> {};

TEST_P(DamagerSideTest, HurtsFromTheSideButNotFromAboveAndAlwaysFlashes) {
  const SideCase& c = GetParam();
  StartWith(Place("barrier", "Damager", "[0, 0, 0]"));
  SlideVictim(c.x, c.y);
  EXPECT_EQ(Victim().CurrentHealth(), c.hurt ? 5 : 6);
  EXPECT_EQ(damageEvents, 1);
  EXPECT_TRUE(Flashed());
}

// The barrier is 1 m wide and 0.7 m high; the victim's box is 1 m on each side.
INSTANTIATE_TEST_SUITE_P(DamagerOffsets, DamagerSideTest,
                         ::testing::Values(SideCase{"SameXAndY", 0, 0, true}, SideCase{"Beside", 0.8f, 0, true},
                                           SideCase{"SlightlyAboveTheSide", 0.9f, 0.22f, true},
                                           SideCase{"JustAboveTheLimit", 0.9f, 0.24f, false},
                                           SideCase{"Above", 0, 0.5f, false}, SideCase{"AboveAslant", 0.3f, 0.5f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DamagerTest, AZeroDamagerHurtsNobodyYetFlashesAndAnnounces) {
  StartWith(Place("barrier", "Damager", "[0, 0, 0]", R"("components": [{"type": "Zolta.Damager", "damage": 0}])"));
  SlideVictim(0, 0);
  EXPECT_EQ(Victim().CurrentHealth(), 6);
  EXPECT_TRUE(log.Contains("Damager Damager has no damage: 0"));
  EXPECT_EQ(damageEvents, 1);
  EXPECT_TRUE(Flashed());
}

struct SolidCase {
  const char* name;
  bool triggerOnly;
  int health;
  int events;
};

class DamagerSolidTest : public DamagerTest, public ::testing::WithParamInterface<SolidCase> {};

TEST_P(DamagerSolidTest, SolidCollisionsHurtOnlyWhenNotTriggerOnlyAndNeverFlash) {
  const SolidCase& c = GetParam();
  StartWith(R"({"name": "Damager", "components": [{"type": "Engine.BoxCollider", "center": [0, 0.5, 0]},
    {"type": "Zolta.Damager", "damage": 1, "triggerOnly": )" + std::string(c.triggerOnly ? "true" : "false") + "}]}",
            R"("isTrigger": false)");
  SlideVictim(0, 0.5f);  // from above: a solid hit has no height test
  EXPECT_EQ(Victim().CurrentHealth(), c.health);
  EXPECT_EQ(damageEvents, c.events);
  EXPECT_FALSE(Flashed());
}

INSTANTIATE_TEST_SUITE_P(DamagerKinds, DamagerSolidTest,
                         ::testing::Values(SolidCase{"Solid", false, 5, 1}, SolidCase{"TriggerOnly", true, 6, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// A pooled traffic vehicle the player drives into: knocked away, back in its pool four seconds of
// run time later, and handed out again kinematic and driving.
class KnockTest : public Test::VehicleFixture {
 protected:
  void SetUp() override {
    StartRun(Place("player", "Player", "[0.75, 0, 0]"));
    kind = assets->Assets().Load<Zolta::PooledObjectVariable>("assets/pool/traffic_car.json");
    Zolta::ObjectPool::Instance->AddPool(kind, 1);
  }
  Zolta::PooledObject& HandOut(float z) {
    Zolta::PooledObject& car = *Zolta::ObjectPool::Instance->GetPooledObject(kind);
    car.transform().SetPositionAndRotation({0.75f, 0, z}, Engine::Quaternion(1, 0, 0, 0));
    car.EnableMe();
    return car;
  }

  Zolta::PooledObjectVariable* kind = nullptr;
};

TEST_F(KnockTest, AKnockedVehicleFliesReturnsAfterFourSecondsAndComesBackDriving) {
  Zolta::PooledObject& car = HandOut(10);
  auto& body = *car.GetComponent<Engine::Rigidbody>();
  auto& mover = *car.GetComponent<Zolta::VehicleMover>();
  auto& wake = *car.GetComponent<Zolta::ActivateVehicleBasedOnDistanceToPlayer>();
  int bumps = 0;
  car.GetComponent<Damager>()->OnBumpMe.Subscribe(Engine::Delegate<>::Bound(&bumps, [](void* n) { ++*static_cast<int*>(n); }));
  while (!bumps && runtime->Clock().time < 5) Step();
  ASSERT_EQ(bumps, 1);
  float knockedAt = Zolta::GameManager::Instance->GameTime();
  EXPECT_FALSE(body.IsKinematic());
  EXPECT_NEAR(body.Velocity().y, 10, 0.25f);
  EXPECT_NEAR(body.Velocity().z, 10, 0.25f);  // straight ahead of the player, so away along +z
  EXPECT_FALSE(mover.Enabled());
  EXPECT_FALSE(wake.Enabled());
  EXPECT_EQ(Find("/Player")->GetComponent<Health>()->CurrentHealth(), 4);

  while (car.gameObject().ActiveSelf() && runtime->Clock().time < 10) Step();
  EXPECT_NEAR(Zolta::GameManager::Instance->GameTime() - knockedAt, Damager::KnockedSeconds, 0.05f);

  float playerZ = Find("/Player")->transform().Position().z;
  Zolta::PooledObject& again = HandOut(playerZ + 30);
  ASSERT_EQ(&again, &car);
  EXPECT_TRUE(body.IsKinematic());
  EXPECT_FALSE(car.GetComponent<Damager>()->IsKnocked());
  Advance(0.5);
  EXPECT_TRUE(mover.Enabled());
  EXPECT_GT(car.transform().Position().z, playerZ + 32);
  EXPECT_FLOAT_EQ(car.transform().Position().y, 0);
}

}  // namespace
