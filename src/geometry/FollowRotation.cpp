/*
 * Rebuilds the object's rotation each frame from a per-axis mix of two sets of Euler angles;
 * without a source it changes nothing.
 */
#include "geometry/FollowRotation.h"

namespace Zolta {

void FollowRotation::Update() {
  const Engine::Transform* followed = source.Get();
  if (!followed) return;
  Engine::Transform& own = transform();
  const Engine::Vector3 theirs = Engine::Math::EulerAngles(followed->Rotation());
  const Engine::Vector3 mine = Engine::Math::EulerAngles(own.Rotation());
  rotation = Engine::Vector3(x ? theirs.x : mine.x, y ? theirs.y : mine.y, z ? theirs.z : mine.z);
  own.SetRotation(Engine::Math::Euler(rotation));
}

}  // namespace Zolta
