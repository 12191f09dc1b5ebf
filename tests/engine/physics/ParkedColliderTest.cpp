// A disabled static collider stays parked in Bullet (so enabling it again allocates nothing):
// parked, it is never hit, touched or reported; back, it meets others where it now is.
#include <gtest/gtest.h>

#include <cmath>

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

}  // namespace
