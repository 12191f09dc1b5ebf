#pragma once
// Mesh: triangle geometry with optional per-vertex normals, texture coordinates and colours.
// Index lists refer into vertices; three indices make one triangle, wound clockwise when
// seen from the front in the left-handed world frame.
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

 private:
  Engine::Bounds bounds;
};

}  // namespace Engine
