#pragma once
// Writes the mesh of its object (a generated road strip, a hill band) to a Wavefront OBJ file,
// <data folder>/<object name>.obj, for content to keep. The file is right-handed with
// counter-clockwise fronts: x is negated and every triangle's corners are written in reverse
// order, which ObjLoader undoes on reading. One index serves position, texture coordinate and
// normal (f 3/3/3 2/2/2 1/1/1); a mesh without texture coordinates or normals leaves them out
// of its corners (f 3//3 ..., f 3/3 ..., f 3 ...), so the file still reads. The same mesh always
// gives the same bytes.
#include <filesystem>
#include <string>

#include "engine/core/Component.h"
#include "engine/render/Mesh.h"

namespace Zolta {

class MeshObjExporter final : public Engine::Component {
  ENGINE_COMPONENT(MeshObjExporter, "Zolta.MeshObjExporter")
 public:
  static constexpr const char* Title = "Zolta MeshObjExporter";
  static constexpr const char* ExportedLine = "Mesh exported to standard OBJ file at: ";

  template <class V>
  void Reflect(V&) {}

  // Writes the file, replacing an earlier one, and logs its path. When the object has no
  // MeshFilter or mesh, or the mesh or the file cannot be written, it logs an error instead and
  // answers it (empty when written).
  std::string ExportMesh();
  // Where ExportMesh writes: the object's name made safe as a file name, so a name with "/"
  // or ".." stays inside the data folder.
  std::filesystem::path ExportPath() const;
  // The whole file for mesh, named objectName in its header.
  static std::string ObjText(const Engine::Mesh& mesh, const std::string& objectName);
  // Empty when every number of mesh is finite and its triangles name existing vertices;
  // otherwise what is wrong.
  static std::string CannotWrite(const Engine::Mesh& mesh);
};

}  // namespace Zolta
