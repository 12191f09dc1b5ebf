#pragma once
// Mesh recipes (*.mesh.json): low-poly models put together from shapes, merged into one mesh
// with vertex colours.
//   {"name": "pickup",                      (optional; default: the file's stem)
//    "parts": [
//      {"shape": "builtin:cube", "position": [0, 0.5, 0], "rotation": [0, 45, 0],
//       "scale": [1, 1, 2], "color": [1, 0.8, 0]},
//      {"shape": "models/wheel.obj", "position": [0.4, 0, 0.6]},
//      {"shape": "models/lamp.mesh.json", "scale": [0.5, 0.5, 0.5], "color": [1, 1, 1, 0.5]}]}
// A part's shape is a built-in shape, an OBJ file or another recipe (paths under the content
// folder). It is scaled, then rotated (Euler degrees as everywhere, or a quaternion
// [x, y, z, w]), then moved, like a transform; its colour (default white) multiplies the
// shape's own colours. Every part but the shape is optional; unknown keys are errors.
// Loading reads and checks every file the recipe names; the merged geometry is built on first
// read from what was loaded, so building touches no file and cannot fail.
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Reflect.h"
#include "engine/render/Mesh.h"

namespace Engine {

struct MeshRecipePart {
  std::string shape;
  Vector3 position{0.0f};
  Quaternion rotation{1, 0, 0, 0};
  Vector3 scale{1.0f};
  Color color;

  template <class V>
  void Reflect(V& v) {
    v("shape", shape);
    v("position", position);
    v("rotation", rotation);
    v("scale", scale);
    v("color", color);
  }
  Matrix4 Placement() const;
};

class MeshRecipe {
 public:
  static constexpr const char* Suffix = ".mesh.json";
  // Loads the recipe at path (under contentRoot) with everything it names; throws
  // ContentError naming the file. The mesh's geometry is built when first read.
  static std::unique_ptr<Mesh> Load(const std::string& path, const std::filesystem::path& contentRoot);
  // Load in the asset database's loader shape (file is the recipe's full path).
  static std::unique_ptr<Asset> LoadAsset(const std::string& path, const std::filesystem::path& file);
};

}  // namespace Engine
