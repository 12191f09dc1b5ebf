#include "engine/render/MeshFilter.h"

namespace Engine {

Mesh* MeshFilter::SetMesh(std::unique_ptr<Mesh> created) {
  ownedMesh = std::move(created);
  mesh = ownedMesh.get();
  return ownedMesh.get();
}

}  // namespace Engine
