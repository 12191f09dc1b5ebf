/*
 * Each LateUpdate measures how far along the view the road must fit and sets the camera's field of
 * view from that, the lane width and the aspect.
 */
#include "geometry/LaneFitCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "vehicles/VehicleMover.h"

namespace Zolta {
namespace {

constexpr int LanesPerSide = 2;

}  // namespace

float LaneFitCamera::FittingFieldOfView(float halfWidth, float cameraX, float depth, float aspect,
                                        float minFieldOfView) {
  if (depth <= 0 || aspect <= 0) return minFieldOfView;
  const float reach = halfWidth + std::abs(cameraX);  // to the farther road edge
  // With reach 6, depth 6 and aspect 0.5 the tangent is 2, giving about 127 degrees. At aspect 2
  // it is 0.5, about 53 degrees, so a minimum of 60 wins.
  const float tanVertical = reach / depth / aspect;
  return std::max(minFieldOfView, 2.0f * glm::degrees(std::atan(tanVertical)));
}

void LaneFitCamera::Awake() { camera = GetComponent<Engine::Camera>(); }

void LaneFitCamera::Fit() {
  Engine::Camera* view = camera.Get();
  const Engine::Transform* followed = target.Get();
  if (!view || !followed) return;
  const float laneWidth = registry ? registry->LaneWidth() : VehicleMover::FallbackLaneWidth;
  const Engine::Transform& own = transform();
  const Engine::Vector3 position = own.Position();
  // A ground point at the camera's own x, so sideways distance adds nothing to the depth.
  const Engine::Vector3 tail(position.x, 0.0f, followed->Position().z - nearReach);
  const float depth = glm::dot(tail - position, own.Forward());
  view->fieldOfView =
      FittingFieldOfView(LanesPerSide * laneWidth + margin, position.x, depth, view->aspect, minFieldOfView);
}

}  // namespace Zolta
