// A disabled static collider stays parked in Bullet (so enabling it again allocates nothing):
// parked, it is never hit, touched or reported; back, it meets others where it now is.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "BulletAllocationCount.h"
#include "PhysicsTestScene.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

namespace {

using namespace PhysicsTest;

using Engine::Vector3;

struct Return {
  const char* name;
  void (*leave)(Engine::GameObject& coin);
  void (*back)(Engine::GameObject& coin);
};

class ParkedColliderTest : public ContactFixture, public ::testing::WithParamInterface<Return> {
 protected:
  // Drives /Mover along z through every place the coin has been, one fixed step per stride.
  void DriveMover(float fromZ, float toZ) {
    Engine::Transform& t = Find("/Mover")->transform();
    for (float z = fromZ; z <= toZ; z += 0.25f) {
      t.SetPosition({0, 0, z});
      Advance(0.02);
    }
  }
};

TEST_P(ParkedColliderTest, ComesBackWhereItWasMovedToAndOnlyThere) {
  LoadScene(Scene({Object("Mover", "[0, 0, -3]", Kinematic + ", " + Box + ", " + Recorder),
                   Object("Coin", "[0, 0, 0]", Trigger + ", " + Recorder)}));
  Engine::GameObject& coin = *Find("/Coin");
  Step();
  GetParam().leave(coin);
  coin.transform().SetPosition({0, 0, 6});
  Step();
  EXPECT_FALSE(RayDownHits("Coin", 0));
  EXPECT_FALSE(RayDownHits("Coin", 6));
  DriveMover(-3, 8);
  EXPECT_EQ(Heard("/Mover"), Entries{});

  GetParam().back(coin);
  EXPECT_TRUE(RayDownHits("Coin", 6));
  EXPECT_FALSE(RayDownHits("Coin", 0));
  DriveMover(-3, 3);  // the old place
  EXPECT_EQ(Heard("/Mover"), Entries{});
  DriveMover(3, 8);  // the new one
  EXPECT_EQ(Heard("/Mover"), Entries{"trigger Coin"});
  EXPECT_EQ(Heard("/Coin"), Entries{"trigger Mover"});
}

TEST_P(ParkedColliderTest, ParkedForLongItComesBackWithoutBulletAllocating) {
  LoadScene(Scene({Object("Mover", "[0, 0, -3]", Kinematic + ", " + Box + ", " + Recorder),
                   Object("Coin", "[0, 0, 0]", Trigger + ", " + Recorder)}));
  Engine::GameObject& coin = *Find("/Coin");
  Step();
  GetParam().leave(coin);
  // Bullet would have moved an unset box to its still tree long since, and moving it back
  // takes new tree nodes.
  Advance(2.0);
  BulletAllocationCount allocations;
  coin.transform().SetPosition({0, 0, -3});
  GetParam().back(coin);
  Step();
  EXPECT_EQ(allocations.Count(), 0);
  EXPECT_EQ(Heard("/Mover"), Entries{"trigger Coin"});
}

INSTANTIATE_TEST_SUITE_P(
    Ways, ParkedColliderTest,
    ::testing::Values(
        Return{"ColliderDisabled", [](Engine::GameObject& coin) { coin.GetComponent<Engine::Collider>()->SetEnabled(false); },
               [](Engine::GameObject& coin) { coin.GetComponent<Engine::Collider>()->SetEnabled(true); }},
        Return{"ObjectDeactivated", [](Engine::GameObject& coin) { coin.SetActive(false); },
               [](Engine::GameObject& coin) { coin.SetActive(true); }}),
    [](const auto& info) { return std::string(info.param.name); });

class ParkedGroundTest : public Test::EngineFixture {};

TEST_F(ParkedGroundTest, ABoxRestingOnDisabledGroundFallsThroughIt) {
  LoadScene(Scene({Object("Ground", "[0, -0.5, 0]", R"({"type": "Engine.BoxCollider", "size": [10, 1, 10]})"),
                   Object("Crate", "[0, 0.5, 0]", Dynamic + ", " + Box)}));
  Advance(0.5);
  float resting = Find("/Crate")->transform().Position().y;
  EXPECT_NEAR(resting, 0.5f, 0.05f);
  Find("/Ground")->GetComponent<Engine::Collider>()->SetEnabled(false);
  Advance(0.5);
  EXPECT_LT(Find("/Crate")->transform().Position().y, resting - 0.5f);
}

// The world grows Bullet's lists when its first object joins, not when it is made.
TEST_F(ParkedGroundTest, ARowOfCratesSettlingOnTheGroundAllocatesNothingInBullet) {
  std::vector<std::string> objects{Object("Ground", "[0, -0.5, 0]", R"({"type": "Engine.BoxCollider", "size": [40, 1, 4]})")};
  for (int i = 0; i < 16; ++i) {
    std::string position = "[";
    position += std::to_string(i * 0.95f - 8);
    position += ", 0.5, 0]";
    objects.push_back(Object("Crate" + std::to_string(i), position, Dynamic + ", " + Box));
  }
  LoadScene(Scene(objects));
  BulletAllocationCount allocations;
  Advance(0.5);
  EXPECT_EQ(allocations.Count(), 0);
  EXPECT_NEAR(Find("/Crate0")->transform().Position().y, 0.5f, 0.05f);
}

}  // namespace
