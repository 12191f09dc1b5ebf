#pragma once
// On the player's death the camera rig stops following its target's height: the wreck may
// fly up and tumble, but the picture stays on the road where it comes down.
#include "engine/core/Component.h"
#include "geometry/FollowTransform.h"

namespace Zolta {

class KeepRoadInViewOnDeath : public Engine::Behaviour {
  ENGINE_COMPONENT(KeepRoadInViewOnDeath, "Zolta.KeepRoadInViewOnDeath")
 public:
  template <class V>
  void Reflect(V& v) {
    Behaviour::Reflect(v);
    v("followTransform", followTransform);
  }

  void DieResponse();

  Engine::Ref<FollowTransform> followTransform;

 protected:
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace Zolta
