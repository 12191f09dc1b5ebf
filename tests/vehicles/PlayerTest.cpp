/*
 * Takes the player prefab through a survived hit, a fatal hit and the arrival of a second player,
 * and checks how its health, mover, lane input, model and body change together. Damagers are
 * handed to TakeDamage directly, so the moment of the hit is exact and the waits after it can be
 * measured from there.
 */
#include <gtest/gtest.h>

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "vehicles/Damager.h"
#include "vehicles/InputReader.h"
#include "vehicles/Player.h"
#include "vehicles/SwipeLaneInput.h"
#include "vehicles/VehicleFixture.h"
#include "vehicles/VehicleMover.h"

namespace {

using Zolta::Player;

// The game's player prefab on lane Right at full speed, and two damagers that hit it directly.
class PlayerTest : public Test::VehicleFixture {
 protected:
  // Crusher is the barrier prefab with its damage set to 6, which empties the player's health in
  // one hit, while the plain Barrier takes only 1.
  void SetUp() override {
    StartRun(Place("player", "Player", "[0.75, 0, 0]") + ", " + Place("barrier", "Barrier", "[0, 0, 50]") + ", " +
             Place("barrier", "Crusher", "[0, 0, 60]", R"("components": [{"type": "Zolta.Damager", "damage": 6}])"));
    auto count = [](void* n) { ++*static_cast<int*>(n); };
    Player::OnHurt.Subscribe(Engine::Delegate<>::Bound(&hurts, count));
    Player::OnHurtComplete.Subscribe(Engine::Delegate<>::Bound(&recoveries, count));
    Player::OnDie.Subscribe(Engine::Delegate<>::Bound(&deaths, count));
  }
  // The events are static and outlive the fixture, but their delegates point at its counters. Left
  // subscribed, they would write to a destroyed object in the next test that hurts a player.
  void TearDown() override {
    Player::OnHurt.Clear();
    Player::OnHurtComplete.Clear();
    Player::OnDie.Clear();
  }
  Player& ThePlayer() { return *Player::Instance; }
  Zolta::Health& Health() { return *ThePlayer().GetHealth(); }
  Zolta::Damager& Hit(const char* name) { return *FindComponent<Zolta::Damager>(std::string("/") + name); }
  Engine::MeshRenderer& Model() { return *FindComponent<Engine::MeshRenderer>("/Player/Model"); }
  Zolta::VehicleMover& Mover() { return *ThePlayer().GetVehicleMover(); }

  int hurts = 0;
  int recoveries = 0;
  int deaths = 0;
};

TEST_F(PlayerTest, ASurvivedHitStartsAOneSecondHurtPhase) {
  Health().TakeDamage(Hit("Barrier"));
  EXPECT_EQ(Health().CurrentHealth(), 5);
  EXPECT_EQ(hurts, 1);
  EXPECT_TRUE(Health().IsInvincible());
  EXPECT_FLOAT_EQ(Mover().ThrottleMultiplier(), 0.35f);
  EXPECT_FALSE(Model().Enabled());

  Advance(0.15);
  EXPECT_TRUE(Model().Enabled());  // the flicker: hidden 0.1 s, shown 0.1 s
  // The command is ignored during the hurt phase. The same command is raised again after recovery
  // and then moves the car from Right to Left.
  Zolta::InputReader::OnMoveLeft.Raise();
  EXPECT_EQ(FindComponent<Zolta::SwipeLaneInput>("/Player")->GetLane(), Zolta::Lane::Right);
  Health().TakeDamage(Hit("Barrier"));
  EXPECT_TRUE(log.Contains("Player is invincible."));
  // This makes 0.15 + 0.8 = 0.95 s, still inside the phase. The next 0.1 s leads to 1.05 s, just
  // past its end.
  Advance(0.8);
  EXPECT_EQ(recoveries, 0);

  Advance(0.1);
  EXPECT_EQ(recoveries, 1);
  EXPECT_EQ(Health().CurrentHealth(), 5);
  EXPECT_FALSE(Health().IsInvincible());
  EXPECT_FLOAT_EQ(Mover().ThrottleMultiplier(), 1);
  EXPECT_TRUE(Model().Enabled());
  Zolta::InputReader::OnMoveLeft.Raise();
  EXPECT_EQ(FindComponent<Zolta::SwipeLaneInput>("/Player")->GetLane(), Zolta::Lane::Left);
}

TEST_F(PlayerTest, AHitThatEmptiesTheHealthKnocksTheWreckAwayAndEndsTheRun) {
  // Taken before the hit, because the explosion is placed relative to this point and the wreck
  // flies off from it.
  Engine::Vector3 at = ThePlayer().transform().Position();
  Health().TakeDamage(Hit("Crusher"));
  EXPECT_EQ(deaths, 1);
  EXPECT_EQ(hurts, 0);
  EXPECT_TRUE(ThePlayer().IsDead());
  EXPECT_TRUE(Model().Enabled());  // no flicker
  EXPECT_FALSE(Mover().Enabled());
  auto& body = *ThePlayer().GetComponent<Engine::Rigidbody>();
  // A kinematic body would not be moved by its velocity, so the launch below depends on this
  // switch.
  EXPECT_FALSE(body.IsKinematic());
  // Forward is +z: 20 m/s ahead and 15 m/s up.
  EXPECT_NEAR(body.Velocity().x, 0, 1e-4f);
  EXPECT_NEAR(body.Velocity().y, 15, 1e-4f);
  EXPECT_NEAR(body.Velocity().z, 20, 1e-4f);
  // As a trigger the wreck would pass through other colliders; a solid one can bump into them.
  EXPECT_FALSE(ThePlayer().GetComponent<Engine::Collider>()->IsTrigger());
  Engine::GameObject& explosion = *Find("/BigExplosion");
  EXPECT_TRUE(explosion.ActiveSelf());
  EXPECT_EQ(explosion.transform().Position(), at + Engine::Vector3(0, 1, 2));
  Advance(0.5);
  EXPECT_GT(ThePlayer().transform().Position().y, 1);  // flying, no longer driven
}

TEST_F(PlayerTest, ASecondPlayerDestroysItself) {
  LoadScene(R"({"scene": "More", "objects": [{"name": "Twin", "components": [{"type": "Zolta.Player"}]}]})");
  Step();
  EXPECT_EQ(Find("/Twin"), nullptr);
  // The text is matched letter for letter, spelling included, so it has to change together with
  // the message that Player logs.
  EXPECT_TRUE(log.Contains("More than on Zolta.Player fiund in scene.Destroying slef..."));
  EXPECT_EQ(&Player::Instance->gameObject(), Find("/Player"));
}

}  // namespace
