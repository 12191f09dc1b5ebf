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
  const Json json = ReadJsonFile(file, file.generic_string());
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
  for ([[maybe_unused]] const auto& part : std::filesystem::path(path)) root = root.parent_path();
  return root;
}


}  // namespace

Matrix4 MeshRecipePart::Placement() const {
  return glm::translate(Matrix4(1.0f), position) * glm::mat4_cast(rotation) * glm::scale(Matrix4(1.0f), scale);
}

std::unique_ptr<Mesh> MeshRecipe::Load(const std::string& path, const std::filesystem::path& contentRoot) {
  auto mesh = std::make_unique<Mesh>();
  std::vector<std::string> chain;
  Build(path, contentRoot, *mesh, chain);
  mesh->RecalculateBounds();
  if (mesh->Name().empty()) mesh->SetName(std::filesystem::path(path).stem().stem().string());
  return mesh;
}

void MeshRecipe::Build(const std::string& path, const std::filesystem::path& contentRoot, Mesh& out,
                       std::vector<std::string>& chain) {
  const std::filesystem::path file = contentRoot / path;
  const RecipeFile recipe = ReadRecipe(file);
  if (chain.empty() && !recipe.name.empty()) out.SetName(recipe.name);
  chain.push_back(path);
  for (size_t i = 0; i < recipe.parts.size(); ++i) {
    const std::string where = file.generic_string() + ": recipe.parts[" + std::to_string(i) + "]";
    AddPart(recipe.parts[i], where, contentRoot, out, chain);
  }
  chain.pop_back();
}

void MeshRecipe::AddPart(const MeshRecipePart& part, const std::string& where, const std::filesystem::path& contentRoot,
                         Mesh& out, std::vector<std::string>& chain) {
  const std::string& shape = part.shape;
  auto source = std::make_unique<Mesh>();
  if (shape.starts_with(BuiltinShapes::Prefix)) {
    if (!BuiltinShapes::Build(std::string_view(shape).substr(BuiltinShapes::Prefix.size()), *source))
      throw ContentError::At(where, "", "unknown built-in shape \"" + shape + "\"");
  } else if (!shape.ends_with(".obj") && !shape.ends_with(Suffix)) {
    throw ContentError::At(where, "", "shape \"" + shape + "\" is not a built-in shape, an .obj or a " + Suffix + " file");
  } else if (!std::filesystem::exists(contentRoot / shape)) {
    throw ContentError::At(where, "", "shape file \"" + shape + "\" not found");
  } else if (shape.ends_with(".obj")) {
    source = ObjLoader::Load(contentRoot / shape);
  } else if (std::find(chain.begin(), chain.end(), shape) != chain.end()) {
    throw ContentError::At(where, "", "recipe \"" + shape + "\" contains itself");
  } else {
    Build(shape, contentRoot, *source, chain);
  }
  out.Append(*source, part.Placement(), part.color);
}

std::unique_ptr<Asset> MeshRecipe::LoadAsset(const std::string& path, const std::filesystem::path& file) {
  return Load(path, ContentRoot(path, file));
}

}  // namespace Engine
