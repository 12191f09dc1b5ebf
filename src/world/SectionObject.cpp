/*
 * Derives a local x and a rotation from the stored lane, whose sign tells the side of the road.
 */
#include "world/SectionObject.h"

#include "engine/core/Transform.h"

namespace Zolta {

namespace {

constexpr float RegistryLaneWidth = 1.5f;  // the registry's default, for objects set up without one

float LaneSign(Lane lane) {
  int value = static_cast<int>(lane);
  return static_cast<float>((value > 0) - (value < 0));
}

}  // namespace

float SectionObject::LaneX(float laneWidth) const {
  float sign = LaneSign(lane);
  // With lane width 1.5 and extraLaneWidth 1, a lane of sign 1 lands at 0.75; a far lane adds
  // another 1.5 and lands at 2.25.
  float x = extraLaneWidth * sign * laneWidth * 0.5f;
  if (lane == Zolta::Lane::FarLeft || lane == Zolta::Lane::FarRight) x += extraLaneWidth * laneWidth * sign;
  return x;
}

void SectionObject::ApplyLanePlacement() {
  Engine::Transform& placement = transform();
  float laneWidth = registry ? registry->LaneWidth() : RegistryLaneWidth;
  Engine::Vector3 position = placement.LocalPosition();
  placement.SetLocalPosition({LaneX(laneWidth), yHeight, position.z});
  bool toTheLeft = LaneSign(lane) < 0;
  // A sign of 0 counts as not left and gets the half turn.
  if (xScaleMatchesLaneOffset) placement.SetRotation(Engine::Math::Euler(0, toTheLeft ? 0.0f : 180.0f, 0));
  if (turnToFaceRoad && lane != Zolta::Lane::None) {
    Engine::Quaternion quarterTurn = Engine::Math::AngleAxis(toTheLeft ? 90.0f : -90.0f, {0, 1, 0});
    // Multiplying from the left turns about the world's y axis, on top of any half turn just set.
    placement.SetRotation(quarterTurn * placement.Rotation());
  }
}

}  // namespace Zolta
