#pragma once
// Holds the mesh an object shows (MeshRenderer draws it) or collides with.
#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Mesh.h"

namespace Engine {

class MeshFilter final : public Component {
  ENGINE_COMPONENT(MeshFilter, "Engine.MeshFilter")
 public:
  template <class V>
  void Reflect(V& v) {
    v("mesh", mesh);
  }

  Mesh* SharedMesh() const { return mesh.Get(); }
  // A mesh taken by a filter is built now, while its scene loads or its world is set up,
  // rather than in the first frame that draws or collides with it.
  void SetMesh(Mesh* value);
  void OnValidate() override;
  // Takes a mesh made at run time (a generated road): it lives as long as this filter or
  // until the next SetMesh; other holders (a collider) refer to it weakly.
  Mesh* SetMesh(std::unique_ptr<Mesh> created);

  Ref<Mesh> mesh;

 private:
  std::unique_ptr<Mesh> ownedMesh;
};

}  // namespace Engine
