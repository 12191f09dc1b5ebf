#include "geometry/RotateMe.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace Zolta {

void RotateMe::Update() {
  // Without an axis the rotation is left exactly as it is, not taken through Euler angles.
  if (!x && !y && !z) return;
  Engine::Transform& own = transform();
  const float turn = rotateAmount * Engine::Time::DeltaTime();
  Engine::Vector3 angles = Engine::Math::EulerAngles(own.Rotation());
  if (x) angles.x += turn;
  if (y) angles.y += turn;
  if (z) angles.z += turn;
  own.SetRotation(Engine::Math::Euler(angles));
}

}  // namespace Zolta
