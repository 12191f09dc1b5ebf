#include "engine/render/Mesh.h"

#include <glm/gtc/matrix_inverse.hpp>

namespace Engine {
namespace {

Color Multiply(const Color& a, const Color& b) { return Color(a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a); }

}  // namespace

void Mesh::RecalculateNormals() {
  normals.assign(vertices.size(), Vector3(0.0f));
  for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
    const int a = triangles[i], b = triangles[i + 1], c = triangles[i + 2];
    // Clockwise front faces in a left-handed frame: (b - a) x (c - a) points out of the
    // front; its length (twice the area) weights shared vertices.
    const Vector3 face = glm::cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
    normals[a] += face;
    normals[b] += face;
    normals[c] += face;
  }
  for (Vector3& n : normals) n = Math::Normalized(n);
  MarkChanged();
}

void Mesh::RecalculateBounds() {
  if (vertices.empty()) {
    bounds = {};
  } else {
    Vector3 min = vertices.front(), max = vertices.front();
    for (const Vector3& v : vertices) {
      min = glm::min(min, v);
      max = glm::max(max, v);
    }
    bounds = Engine::Bounds::FromMinMax(min, max);
  }
  MarkChanged();
}

void Mesh::Clear() {
  vertices.clear();
  normals.clear();
  uv.clear();
  colors.clear();
  triangles.clear();
  bounds = {};
  MarkChanged();
}

void Mesh::Append(const Mesh& source, const Matrix4& placement, const Color& tint) {
  const int base = static_cast<int>(vertices.size());
  const glm::mat3 normalMatrix = glm::inverseTranspose(glm::mat3(placement));
  // Keep the lists parallel: a mesh without normals, UVs or colours gets defaults first.
  normals.resize(vertices.size(), Vector3(0.0f));
  uv.resize(vertices.size(), Vector2(0.0f));
  colors.resize(vertices.size(), Color());
  for (size_t i = 0; i < source.vertices.size(); ++i) {
    vertices.push_back(Vector3(placement * Vector4(source.vertices[i], 1.0f)));
    normals.push_back(i < source.normals.size() ? Math::Normalized(normalMatrix * source.normals[i]) : Vector3(0.0f));
    uv.push_back(i < source.uv.size() ? source.uv[i] : Vector2(0.0f));
    colors.push_back(i < source.colors.size() ? Multiply(source.colors[i], tint) : tint);
  }
  const bool mirrored = glm::determinant(glm::mat3(placement)) < 0.0f;
  for (size_t i = 0; i + 2 < source.triangles.size(); i += 3) {
    triangles.push_back(base + source.triangles[i]);
    triangles.push_back(base + source.triangles[mirrored ? i + 2 : i + 1]);
    triangles.push_back(base + source.triangles[mirrored ? i + 1 : i + 2]);
  }
  MarkChanged();
}

}  // namespace Engine
