/*
 * Builds a Bullet triangle mesh shape from a private copy of the mesh's vertices and indices.
 * SetMesh takes the collider out of the world, lets validation discard what was built, and joins
 * again.
 */
#include "engine/physics/MeshCollider.h"

#include <algorithm>
#include <vector>

#include "engine/core/Log.h"
#include "engine/physics/BulletMath.h"

namespace Engine {
namespace {

// Bullet looks vertices up by these indices, so a bad one would read outside the copied array.
bool IndicesInRange(const Mesh& mesh) {
  int count = static_cast<int>(mesh.Vertices().size());
  return std::all_of(mesh.Triangles().begin(), mesh.Triangles().end(), [count](int i) { return i >= 0 && i < count; });
}

}  // namespace

struct MeshCollider::Geometry {
  std::vector<btScalar> vertices;
  std::vector<int> triangles;
  btTriangleIndexVertexArray array;
};

// Defined here, where Geometry is complete, because the unique_ptr to it must be able to delete
// it.
MeshCollider::MeshCollider() = default;
MeshCollider::~MeshCollider() = default;

void MeshCollider::SetMesh(Mesh* value) {
  mesh = value;
  // Remembered before OnDisable, so a collider that was out of the world stays out.
  bool rejoin = InWorld();
  if (rejoin) Collider::OnDisable();
  // Out of the world, validation drops the shape and the parked object built from the old mesh.
  OnValidate();
  if (rejoin) Collider::OnEnable();
}

std::unique_ptr<btCollisionShape> MeshCollider::CreateShape() {
  const Mesh* source = mesh.Get();
  if (!source || source->TriangleCount() == 0) return std::make_unique<btEmptyShape>();
  if (!IndicesInRange(*source)) {
    Log::Error("Mesh '" + source->Name() + "' has triangle indices past its vertices; the collider is empty", this);
    return std::make_unique<btEmptyShape>();
  }
  // Bullet keeps pointers into the arrays, so the copy lives as long as the shape.
  geometry = std::make_unique<Geometry>();
  for (const Vector3& v : source->Vertices()) geometry->vertices.insert(geometry->vertices.end(), {v.x, v.y, v.z});
  // Three indices per triangle: 12 triangles copy 36.
  geometry->triangles.assign(source->Triangles().begin(), source->Triangles().begin() + source->TriangleCount() * 3);
  btIndexedMesh part;
  part.m_numTriangles = static_cast<int>(source->TriangleCount());
  // The pointers are taken once both vectors are filled; growing either afterwards could move its
  // storage and leave the shape reading freed memory.
  part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(geometry->triangles.data());
  part.m_triangleIndexStride = 3 * sizeof(int);
  part.m_numVertices = static_cast<int>(source->Vertices().size());
  part.m_vertexBase = reinterpret_cast<const unsigned char*>(geometry->vertices.data());
  part.m_vertexStride = 3 * sizeof(btScalar);
  geometry->array.addIndexedMesh(part, PHY_INTEGER);
  return std::make_unique<btBvhTriangleMeshShape>(&geometry->array, true);
}

}  // namespace Engine
