#pragma once
// Mesh: triangle geometry with per-vertex normals, texture coordinates and colours. Three
// indices make one triangle, wound clockwise when seen from its front (left-handed frame).
// Empty colours mean white. Whoever edits the fields directly calls MarkChanged (or one of
// the Recalculate functions) so the GPU copy is refreshed.
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Color.h"
#include "engine/core/Math.h"

namespace Engine {

struct Bounds {
  Vector3 center{0.0f};
  Vector3 size{0.0f};
  Vector3 Min() const { return center - size * 0.5f; }
  Vector3 Max() const { return center + size * 0.5f; }
  Vector3 Extents() const { return size * 0.5f; }
  static Bounds FromMinMax(const Vector3& min, const Vector3& max) { return {(min + max) * 0.5f, max - min}; }
};

class Mesh : public Engine::Asset {
  ENGINE_ASSET(Mesh, "Engine.Mesh")

 public:
  template <class V>
  void Reflect(V&) {}

  std::vector<Vector3> vertices;
  std::vector<Vector3> normals;
  std::vector<Vector2> uv;
  std::vector<Color> colors;
  std::vector<int> triangles;

  // Per-vertex normals from the faces that use each vertex, weighted by face area; with
  // unshared vertices per face (flat shading) each vertex gets its face's normal.
  void RecalculateNormals();
  void RecalculateBounds();
  // The box set by the last RecalculateBounds.
  const Engine::Bounds& Bounds() const { return bounds; }
  void Clear();
  size_t TriangleCount() const { return triangles.size() / 3; }

  // Appends source placed by placement, its colours multiplied by tint. A mirroring
  // placement (negative determinant) reverses the winding so faces stay front side out.
  void Append(const Mesh& source, const Matrix4& placement, const Color& tint);

  void MarkChanged() { ++revision; }
  // Grows with every change; the GPU backend re-uploads when it differs from its copy.
  unsigned Revision() const { return revision; }

 private:
  Engine::Bounds bounds;
  unsigned revision = 0;
};

}  // namespace Engine
