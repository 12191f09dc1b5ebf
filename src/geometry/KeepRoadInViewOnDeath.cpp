/*
 * Switches off the follower's y axis when the player dies, so the object holds its height while
 * the other axes follow as configured. Nothing here switches it on again.
 */
#include "geometry/KeepRoadInViewOnDeath.h"

#include "engine/core/GameObject.h"
#include "vehicles/Player.h"

namespace Zolta {

void KeepRoadInViewOnDeath::Awake() {
  if (!followTransform) followTransform = GetComponent<FollowTransform>();
  Player::OnDie.Subscribe<&KeepRoadInViewOnDeath::DieResponse>(this);
}

void KeepRoadInViewOnDeath::OnDestroy() { Player::OnDie.Unsubscribe<&KeepRoadInViewOnDeath::DieResponse>(this); }

void KeepRoadInViewOnDeath::DieResponse() {
  if (FollowTransform* follow = followTransform.Get()) follow->followY = false;
}

}  // namespace Zolta
