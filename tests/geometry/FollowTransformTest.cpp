/*
 * Exercises a component that keeps an object at an offset from a target, either snapping to it or
 * closing part of the gap in each frame. The offset comes from where the scene places the two
 * objects, so tests load a scene, move the target, step one frame and compare the follower's
 * position with target plus offset. The last test does the same with the game's own camera prefab.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "geometry/FollowTransform.h"
#include "support/EngineFixture.h"

namespace {

using Engine::Vector3;
using Zolta::FollowTransform;

class FollowTransformTest : public Test::EngineFixture {
 protected:
  // A target at (1, 2, 3) and a follower placed at (1, 5, -4): an offset of (0, 3, -7).
  FollowTransform& Load(const std::string& fields) {
    LoadScene(R"({"scene": "S", "objects": [{"name": "Target", "position": [1, 2, 3]},
      {"name": "Follower", "position": [1, 5, -4], "components": [
        {"type": "Zolta.FollowTransform", "target": "/Target")" + fields + "}]}]}");
    return *FindComponent<FollowTransform>("/Follower");
  }
  Engine::Transform& Target() { return Find("/Target")->transform(); }
  Vector3 FollowerPosition() { return Find("/Follower")->transform().Position(); }
};

TEST_F(FollowTransformTest, TheOffsetIsWhereTheScenePlacedItFromTheTarget) {
  // The offset written in the scene is replaced by the placed difference, (1, 5, -4) - (1, 2, 3) =
  // (0, 3, -7).
  FollowTransform& follow = Load(R"(, "offset": [9, 9, 9])");
  EXPECT_EQ(follow.offset, Vector3(0, 3, -7));
  // The method gives only the x and y of the offset, while the field holds all three.
  EXPECT_EQ(follow.Offset(), Engine::Vector2(0, 3));
}

TEST_F(FollowTransformTest, SnappingFollowsOnlyTheChosenAxes) {
  struct Case {
    const char* axes;
    Vector3 expected;  // the target moved to (10, 20, 30); the follower started at (1, 5, -4)
  };
  const Case cases[] = {
      {R"("followX": true, "followY": true, "followZ": true)", {10, 23, 23}},
      {R"("followX": false, "followY": true, "followZ": true)", {1, 23, 23}},
      {R"("followX": true, "followY": false, "followZ": false)", {10, 5, -4}},
      {R"("followX": false, "followY": false, "followZ": true)", {1, 5, 23}},
  };
  // The destination is (10, 20, 30) + (0, 3, -7) = (10, 23, 23). An axis that is not followed
  // keeps the follower's starting value.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.axes);
    Load(std::string(R"(, "snap": true, )") + c.axes);
    Target().SetPosition(Vector3(10, 20, 30));
    Step();
    EXPECT_EQ(FollowerPosition(), c.expected);
    // Both objects go before the next case, so that the paths lead to the newly loaded pair.
    runtime->DestroyImmediate(Find("/Follower"));
    runtime->DestroyImmediate(Find("/Target"));
  }
}

TEST_F(FollowTransformTest, WithoutSnapItClosesTheFollowSpeedTimesFrameTimeOfTheGap) {
  struct Case {
    float followSpeed;
    float fraction;  // of the gap closed in one 1/60 s frame
  };
  // The share closed is the speed times 1/60 s: 30 gives 0.5, which takes x from 1 to 7. A speed
  // of 600 would give 10, but the share stops at 1, so the follower does not overshoot; 0 leaves
  // it where it is.
  const Case cases[] = {{30, 0.5f}, {60, 1}, {600, 1}, {0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.followSpeed);
    FollowTransform& follow = Load(R"(, "followSpeed": )" + std::to_string(c.followSpeed));
    follow.followSpeed = c.followSpeed;
    Target().SetPosition(Vector3(13, 2, 3));  // 12 along x
    Step();
    EXPECT_NEAR(FollowerPosition().x, 1 + 12 * c.fraction, 1e-4f);
    // With the whole gap closed the follower must land exactly on the destination, so no tolerance
    // is given.
    if (c.fraction == 1) {
      EXPECT_EQ(FollowerPosition(), Vector3(13, 5, -4));
    }
    runtime->DestroyImmediate(Find("/Follower"));
    runtime->DestroyImmediate(Find("/Target"));
  }
}

TEST_F(FollowTransformTest, SetAndChangeOffsetLeaveNoChangeComponentsAlone) {
  constexpr float Keep = FollowTransform::NoChange;
  struct Case {
    bool change;
    Vector3 given;
    Vector3 expected;  // from (0, 3, -7)
  };
  // SetOffset replaces the given components and ChangeOffset adds to them: -1 and 2 on (0, 3, -7)
  // give (0, 2, -5). Negative infinity has to count as no change too, or it would spoil the offset
  // for good.
  const Case cases[] = {
      {false, {Keep, 2, Keep}, {0, 2, -7}},
      {false, {4, 5, 6}, {4, 5, 6}},
      {true, {1, Keep, Keep}, {1, 3, -7}},
      {true, {Keep, -1, 2}, {0, 2, -5}},
      {true, {-std::numeric_limits<float>::infinity(), Keep, Keep}, {0, 3, -7}},  // not above the no-change value
  };
  FollowTransform& follow = Load("");
  for (const Case& c : cases) {
    // The cases share one follower, so each starts again from the placed offset.
    follow.offset = Vector3(0, 3, -7);
    if (c.change) follow.ChangeOffset(c.given.x, c.given.y, c.given.z);
    else follow.SetOffset(c.given.x, c.given.y, c.given.z);
    EXPECT_EQ(follow.offset, c.expected);
  }
}

TEST_F(FollowTransformTest, LookingAtTargetFacesTheDestinationPoint) {
  // Speed 30 covers half of the 20 in one frame, so the follower is at z 6 with the destination
  // still ahead of it. That point lies at the follower's own height of 5, hence the level view;
  // facing the target at height 2 would tilt it down.
  Load(R"(, "lookAtTarget": true, "followSpeed": 30)");
  Target().SetPosition(Vector3(1, 2, 23));  // destination (1, 5, 16), 20 ahead
  Step();
  const Vector3 forward = Find("/Follower")->transform().Forward();
  EXPECT_NEAR(forward.x, 0, 1e-5f);
  EXPECT_NEAR(forward.y, 0, 1e-5f);
  EXPECT_NEAR(forward.z, 1, 1e-5f);
}

TEST_F(FollowTransformTest, TheMainCameraPrefabSitsBehindAndAboveItsTargetAndFollows) {
  // The scene takes prefabs from the test's own content directory, so the game's file is copied
  // there before the load.
  std::filesystem::create_directories(content.Path() / "prefabs");
  std::filesystem::copy_file(std::filesystem::path(ZOLTA_SOURCE_CONTENT_DIR) / "prefabs/main_camera.json",
                             content.Path() / "prefabs/main_camera.json");
  LoadScene(R"({"scene": "S", "objects": [{"name": "Player", "position": [2, 0, 50]},
    {"prefab": "prefabs/main_camera.json", "position": [2, 6, 41], "components": [
      {"type": "Zolta.FollowTransform", "target": "/Player", "snap": true}]}]})");
  Engine::Camera* camera = Engine::Camera::Main();
  ASSERT_NE(camera, nullptr);
  const auto* follow = camera->GetComponent<FollowTransform>();
  ASSERT_NE(follow, nullptr);
  // The placement gives (2, 6, 41) - (2, 0, 50) = (0, 6, -9), which is above and behind the
  // player.
  EXPECT_GT(follow->offset.y, 0);
  EXPECT_LT(follow->offset.z, 0);
  EXPECT_GT(camera->transform().Forward().z, 0.9f);  // looking ahead, a little down
  EXPECT_LT(camera->transform().Forward().y, 0);
  Find("/Player")->transform().SetPosition(Vector3(2, 0, 80));
  Step();
  // Snapping takes the camera all the way in one frame, here to (2, 6, 71).
  EXPECT_EQ(camera->transform().Position(), Vector3(2, 0, 80) + follow->offset);
}

}  // namespace
