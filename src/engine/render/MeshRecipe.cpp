/*
 * Loads a recipe file into a mesh that is assembled later. Load reads the parts and resolves each
 * shape to a built-in, an OBJ or another recipe, recursing for the last kind, so a missing or
 * unknown shape fails at load. The result is a mesh whose pending build merges the placed, tinted
 * parts on first read. The chain of recipe paths is passed down the recursion to stop cycles.
 */
#include "engine/render/MeshRecipe.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/content/ContentError.h"
#include "engine/content/FieldReader.h"
#include "engine/content/JsonFile.h"
#include "engine/render/BuiltinShapes.h"
#include "engine/render/ObjLoader.h"

namespace Engine {
namespace {

struct RecipeFile {
  std::string name;
  std::vector<MeshRecipePart> parts;

  template <class V>
  void Reflect(V& v) {
    v("name", name);
    v("parts", parts);
  }
};

RecipeFile ReadRecipe(const std::filesystem::path& file) {
  const JsonDocument document = ReadJsonFile(file, file.generic_string());
  const JsonNode& json = document.Root();
  ReadContext context{file.generic_string(), nullptr, nullptr, nullptr};
  RecipeFile recipe;
  FieldReader reader(json, context, "recipe");
  Fields fields(reader);
  recipe.Reflect(fields);
  reader.CheckAllConsumed();
  if (recipe.parts.empty()) reader.Fail("parts", "a recipe needs at least one part");
  for (size_t i = 0; i < recipe.parts.size(); ++i)
    if (recipe.parts[i].shape.empty())
      throw ContentError::At(file.generic_string(), "recipe.parts[" + std::to_string(i) + "]", "field \"shape\" is required");
  return recipe;
}

// The content folder, from a file's full path and its path below that folder.
std::filesystem::path ContentRoot(const std::string& path, const std::filesystem::path& file) {
  std::filesystem::path root = file;
  // Climbs one folder per component of path: for path "a/b.x" and file "/content/a/b.x" it climbs
  // twice, to "/content".
  for ([[maybe_unused]] const auto& part : std::filesystem::path(path)) root = root.parent_path();
  return root;
}

// A part's shape, placed and tinted; owned keeps an OBJ or a nested recipe loaded for it.
struct PlacedShape {
  const Mesh* shape = nullptr;
  // Shared rather than unique because the parts are captured by a lambda in a std::function, which
  // must be copyable. Null for built-in shapes, which shape only points at.
  std::shared_ptr<const Mesh> owned;
  Matrix4 placement{1.0f};
  Color tint;
};

void Merge(const std::vector<PlacedShape>& parts, Mesh& out) {
  // Counting first lets each list be allocated once. Reading a nested recipe's lists also runs its
  // pending build, so inner recipes are merged before the outer one.
  size_t vertices = 0, indices = 0;
  for (const PlacedShape& part : parts) {
    vertices += part.shape->Vertices().size();
    indices += part.shape->Triangles().size();
  }
  MeshGeometry& merged = out.Edit();
  merged.vertices.reserve(vertices);
  merged.normals.reserve(vertices);
  merged.uv.reserve(vertices);
  merged.colors.reserve(vertices);
  merged.triangles.reserve(indices);
  for (const PlacedShape& part : parts) out.Append(*part.shape, part.placement, part.tint);
  // Append has already transformed the normals, so only the bounds remain.
  out.RecalculateBounds();
}

// Declared ahead because this and LoadRecipeMesh call each other.
PlacedShape LoadPart(const MeshRecipePart& part, const std::string& file, size_t index,
                     const std::filesystem::path& contentRoot, std::vector<std::string>& chain);

// chain holds the recipes being loaded, outermost first, to refuse cycles.
std::unique_ptr<Mesh> LoadRecipeMesh(const std::string& path, const std::filesystem::path& contentRoot,
                                     std::vector<std::string>& chain) {
  const std::filesystem::path file = contentRoot / path;
  const RecipeFile recipe = ReadRecipe(file);
  auto mesh = std::make_unique<Mesh>();
  // Only the outermost recipe sees an empty chain, so only it takes the name from its file.
  if (chain.empty() && !recipe.name.empty()) mesh->SetName(recipe.name);
  // Pushed before the parts load so that a recipe naming itself is caught, and popped after so
  // that siblings may use the same recipe twice.
  chain.push_back(path);
  const std::string fileName = file.generic_string();
  std::vector<PlacedShape> parts;
  parts.reserve(recipe.parts.size());
  for (size_t i = 0; i < recipe.parts.size(); ++i)
    parts.push_back(LoadPart(recipe.parts[i], fileName, i, contentRoot, chain));
  chain.pop_back();
  // The parts move into the closure, which keeps owned meshes alive until the build has run.
  mesh->SetPendingBuild([parts = std::move(parts)](Mesh& out) { Merge(parts, out); });
  return mesh;
}

// file and index name the part in errors.
PlacedShape LoadPart(const MeshRecipePart& part, const std::string& file, size_t index,
                     const std::filesystem::path& contentRoot, std::vector<std::string>& chain) {
  const auto where = [&] { return file + ": recipe.parts[" + std::to_string(index) + "]"; };
  const std::string& shape = part.shape;
  PlacedShape placed{nullptr, nullptr, part.Placement(), part.color};
  if (shape.starts_with(BuiltinShapes::Prefix)) {
    placed.shape = BuiltinShapes::Shared(std::string_view(shape).substr(BuiltinShapes::Prefix.size()));
    if (!placed.shape) throw ContentError::At(where(), "", "unknown built-in shape \"" + shape + "\"");
    return placed;
  }
  if (!shape.ends_with(".obj") && !shape.ends_with(MeshRecipe::Suffix))
    throw ContentError::At(where(), "", "shape \"" + shape + "\" is not a built-in shape, an .obj or a " + MeshRecipe::Suffix + " file");
  if (!std::filesystem::exists(contentRoot / shape))
    throw ContentError::At(where(), "", "shape file \"" + shape + "\" not found");
  if (shape.ends_with(".obj")) {
    placed.owned = ObjLoader::Load(contentRoot / shape);
  } else if (std::find(chain.begin(), chain.end(), shape) != chain.end()) {
    // With a using b and b using a, the chain is a, b when a turns up again.
    throw ContentError::At(where(), "", "recipe \"" + shape + "\" contains itself");
  } else {
    placed.owned = LoadRecipeMesh(shape, contentRoot, chain);
  }
  placed.shape = placed.owned.get();
  return placed;
}

}  // namespace

Matrix4 MeshRecipePart::Placement() const {
  // Applied right to left: scale, rotate, move. With scale 2, no rotation and position (5, 0, 0),
  // the point (1, 0, 0) lands at (7, 0, 0).
  return glm::translate(Matrix4(1.0f), position) * glm::mat4_cast(rotation) * glm::scale(Matrix4(1.0f), scale);
}

std::unique_ptr<Mesh> MeshRecipe::Load(const std::string& path, const std::filesystem::path& contentRoot) {
  std::vector<std::string> chain;
  std::unique_ptr<Mesh> mesh = LoadRecipeMesh(path, contentRoot, chain);
  // Two stems strip a double suffix: "tree.x.y" becomes "tree".
  if (mesh->Name().empty()) mesh->SetName(std::filesystem::path(path).stem().stem().string());
  return mesh;
}

std::unique_ptr<Asset> MeshRecipe::LoadAsset(const std::string& path, const std::filesystem::path& file) {
  return Load(path, ContentRoot(path, file));
}

}  // namespace Engine
