#include "engine/render/Mesh.h"

#include <algorithm>

namespace Engine {

void Mesh::RecalculateNormals() {
  normals.assign(vertices.size(), Vector3(0.0f));
  for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
    const int a = triangles[i], b = triangles[i + 1], c = triangles[i + 2];
    // Clockwise front faces in a left-handed frame: (b - a) x (c - a) points out of the front.
    const Vector3 face = glm::cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
    normals[a] += face;
    normals[b] += face;
    normals[c] += face;
  }
  for (Vector3& n : normals) n = Math::Normalized(n);
}

void Mesh::RecalculateBounds() {
  if (vertices.empty()) {
    bounds = {};
    return;
  }
  Vector3 min = vertices.front(), max = vertices.front();
  for (const Vector3& v : vertices) {
    min = glm::min(min, v);
    max = glm::max(max, v);
  }
  bounds = Engine::Bounds::FromMinMax(min, max);
}

void Mesh::Clear() {
  vertices.clear();
  normals.clear();
  uv.clear();
  colors.clear();
  triangles.clear();
  bounds = {};
}

}  // namespace Engine
