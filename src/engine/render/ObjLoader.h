#pragma once
// Wavefront OBJ meshes: v (with an optional r g b colour), vt, vn and f (v, v/vt, v//vn,
// v/vt/vn; negative indices count back from the latest). Polygons become triangle fans;
// every face corner is its own vertex, so a file without normals comes out flat-shaded.
// OBJ is right-handed with counter-clockwise fronts; loading mirrors x and reverses the
// winding into the engine's left-handed frame (writers do the inverse). Other statements
// (o, g, s, usemtl, mtllib, comments) are skipped.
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
