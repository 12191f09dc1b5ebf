#pragma once
// Wavefront OBJ meshes: v (with an optional r g b colour), vt, vn and f (v, v/vt, v//vn,
// v/vt/vn; negative indices count back from the latest). Polygons become triangle fans.
// When every corner names a normal, corners naming the same v/vt/vn share one vertex;
// otherwise every face corner is its own vertex, so a file without normals comes out
// flat-shaded. OBJ is right-handed with counter-clockwise fronts; loading mirrors x and
// reverses the winding into the engine's left-handed frame. The game's MeshObjExporter writes
// the inverse, so its files read back as the mesh they came from: as many vertices (numbered
// in the order the faces first use them), and each triangle with the same corners turning the
// same way, starting at its third.
// Other statements (o, g, s, usemtl, mtllib, comments) are skipped.
#include <filesystem>
#include <istream>
#include <memory>
#include <string>

#include "engine/render/Mesh.h"

namespace Engine {

class ObjLoader {
 public:
  // displayName names the file in errors, which also give the line.
  static std::unique_ptr<Mesh> Parse(std::istream& in, const std::string& displayName);
  static std::unique_ptr<Mesh> Load(const std::filesystem::path& file);
  // Load in the asset database's loader shape, for ".obj".
  static std::unique_ptr<Asset> LoadAsset(const std::string& path, const std::filesystem::path& file);
};

}  // namespace Engine
