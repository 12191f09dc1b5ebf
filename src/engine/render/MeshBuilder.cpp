/*
 * Appends polygons to a mesh as vertices, planar texture coordinates and fan triangles, leaving
 * normals and bounds to Finish.
 */
#include "engine/render/MeshBuilder.h"

#include <algorithm>

namespace Engine {

// Needs at least three corners, the first three not in one line, since they define the plane. u
// runs square to the first edge and v along it.
void MeshBuilder::AddFace(std::span<const Vector3> corners) {
  const Vector3* c = corners.data();
  MeshGeometry& g = mesh.Edit();
  const int base = static_cast<int>(g.vertices.size());
  const int count = static_cast<int>(corners.size());
  // The face's plane axes: along the first edge, and across it within the plane.
  const Vector3 normal = Math::Normalized(glm::cross(c[1] - c[0], c[2] - c[0]));
  const Vector3 across = Math::Normalized(c[1] - c[0]);
  const Vector3 along = glm::cross(normal, across);
  Vector2 min(1e30f), max(-1e30f);
  for (const Vector3& p : corners) {
    const Vector2 planar(glm::dot(p - c[0], along), glm::dot(p - c[0], across));
    min = glm::min(min, planar);
    max = glm::max(max, planar);
  }
  // Keeps the division below from hitting zero when the face has no width along an axis.
  const Vector2 extent = glm::max(max - min, Vector2(Math::Epsilon));
  for (const Vector3& p : corners) {
    g.vertices.push_back(p);
    g.uv.push_back((Vector2(glm::dot(p - c[0], along), glm::dot(p - c[0], across)) - min) / extent);
  }
  // Four corners give (0, 1, 2) and (0, 2, 3).
  for (int i = 1; i + 1 < count; ++i) {
    g.triangles.push_back(base);
    g.triangles.push_back(base + i);
    g.triangles.push_back(base + i + 1);
  }
}

void MeshBuilder::AddRectangle(const Vector3& center, const Vector3& u, const Vector3& v) {
  AddFace({center - u - v, center + u - v, center + u + v, center - u + v});
}

void MeshBuilder::Finish() {
  mesh.RecalculateNormals();
  mesh.RecalculateBounds();
}

}  // namespace Engine
