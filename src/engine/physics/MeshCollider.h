#pragma once
// A static triangle mesh (the ground, ramps, walls). A mesh has no inside, so casts that start
// within its bounds still hit its faces.
#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "engine/render/Mesh.h"

namespace Engine {

class MeshCollider final : public Collider {
  ENGINE_COMPONENT(MeshCollider, "Engine.MeshCollider")
 public:
  MeshCollider();
  ~MeshCollider() override;

  template <class V>
  void Reflect(V& v) {
    Collider::Reflect(v);
    v("mesh", mesh);
  }

  bool ContainsPoint(const Vector3&) const override { return false; }
  // Ground and hills: kinematic bodies and trigger volumes moved by the game (a 200 m wide
  // deactivator) would otherwise test against its triangles every step, to no effect.
  bool MeetsOnlyDynamicBodies() const override { return !isTrigger; }
  // Takes the mesh (or none) and rebuilds the shape from it now, also while in the world:
  // setting the same mesh again picks up changes made to its triangles.
  void SetMesh(Mesh* value);

  Ref<Mesh> mesh;

 protected:
  std::unique_ptr<btCollisionShape> CreateShape() override;

 private:
  struct Geometry;
  std::unique_ptr<Geometry> geometry;  // what the shape points into
};

}  // namespace Engine
