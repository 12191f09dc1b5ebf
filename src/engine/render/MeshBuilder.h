#pragma once
// Builds flat-shaded meshes face by face: every face gets its own vertices, so each vertex
// carries its face's normal.
#include <initializer_list>
#include <span>

#include "engine/render/Mesh.h"

namespace Engine {

class MeshBuilder {
 public:
  explicit MeshBuilder(Mesh& mesh) : mesh(mesh) { mesh.Clear(); }

  // A convex polygon, corners clockwise seen from the front; triangulated as a fan. Texture
  // coordinates are the corners projected onto the face's own plane, scaled to [0, 1].
  void AddFace(std::span<const Vector3> corners);
  void AddFace(std::initializer_list<Vector3> corners) { AddFace(std::span(corners.begin(), corners.size())); }
  // A rectangle around center with half edges u and v; its front faces cross(u, v).
  void AddRectangle(const Vector3& center, const Vector3& u, const Vector3& v);
  // Normals and bounds; call once all faces are in.
  void Finish();

 private:
  Mesh& mesh;
};

}  // namespace Engine
