/*
 * Checks a camera's conversions between world, viewport, screen and clip space, and the choice of
 * the main camera. The fixture loads one camera from a scene, and the tests place points relative
 * to its transform, so the expected results don't depend on its position or turn. The inverse
 * conversions are checked by going there and back. A second fixture starts without a scene to test
 * several cameras together.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "support/EngineFixture.h"

namespace {

using Engine::Camera;
using Engine::Vector3;

// A camera at (0, 2, -10), turned 30 degrees to the right (about +y).
class CameraTest : public Test::EngineFixture {
 protected:
  void SetUp() override {
    LoadScene(R"({"scene": "S", "objects": [
      {"name": "Eye", "position": [0, 2, -10], "rotation": [0, 30, 0],
       "components": [{"type": "Engine.Camera", "fieldOfView": 50, "near": 0.5, "far": 200, "main": true}]}]})");
    camera = FindComponent<Camera>("/Eye");
    // A fatal failure in SetUp keeps the test body from running, so the tests can use the pointer
    // without checking it.
    ASSERT_NE(camera, nullptr);
  }
  // A world point on the camera's axis, so its distance is also its depth in front of the camera.
  Vector3 Ahead(float distance) const { return camera->transform().Position() + camera->transform().Forward() * distance; }

  Camera* camera = nullptr;
};

TEST_F(CameraTest, LoadsItsFieldsAndIsMain) {
  EXPECT_EQ(Camera::Main(), camera);
  EXPECT_FLOAT_EQ(camera->fieldOfView, 50);
  EXPECT_FLOAT_EQ(camera->near, 0.5f);
  EXPECT_FLOAT_EQ(camera->far, 200);
  // The scene sets no aspect, so this is the default for a portrait picture: 1080 / 1920 = 0.5625.
  EXPECT_FLOAT_EQ(camera->aspect, 1080.0f / 1920.0f);
}

TEST_F(CameraTest, PointStraightAheadIsTheViewportCentreAtItsDistance) {
  const Vector3 v = camera->WorldToViewportPoint(Ahead(7));
  EXPECT_NEAR(v.x, 0.5f, 1e-5f);
  EXPECT_NEAR(v.y, 0.5f, 1e-5f);
  // The third component is the distance in world units, not a depth scaled to 0..1.
  EXPECT_NEAR(v.z, 7.0f, 1e-4f);
}

TEST_F(CameraTest, RightAndUpOfTheCameraMapRightAndUpOnTheViewport) {
  // A step along one camera axis must move only the matching viewport coordinate; the turned
  // camera would show a mix-up of world and camera axes.
  const Vector3 right = camera->WorldToViewportPoint(Ahead(7) + camera->transform().Right());
  const Vector3 up = camera->WorldToViewportPoint(Ahead(7) + camera->transform().Up());
  EXPECT_GT(right.x, 0.5f);
  EXPECT_NEAR(right.y, 0.5f, 1e-5f);
  EXPECT_GT(up.y, 0.5f);
  EXPECT_NEAR(up.x, 0.5f, 1e-5f);
}

TEST_F(CameraTest, TopEdgeOfTheViewIsHalfTheFieldOfViewUp) {
  // Half of the 50 degree field of view is 25, so at distance 7 the top edge is 7 * tan(25°),
  // about 3.26 up. The field of view is vertical, and the right edge follows from the aspect: 3.26
  // * 0.5625, about 1.84.
  const float halfHeight = 7 * std::tan(glm::radians(25.0f));
  const Vector3 v = camera->WorldToViewportPoint(Ahead(7) + camera->transform().Up() * halfHeight +
                                                 camera->transform().Right() * halfHeight * camera->aspect);
  EXPECT_NEAR(v.x, 1.0f, 1e-4f);
  EXPECT_NEAR(v.y, 1.0f, 1e-4f);
}

TEST_F(CameraTest, ViewportAndWorldPointsRoundTrip) {
  // The last point lies outside the 0..1 range: off-screen points must convert too, without
  // clamping.
  for (const Vector3& viewport : {Vector3(0.5f, 0.5f, 3), Vector3(0.1f, 0.9f, 12), Vector3(1.2f, -0.3f, 50)}) {
    const Vector3 world = camera->ViewportToWorldPoint(viewport);
    const Vector3 back = camera->WorldToViewportPoint(world);
    EXPECT_NEAR(glm::length(back - viewport), 0.0f, 1e-3f) << viewport.x << " " << viewport.y << " " << viewport.z;
  }
}

TEST_F(CameraTest, ScreenPointsArePixelsFromTheBottomLeft) {
  const Engine::Vector2 screen(1080, 1920);
  const Vector3 world = camera->ViewportToWorldPoint({0.25f, 0.75f, 9});
  const Vector3 pixel = camera->WorldToScreenPoint(world, screen);
  // 0.25 * 1080 = 270 and 0.75 * 1920 = 1440. With y counted from the top it would be 480 instead.
  EXPECT_NEAR(pixel.x, 270, 0.05f);
  EXPECT_NEAR(pixel.y, 1440, 0.05f);
  EXPECT_NEAR(glm::length(camera->ScreenToWorldPoint(pixel, screen) - world), 0.0f, 1e-3f);
}

TEST_F(CameraTest, ClipSpaceDepthRunsFromNearToFar) {
  const Engine::Matrix4 viewProjection = camera->ProjectionMatrix() * camera->ViewMatrix();
  // The distances are the scene's near and far planes, which OpenGL's convention maps to -1 and 1
  // after the division by w.
  for (auto [distance, ndcZ] : {std::pair{0.5f, -1.0f}, std::pair{200.0f, 1.0f}}) {
    const Engine::Vector4 clip = viewProjection * Engine::Vector4(Ahead(distance), 1);
    // A point in front of the camera needs a positive w; a negative one would flip the signs in
    // the division below.
    EXPECT_GT(clip.w, 0);
    EXPECT_NEAR(clip.z / clip.w, ndcZ, 1e-4f) << distance;
  }
}

class CameraMainTest : public Test::EngineFixture {};

TEST_F(CameraMainTest, MainIsTheFirstLiveCameraWithMainSet) {
  LoadScene(R"({"scene": "T", "objects": [
    {"name": "Side", "components": [{"type": "Engine.Camera"}]},
    {"name": "First", "components": [{"type": "Engine.Camera", "main": true}]},
    {"name": "Second", "components": [{"type": "Engine.Camera", "main": true}]}]})");
  EXPECT_EQ(Camera::Main(), FindComponent<Camera>("/First"));
  // Either an inactive object or a disabled component takes a camera out of the choice. Side is
  // still live at the end, but without main set it is no substitute, so the result is null.
  Find("/First")->SetActive(false);
  EXPECT_EQ(Camera::Main(), FindComponent<Camera>("/Second"));
  FindComponent<Camera>("/Second")->SetEnabled(false);
  EXPECT_EQ(Camera::Main(), nullptr);
}

}  // namespace
