/*
 * Turns a spline into a strip mesh in two passes: GetVerts samples pairs of edge points with their
 * uvs, then BuildMesh joins neighbouring pairs into triangles and hands the mesh on. UpdateMesh
 * runs both, from Awake, from spline changes and from OnValidate. The vertex, triangle and uv
 * lists are members that keep the last build for the accessors.
 */
#include "geometry/SplineSampler.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SingleInstance.h"

namespace Zolta {

void SplineSampler::Awake() {
  if (!useMesh) return;
  // A sampler that is turned away here leaves before subscribing, so its subscribed flag stays
  // false and OnDestroy has nothing to undo.
  if (!Engine::TakeInstance(Instance, *this, Engine::LogLevel::Info, "Spline sampler already exists. Destroy8hg self"))
    return;
  Engine::SplineContainer::Changed.Subscribe<&SplineSampler::OnSplineChanged>(this);
  subscribed = true;
  UpdateMesh();
  // Measured once here; rebuilds leave it alone, while PrintSplineLength measures afresh.
  totalSplineLength = MainSplineLength();
  Engine::Log::Info(fmt::format("Total spline length: {}", totalSplineLength), this);
}

void SplineSampler::OnDestroy() {
  if (subscribed) Engine::SplineContainer::Changed.Unsubscribe<&SplineSampler::OnSplineChanged>(this);
  subscribed = false;
}

void SplineSampler::OnSplineChanged(const Engine::Spline&, int, Engine::SplineModification) { UpdateMesh(); }

void SplineSampler::OnValidate() {
  if (IsLive() && useMesh) UpdateMesh();
}

float SplineSampler::MainSplineLength() const {
  const Engine::SplineContainer* container = spline.Get();
  return container ? container->Length(0) : 0.0f;
}

void SplineSampler::PrintSplineLength() const {
  Engine::Log::Info(fmt::format("Spline length: {}", MainSplineLength()), this);
}

void SplineSampler::UpdateMesh() {
  // The passes below only append, so without clearing, each rebuild would pile onto the previous
  // strip.
  verts.clear();
  tris.clear();
  uvs.clear();
  GetVerts();
  BuildMesh();
}

void SplineSampler::SampleSplineWidth(float t, Engine::Vector3& p1, Engine::Vector3& p2) {
  Engine::SplineSample sample;
  if (const Engine::SplineContainer* container = spline.Get()) sample = container->Evaluate(index, t);
  position = sample.position;
  tangent = sample.tangent;
  upVector = sample.up;
  Engine::Vector3 across = glm::cross(tangent, upVector);
  float length = glm::length(across);
  // When tangent and up are parallel the cross product vanishes; a zero vector avoids dividing by
  // zero and puts both edges on the centre line.
  Engine::Vector3 n = length > Engine::Math::Epsilon ? across / length : Engine::Vector3(0.0f);
  p1 = position + n * width;
  p2 = position - n * width;
}

void SplineSampler::GetVerts() {
  for (int i = 0; i <= resolution; ++i) {
    // Resolution 4 gives t = 0, 0.25, 0.5, 0.75 and 1, hence ten vertices.
    float t = (1.0f / static_cast<float>(resolution)) * static_cast<float>(i);
    Engine::Vector3 p1;
    Engine::Vector3 p2;
    SampleSplineWidth(t, p1, p2);
    verts.push_back(p1);
    verts.push_back(p2);
    uvs.emplace_back(0.0f, t * uvTiling.y);
    uvs.emplace_back(uvTiling.x, t * uvTiling.y);
  }
}

void SplineSampler::BuildMesh() {
  for (int i = 0; i < resolution; ++i) {
    int v = 2 * i;
    // Pair i sits at vertices 2i and 2i + 1, the order GetVerts pushes them; i = 1 gives triangles
    // (2, 4, 3) and (3, 4, 5).
    tris.insert(tris.end(), {v, v + 2, v + 1, v + 1, v + 2, v + 3});
  }
  mesh = std::make_unique<Engine::Mesh>();
  mesh->SetName("Mesh");
  Engine::MeshGeometry& geometry = mesh->Edit();
  geometry.vertices = verts;
  geometry.triangles = tris;
  geometry.uv = uvs;
  mesh->RecalculateNormals();
  mesh->RecalculateBounds();
  if (useMesh) {
    if (Engine::MeshFilter* filter = meshFilter.Get()) filter->SetMesh(mesh.get());
  }
  if (auto* collider = GetComponent<Engine::MeshCollider>()) collider->SetMesh(mesh.get());
}

}  // namespace Zolta
