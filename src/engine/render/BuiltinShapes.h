#pragma once
// The built-in shapes content names as "builtin:NAME": cube, plane, quad, sphere, cylinder,
// cone and wedge (a ramp rising towards +z). Low-poly and flat-shaded, one unit across,
// centred at the origin; the plane faces +y, the quad faces -z (towards a camera looking
// along +z).
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Mesh.h"

namespace Engine {

class BuiltinShapes {
 public:
  static constexpr std::string_view Prefix = "builtin:";
  // Fills mesh with the shape; false for an unknown name.
  static bool Build(std::string_view name, Mesh& mesh);
  // The process's one copy of the shape, built the first time it is read, for recipes to
  // place; null for an unknown name.
  static const Mesh* Shared(std::string_view name);
  // A new mesh for a "builtin:NAME" reference; throws ContentError for an unknown name.
  static std::unique_ptr<Mesh> Load(const std::string& reference);
  // Load in the asset database's loader shape; a built-in shape has no file.
  static std::unique_ptr<Asset> LoadAsset(const std::string& reference, const std::filesystem::path& file);
  static const std::vector<std::string_view>& Names();
};

}  // namespace Engine
