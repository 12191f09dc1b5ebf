#pragma once
// A box of size (in the object's local units) around center.
#include "engine/physics/Collider.h"

namespace Engine {

class BoxCollider final : public Collider {
  ENGINE_COMPONENT(BoxCollider, "Engine.BoxCollider")
 public:
  template <class V>
  void Reflect(V& v) {
    Collider::Reflect(v);
    v("size", size);
  }

  bool ContainsPoint(const Vector3& worldPoint) const override;

  Vector3 size{1.0f};

 protected:
  std::unique_ptr<btCollisionShape> CreateShape() override;
};

}  // namespace Engine
