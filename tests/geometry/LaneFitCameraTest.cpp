#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "geometry/LaneFitCamera.h"
#include "vehicles/VehicleFixture.h"

namespace {

using Engine::Vector3;

// The game's camera prefab where the level rig puts it: 6 m up and 9 m behind the player,
// over the middle of the road.
class LaneFitCameraTest : public Test::VehicleFixture {
 protected:
  void SetUp() override {
    StartRun(R"({"name": "Player", "position": [0.75, 0, 40]},
      {"prefab": "prefabs/main_camera.json", "position": [0, 6, 31], "components": [
        {"type": "Zolta.FollowTransform", "target": "/Player", "followX": false},
        {"type": "Zolta.LaneFitCamera", "target": "/Player"}]})");
  }
};

TEST_F(LaneFitCameraTest, VansInTheOuterLanesAreWhollyOnEveryScreenShape) {
  const struct {
    const char* shape;
    float aspect;
  } screens[] = {{"9:20", 9.0f / 20}, {"9:16", 9.0f / 16}, {"3:4", 3.0f / 4}, {"16:9", 16.0f / 9}, {"21:9", 21.0f / 9}};
  Engine::Camera& camera = *Engine::Camera::Main();
  for (const auto& screen : screens) {
    SCOPED_TRACE(screen.shape);
    camera.aspect = screen.aspect;
    Step();
    EXPECT_GE(camera.fieldOfView, 60);  // wide screens keep the configured view
    // A van's box (0.9 wide, 1.1 high, 1.9 long) at the player's z, in the far-left and far-right lanes.
    for (float laneX : {-2.25f, 2.25f}) {
      for (float dx : {-0.45f, 0.45f}) {
        for (float y : {0.0f, 1.1f}) {
          for (float dz : {-0.95f, 0.95f}) {
            const Vector3 corner(laneX + dx, y, 40 + dz);
            const Vector3 seen = camera.WorldToViewportPoint(corner);
            EXPECT_GT(seen.x, 0) << corner.x << " " << corner.y << " " << corner.z;
            EXPECT_LT(seen.x, 1) << corner.x << " " << corner.y << " " << corner.z;
            EXPECT_GT(seen.y, 0);
            EXPECT_LT(seen.y, 1);
          }
        }
      }
    }
  }
}

TEST_F(LaneFitCameraTest, TheViewWidensOnlyAsFarAsTheRoadNeeds) {
  using Zolta::LaneFitCamera;
  // Half-width 3 at depth 10 from the middle: tan(half horizontal) 0.3.
  EXPECT_NEAR(LaneFitCamera::FittingFieldOfView(3, 0, 10, 0.3f, 30), 90, 1e-3f);
  EXPECT_NEAR(LaneFitCamera::FittingFieldOfView(3, 1, 10, 0.4f, 30), 90, 1e-3f);  // off-centre: the far edge counts
  EXPECT_FLOAT_EQ(LaneFitCamera::FittingFieldOfView(3, 0, 10, 2, 30), 30);
}

}  // namespace
