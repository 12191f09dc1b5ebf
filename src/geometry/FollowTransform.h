#pragma once
// Keeps its object at a fixed offset from a moving target (camera rigs, mountains, the
// sky), axis by axis, after every Update of the frame. The offset is the one the scene
// placed it at: own position minus the target's, taken on Awake. Without snap the object
// closes the fraction followSpeed × frame time (at most all) of the gap each frame.
#include <limits>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace Zolta {

class FollowTransform : public Engine::Behaviour {
  ENGINE_COMPONENT(FollowTransform, "Zolta.FollowTransform")
 public:
  // Given as an offset component (or anything not above it): leave that component alone.
  static constexpr float NoChange = std::numeric_limits<float>::lowest();

  template <class V>
  void Reflect(V& v) {
    Behaviour::Reflect(v);
    v("snap", snap);
    v("followX", followX);
    v("followY", followY);
    v("followZ", followZ);
    v("lookAtTarget", lookAtTarget);
    v("target", target);
    v("offset", offset);
    v("followSpeed", followSpeed);
  }

  void SetOffset(float x, float y, float z);
  void ChangeOffset(float x, float y, float z);
  // The offset's x and y.
  Engine::Vector2 Offset() const { return Engine::Vector2(offset.x, offset.y); }
  // One follow step: moves towards the target's position plus the offset on the followed
  // axes, then (with lookAtTarget) faces that destination point.
  void Follow();

  bool snap = false;
  bool followX = true;
  bool followY = true;
  bool followZ = true;
  bool lookAtTarget = false;
  Engine::Ref<Engine::Transform> target;
  Engine::Vector3 offset{0.0f};
  float followSpeed = 5;

 protected:
  void Awake() override;
  void LateUpdate() override;

 private:
  Engine::Vector3 Destination(const Engine::Vector3& own, const Engine::Vector3& followed) const;
};

}  // namespace Zolta
