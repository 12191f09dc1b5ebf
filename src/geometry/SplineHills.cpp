/*
 * Builds a strip of hilly terrain along one side of a spline. Generate checks the spline, then
 * CreateMesh lays out a grid of vertices, rows along the spline and columns away from it, and
 * AddTriangles joins them. The finished mesh goes to the mesh filter and, if wanted, the collider.
 * The noise depends only on the seed and grid position, so rebuilding with the same settings gives
 * the same hills.
 */
#include "geometry/SplineHills.h"

#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshFilter.h"

namespace Zolta {
namespace {

// A vector too short to have a direction gives zero rather than a division by almost nothing.
Engine::Vector3 NormalizedOrZero(const Engine::Vector3& v) {
  float length = glm::length(v);
  return length > Engine::Math::Epsilon ? v / length : Engine::Vector3(0.0f);
}

}  // namespace

void SplineHills::Awake() { Generate(); }

void SplineHills::Generate() {
  const Engine::SplineContainer* container = splineContainer.Get();
  // CreateMesh dereferences both without checking, so it must be reached through this test.
  if (container && container->MainSpline()) CreateMesh();
}

// A length of 95 at resolution 10 gives 10 rows. A resolution of zero makes the quotient infinite
// or NaN, and that, like any count below 2, becomes 2.
int SplineHills::RowCount(float splineLength) const {
  float rows = std::ceil(splineLength / lengthResolution);
  if (!std::isfinite(rows) || rows < 2) return 2;
  return static_cast<int>(rows);
}

// Noise strength across the width: with a start of 0.2 it is 0 up to v = 0.2, 0.5 at v = 0.6 and 1
// at the outer edge. The early return avoids dividing by zero at a start of 1.
float SplineHills::NoiseFade(float v) const {
  if (noiseStartAcrossWidth >= 1) return 0;
  return Engine::Math::Clamp01((v - noiseStartAcrossWidth) / (1 - noiseStartAcrossWidth));
}

void SplineHills::CreateMesh() {
  const Engine::SplineContainer& container = *splineContainer.Get();
  const Engine::Spline& spline = *container.MainSpline();
  const Engine::Transform& placement = container.transform();
  const int rows = RowCount(container.Length(0));
  const int columns = widthResolution;
  const float sideSign = side == Side::Right ? 1.0f : -1.0f;

  std::vector<Engine::Vector3> vertices;
  std::vector<Engine::Vector2> uv;
  vertices.reserve(static_cast<size_t>((rows + 1) * (columns + 1)));
  uv.reserve(vertices.capacity());
  Engine::Vector3 previousCentre(0.0f);
  float distance = 0;
  for (int i = 0; i <= rows; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(rows);
    const Engine::SplineSample sample = spline.Evaluate(t);
    const Engine::Vector3 forward = NormalizedOrZero(sample.tangent);
    const Engine::Vector3 up = NormalizedOrZero(sample.up);
    const Engine::Vector3 right = NormalizedOrZero(glm::cross(up, forward));
    const Engine::Vector3 centre = placement.TransformPoint(sample.position);
    // Distance is summed in straight steps between placed centres, so it includes the container's
    // scale. Row 0 has no previous centre and stays at 0.
    if (i > 0) distance += glm::length(centre - previousCentre);
    previousCentre = centre;
    float offset = startOffset;
    if (const SplineRoadSections* sections = roadSections.Get())
      offset = sections->GetHillOffset(distance, side == Side::Left, startOffset);
    const float lengthHeight = lengthProfile.Evaluate(t) * maxHeight;
    for (int j = 0; j <= columns; ++j) {
      const float v = static_cast<float>(j) / static_cast<float>(columns);
      const float widthHeight = widthProfile.Evaluate(v);
      float noiseY = 0;
      float noiseX = 0;
      // The inner edge, column 0, gets no noise, so it stays exactly at the row's offset.
      if (j > 0) {
        const float fade = NoiseFade(v);
        noiseY = heightVariation * SignedRandom(i, j, 0) * fade;
        noiseX = horizontalVariation * SignedRandom(i, j, 1) * fade;
      }
      const float across = offset + terrainWidth * v + noiseX;
      const float height = lengthHeight * widthHeight + noiseY;
      const Engine::Vector3 q = sample.position + right * sideSign * across + up * height;
      // The point is built in the spline container's space, so it goes through world space into
      // this object's own.
      vertices.push_back(transform().InverseTransformPoint(placement.TransformPoint(q)));
      uv.emplace_back(v, t);
    }
  }

  std::vector<int> triangles;
  AddTriangles(triangles, rows, columns);
  // The component owns the mesh and reuses it on a rebuild, so the pointer held by the filter and
  // collider stays valid.
  if (!mesh) {
    mesh = std::make_unique<Engine::Mesh>();
    mesh->SetName(std::string("Spline Hills ") + Engine::EnumName(side));
  } else {
    mesh->Clear();
  }
  Engine::MeshGeometry& geometry = mesh->Edit();
  geometry.vertices = std::move(vertices);
  geometry.triangles = std::move(triangles);
  geometry.uv = std::move(uv);
  mesh->RecalculateNormals();
  mesh->RecalculateBounds();
  // Must come before UpdateCollider, which hands over the mesh as it is then.
  if (flatShading) MakeFlatShaded(*mesh);
  if (auto* filter = GetComponent<Engine::MeshFilter>()) filter->SetMesh(mesh.get());
  UpdateCollider();
}

void SplineHills::AddTriangles(std::vector<int>& triangles, int rows, int columns) const {
  triangles.reserve(static_cast<size_t>(rows * columns * 6));
  for (int i = 0; i < rows; ++i) {
    for (int j = 0; j < columns; ++j) {
      // Vertices are stored row by row, columns + 1 to a row. With 4 columns, i = 1 and j = 2 give
      // a = 7, b = 8, c = 12 and d = 13.
      const int a = i * (columns + 1) + j;
      const int b = a + 1;
      const int c = a + columns + 1;
      const int d = c + 1;
      const bool alternated = alternateTriangles && (i + j) % 2 == 1;
      // The left strip is a mirror image of the right, so its corners run in the opposite order to
      // keep the faces turned the same way. Alternated cells are split along a–d instead of b–c.
      if (side == Side::Right) {
        if (alternated) triangles.insert(triangles.end(), {a, c, d, a, d, b});
        else triangles.insert(triangles.end(), {a, c, b, b, c, d});
      } else {
        if (alternated) triangles.insert(triangles.end(), {a, d, c, a, b, d});
        else triangles.insert(triangles.end(), {a, b, c, b, d, c});
      }
    }
  }
}

float SplineHills::SignedRandom(int z, int x, int channel) const {
  // Two's-complement arithmetic that wraps: unsigned for the products, signed for the
  // sign-copying shift.
  uint32_t h = static_cast<uint32_t>(seed) * 397u;
  h ^= static_cast<uint32_t>(z);
  h *= 397u;
  h ^= static_cast<uint32_t>(x);
  h *= 397u;
  h ^= static_cast<uint32_t>(channel);
  h ^= h << 13;
  h ^= static_cast<uint32_t>(static_cast<int32_t>(h) >> 17);
  h ^= h << 5;
  // Scales the hash to run from -1 upwards: 0 gives -1 and 2147483648 gives 0.
  return static_cast<float>(h) * (1.0f / 4294967296.0f) * 2.0f - 1.0f;
}

// Gives every triangle corner its own vertex, so recalculated normals are not averaged across
// neighbouring faces. Two triangles sharing an edge go from 4 vertices to 6. The source arrays are
// copied first because Clear empties the mesh.
void SplineHills::MakeFlatShaded(Engine::Mesh& sourceMesh) {
  const std::vector<Engine::Vector3> vertices = sourceMesh.Vertices();
  const std::vector<Engine::Vector2> uv = sourceMesh.Uv();
  const std::vector<int> indices = sourceMesh.Triangles();
  std::vector<Engine::Vector3> flatVertices(indices.size());
  std::vector<Engine::Vector2> flatUv(indices.size());
  std::vector<int> flatIndices(indices.size());
  for (size_t k = 0; k < indices.size(); ++k) {
    const auto index = static_cast<size_t>(indices[k]);
    flatVertices[k] = vertices[index];
    flatUv[k] = index < uv.size() ? uv[index] : Engine::Vector2(0.0f);
    flatIndices[k] = static_cast<int>(k);
  }
  sourceMesh.Clear();
  Engine::MeshGeometry& geometry = sourceMesh.Edit();
  geometry.vertices = std::move(flatVertices);
  geometry.uv = std::move(flatUv);
  geometry.triangles = std::move(flatIndices);
  sourceMesh.RecalculateNormals();
  sourceMesh.RecalculateBounds();
}

void SplineHills::UpdateCollider() {
  if (generateCollider) {
    if (!meshCollider) {
      meshCollider = GetComponent<Engine::MeshCollider>();
      if (!meshCollider) meshCollider = gameObject().AddComponent<Engine::MeshCollider>();
    }
    Engine::MeshCollider& collider = *meshCollider.Get();
    collider.SetEnabled(true);
    // On a rebuild the mesh pointer is the same as before; passing null first makes the next call
    // a change of mesh.
    collider.SetMesh(nullptr);
    collider.SetMesh(mesh.get());
  } else if (Engine::MeshCollider* collider = meshCollider.Get()) {
    // Disabled, not removed, so switching generateCollider back on reuses it.
    collider->SetEnabled(false);
  }
}

}  // namespace Zolta
