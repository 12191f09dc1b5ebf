/*
 * Points the filter at a mesh: borrowed ones are built at once, created ones are owned.
 */
#include "engine/render/MeshFilter.h"

namespace Engine {

void MeshFilter::SetMesh(Mesh* value) {
  mesh = value;
  OnValidate();
}

void MeshFilter::OnValidate() {
  if (const Mesh* shown = mesh.Get()) shown->EnsureBuilt();
}

// Destroys the mesh this filter owned before, if any.
Mesh* MeshFilter::SetMesh(std::unique_ptr<Mesh> created) {
  ownedMesh = std::move(created);
  mesh = ownedMesh.get();
  return ownedMesh.get();
}

}  // namespace Engine
