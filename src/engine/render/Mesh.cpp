#include "engine/render/Mesh.h"

#include <glm/gtc/matrix_inverse.hpp>

namespace Engine {
namespace {

Color Multiply(const Color& a, const Color& b) { return Color(a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a); }

}  // namespace

MeshGeometry& Mesh::Edit() {
  EnsureBuilt();
  MarkChanged();
  return geometry;
}

void Mesh::SetPendingBuild(std::function<void(Mesh&)> build) {
  Clear();
  pending = std::move(build);
}

void Mesh::RunPendingBuild() const {
  // Taken out first so the build's own reads and edits see a mesh with nothing pending.
  const std::function<void(Mesh&)> build = std::move(pending);
  pending = nullptr;
  // Meshes are made and held as non-const objects; const only limits who may edit them.
  build(const_cast<Mesh&>(*this));
}

void Mesh::RecalculateNormals() {
  MeshGeometry& g = Edit();
  g.normals.assign(g.vertices.size(), Vector3(0.0f));
  for (size_t i = 0; i + 2 < g.triangles.size(); i += 3) {
    const int a = g.triangles[i], b = g.triangles[i + 1], c = g.triangles[i + 2];
    // Clockwise front faces in a left-handed frame: (b - a) x (c - a) points out of the
    // front; its length (twice the area) weights shared vertices.
    const Vector3 face = glm::cross(g.vertices[b] - g.vertices[a], g.vertices[c] - g.vertices[a]);
    g.normals[a] += face;
    g.normals[b] += face;
    g.normals[c] += face;
  }
  for (Vector3& n : g.normals) n = Math::Normalized(n);
}

void Mesh::RecalculateBounds() {
  const std::vector<Vector3>& vertices = Edit().vertices;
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
  pending = nullptr;
  geometry = {};
  bounds = {};
  MarkChanged();
}

void Mesh::Append(const Mesh& source, const Matrix4& placement, const Color& tint) {
  const MeshGeometry& from = source.Built();
  MeshGeometry& g = Edit();
  const int base = static_cast<int>(g.vertices.size());
  const glm::mat3 normalMatrix = glm::inverseTranspose(glm::mat3(placement));
  // Keep the lists parallel: a mesh without normals, UVs or colours gets defaults first.
  g.normals.resize(g.vertices.size(), Vector3(0.0f));
  g.uv.resize(g.vertices.size(), Vector2(0.0f));
  g.colors.resize(g.vertices.size(), Color());
  for (size_t i = 0; i < from.vertices.size(); ++i) {
    g.vertices.push_back(Vector3(placement * Vector4(from.vertices[i], 1.0f)));
    g.normals.push_back(i < from.normals.size() ? Math::Normalized(normalMatrix * from.normals[i]) : Vector3(0.0f));
    g.uv.push_back(i < from.uv.size() ? from.uv[i] : Vector2(0.0f));
    g.colors.push_back(i < from.colors.size() ? Multiply(from.colors[i], tint) : tint);
  }
  const bool mirrored = glm::determinant(glm::mat3(placement)) < 0.0f;
  for (size_t i = 0; i + 2 < from.triangles.size(); i += 3) {
    g.triangles.push_back(base + from.triangles[i]);
    g.triangles.push_back(base + from.triangles[mirrored ? i + 2 : i + 1]);
    g.triangles.push_back(base + from.triangles[mirrored ? i + 1 : i + 2]);
  }
}

}  // namespace Engine
