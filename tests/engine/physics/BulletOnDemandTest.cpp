// The physics world makes Bullet's world only when a collider or body first comes in: a scene
// without any (a menu) steps and answers casts without it, and nothing changes once it exists.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "BulletAllocationCount.h"
#include "PhysicsTestScene.h"

namespace {

using namespace PhysicsTest;
using Engine::Vector3;

class BulletOnDemandTest : public ContactFixture {
 protected:
  // The fixture's world was made before the count began; this one is watched from its start.
  BulletOnDemandTest() {
    runtime->RemoveSystem(physics.get());
    physics = std::make_unique<Engine::PhysicsWorld>(*runtime, assets->Project().layers);
    runtime->AddSystem(physics.get());
  }

  // Does any of the casts a game makes find something?
  static bool AnyCastHits() {
    Engine::RaycastHit hit;
    bool ray = Engine::Physics::Raycast({0, 5, 0}, {0, -1, 0}, hit);
    bool box = Engine::Physics::BoxCast({0, 5, -5}, {1, 1, 1}, {0, 0, 1}, hit);
    return ray || box || hit.collider;
  }

  BulletAllocationCount allocations;
};

const std::string Plain = Object("Sign", "[0, 0, 0]", Recorder);

TEST_F(BulletOnDemandTest, ASceneWithoutCollidersStepsAndCastsWithoutBullet) {
  LoadScene(Scene({Plain, Object("Lamp", "[0, 0, 3]", "")}));
  physics->SetGravity({0, -2, 0});
  Advance(1.0);
  EXPECT_FALSE(AnyCastHits());
  EXPECT_EQ(physics->Gravity(), Vector3(0, -2, 0));
  EXPECT_EQ(allocations.Count(), 0);
  EXPECT_EQ(Heard("/Sign"), Entries{});
}

TEST_F(BulletOnDemandTest, TheFirstColliderBringsBulletAndIsMetAtOnce) {
  LoadScene(Scene({Plain}));
  Advance(0.1);
  ASSERT_FALSE(AnyCastHits());
  LoadScene(Scene({Object("Ground", "[0, 0, 0]", Box), Object("Coin", "[0, 0, 6]", Trigger + ", " + Recorder),
                   Object("Mover", "[0, 0, 3]", Kinematic + ", " + Box)}));
  EXPECT_GT(allocations.Count(), 0);
  EXPECT_TRUE(RayDownHits("Ground", 0));
  Find("/Mover")->transform().SetPosition({0, 0, 6});
  Advance(0.02);
  EXPECT_EQ(Heard("/Coin"), Entries{"trigger Mover"});
}

TEST_F(BulletOnDemandTest, GravitySetBeforeBulletExistsPullsTheFirstBody) {
  physics->SetGravity({0, -2, 0});
  Advance(0.1);
  LoadScene(Scene({Object("Body", "[0, 10, 0]", Dynamic + ", " + Box)}));
  double before = runtime->Clock().fixedTime;
  Advance(1.0);
  int steps = static_cast<int>(std::lround((runtime->Clock().fixedTime - before) / 0.02));
  ASSERT_GT(steps, 40);
  // Semi-implicit Euler: after n steps of dt the drop is g dt^2 n(n+1)/2.
  EXPECT_NEAR(Find("/Body")->transform().Position().y, 10 - 2 * 0.0004 * steps * (steps + 1) / 2, 1e-3);
}

}  // namespace
