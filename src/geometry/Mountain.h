#pragma once
// A distant mountain that glides sideways, from startX to endX of its follower's offset in
// 1 / speed seconds, while the follower keeps it at that offset from the player.
#include "engine/core/Component.h"
#include "geometry/FollowTransform.h"

namespace Zolta {

class Mountain : public Engine::Behaviour {
  ENGINE_COMPONENT(Mountain, "Zolta.Mountain")
 public:
  template <class V>
  void Reflect(V& v) {
    Behaviour::Reflect(v);
    v("startX", startX);
    v("endX", endX);
    v("progress", progress);
    v("speed", speed);
    v("direction", direction);
    v("followTransform", followTransform);
  }

  float startX = 0;
  float endX = 0;
  float progress = 0;
  float speed = 0;  // of progress, per second
  int direction = 1;  // -1 or 1: the side endX lies on
  Engine::Ref<FollowTransform> followTransform;

 protected:
  void Awake() override;
  void Update() override;
  void OnValidate() override;

 private:
  void Glide(float dt);
};

}  // namespace Zolta
