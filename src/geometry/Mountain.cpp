/*
 * Drives the x offset of a FollowTransform from a progress value that grows with time; the
 * follower does the actual moving.
 */
#include "geometry/Mountain.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace Zolta {

void Mountain::Awake() {
  if (!followTransform) followTransform = GetComponent<FollowTransform>();
}

void Mountain::Update() { Glide(Engine::Time::DeltaTime()); }

void Mountain::OnValidate() {
  if (IsLive()) Glide(Engine::Time::DeltaTime());
}

void Mountain::Glide(float dt) {
  FollowTransform* follow = followTransform.Get();
  if (!follow) return;
  constexpr float Keep = FollowTransform::NoChange;
  // From -100 to 100, progress 0.25 gives -50. Progress advances only afterwards, so the first
  // step shows the configured value.
  follow->SetOffset(startX + (endX - startX) * Engine::Math::Clamp01(progress), Keep, Keep);
  progress += speed * dt;
  const float x = follow->Offset().x;
  if ((direction == -1 && x < endX) || (direction == 1 && x > endX)) follow->SetOffset(startX, Keep, Keep);
}

}  // namespace Zolta
