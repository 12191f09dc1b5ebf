#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "vehicles/Damager.h"
#include "vehicles/Health.h"
#include "vehicles/Player.h"
#include "vehicles/VehicleFixture.h"

namespace {

// Three road sections of the game (each 30 m) under the player, the game's camera following
// it as the level rig sets it up, and a damager that takes all its health at once.
class SolidGroundTest : public Test::VehicleFixture {
 protected:
  void SetUp() override {
    StartRun(Place("world/section_city", "S0", "[0, 0, 0]") + ", " + Place("world/section_forest", "S1", "[0, 0, 30]") +
             ", " + Place("world/section_farm", "S2", "[0, 0, 60]") + ", " + Place("world/section_city", "S3", "[0, 0, 90]") +
             ", " + Place("player", "Player", "[0.75, 0, 5]") + ", " +
             Place("barrier", "Crusher", "[0, 0, 200]", R"("components": [{"type": "Zolta.Damager", "damage": 6}])") +
             R"(, {"prefab": "prefabs/main_camera.json", "position": [0, 6, -4], "components": [
                {"type": "Zolta.FollowTransform", "target": "/Player", "followX": false},
                {"type": "Zolta.LaneFitCamera", "target": "/Player"}]})");
  }
  Engine::Vector3 PlayerPosition() { return Find("/Player")->transform().Position(); }
};

TEST_F(SolidGroundTest, TheWreckFallsBackOntoTheRoadAndRestsThereWhileTheCameraKeepsItsHeight) {
  Advance(1);  // driving: the ground under the van is no obstacle
  EXPECT_FLOAT_EQ(PlayerPosition().y, 0);
  EXPECT_GT(PlayerPosition().z, 15);
  Zolta::Player::Instance->GetHealth()->TakeDamage(*FindComponent<Zolta::Damager>("/Crusher"));
  ASSERT_TRUE(Zolta::Player::Instance->IsDead());
  Engine::Camera& camera = *Engine::Camera::Main();
  float highest = 0;
  float cameraHighest = 0;
  for (int frame = 0; frame < 180; ++frame) {
    Step();
    highest = std::max(highest, PlayerPosition().y);
    cameraHighest = std::max(cameraHighest, camera.transform().Position().y);
  }
  EXPECT_GT(highest, 3);  // knocked high into the air
  EXPECT_FLOAT_EQ(cameraHighest, 6);
  const Engine::Vector3 rest = PlayerPosition();
  EXPECT_GE(rest.y, 0);
  EXPECT_LT(rest.y, 1.2f);  // on the road, upright or on its side
  EXPECT_LT(rest.z, 120);   // on the sections
  auto& body = *Zolta::Player::Instance->GetComponent<Engine::Rigidbody>();
  EXPECT_LT(glm::length(body.Velocity()), 0.05f);
  Advance(1);
  EXPECT_NEAR(PlayerPosition().y, rest.y, 0.01f);
}

}  // namespace
