#pragma once
// Mesh: triangle geometry with per-vertex normals, texture coordinates and colours. Three
// indices make one triangle, wound clockwise when seen from its front (left-handed frame).
// Empty colours mean white. A mesh may hold a pending build (a recipe checked at load) that
// fills it the first time anything reads its geometry, bounds, triangle count or revision.
#include <functional>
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

// The parallel per-vertex lists and the triangle list of a mesh.
struct MeshGeometry {
  std::vector<Vector3> vertices;
  std::vector<Vector3> normals;
  std::vector<Vector2> uv;
  std::vector<Color> colors;
  std::vector<int> triangles;
};

class Mesh : public Engine::Asset {
  ENGINE_ASSET(Mesh, "Engine.Mesh")

 public:
  template <class V>
  void Reflect(V&) {}

  const std::vector<Vector3>& Vertices() const { return Built().vertices; }
  const std::vector<Vector3>& Normals() const { return Built().normals; }
  const std::vector<Vector2>& Uv() const { return Built().uv; }
  const std::vector<Color>& Colors() const { return Built().colors; }
  const std::vector<int>& Triangles() const { return Built().triangles; }
  // The lists to fill or change; counts as a change, so the GPU copy is refreshed. Hold the
  // reference only while editing.
  MeshGeometry& Edit();

  // build fills this mesh once, on the first read; it replaces any geometry held so far.
  void SetPendingBuild(std::function<void(Mesh&)> build);
  bool HasPendingBuild() const { return static_cast<bool>(pending); }
  // Runs the pending build now, if there is one (before a level's first frame, say).
  void EnsureBuilt() const {
    if (pending) RunPendingBuild();
  }

  // Per-vertex normals from the faces that use each vertex, weighted by face area; with
  // unshared vertices per face (flat shading) each vertex gets its face's normal.
  void RecalculateNormals();
  void RecalculateBounds();
  // The box set by the last RecalculateBounds.
  const Engine::Bounds& Bounds() const {
    EnsureBuilt();
    return bounds;
  }
  // Drops the geometry and any pending build.
  void Clear();
  size_t TriangleCount() const { return Triangles().size() / 3; }

  // Appends source placed by placement, its colours multiplied by tint. A mirroring
  // placement (negative determinant) reverses the winding so faces stay front side out.
  void Append(const Mesh& source, const Matrix4& placement, const Color& tint);

  void MarkChanged() { ++revision; }
  // Grows with every change; the GPU backend re-uploads when it differs from its copy.
  unsigned Revision() const {
    EnsureBuilt();
    return revision;
  }

 private:
  void RunPendingBuild() const;
  const MeshGeometry& Built() const {
    EnsureBuilt();
    return geometry;
  }

  MeshGeometry geometry;
  Engine::Bounds bounds;
  unsigned revision = 0;
  mutable std::function<void(Mesh&)> pending;
};

}  // namespace Engine
