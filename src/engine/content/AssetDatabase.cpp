/*
 * Turns content paths into shared objects: a path is looked up in a map first and built on a miss.
 * Assets come from a registered loader or, for other .json files, from a type created by name
 * whose fields are read from the document; this database owns them. Prefabs are built by
 * SceneBuilder and kept as plain pointers. Both JSON assets and prefabs are entered in their map
 * before they are complete, which lets files refer to each other. The building stack records which
 * prefabs are unfinished, so that placing one of them is refused.
 */
#include "engine/content/AssetDatabase.h"

#include <algorithm>

#include "engine/content/ContentError.h"
#include "engine/content/JsonFile.h"
#include "engine/content/SceneBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"

namespace Engine {
namespace {

using LoaderList = std::vector<std::pair<std::string, AssetDatabase::Loader>>;
// The list is created on the first call, so a loader can be registered before any database exists
// and whatever the order of static initialisation.
LoaderList& SuffixLoaders() {
  static LoaderList loaders;
  return loaders;
}
LoaderList& PrefixLoaders() {
  static LoaderList loaders;
  return loaders;
}

// Replacing keeps the entry's place in the list, and with it its rank in FindLoader, which takes
// the first match.
void Put(LoaderList& loaders, const std::string& key, AssetDatabase::Loader loader) {
  for (auto& [known, existing] : loaders) {
    if (known == key) {
      existing = std::move(loader);
      return;
    }
  }
  loaders.emplace_back(key, std::move(loader));
}

}  // namespace

AssetDatabase::AssetDatabase(Runtime& runtime, std::filesystem::path root) : runtime(runtime), root(std::move(root)) {}

AssetDatabase::~AssetDatabase() = default;

std::string AssetDatabase::DisplayPath(const std::string& path) const { return (root / path).generic_string(); }

JsonDocument AssetDatabase::ReadJson(const std::string& path) const { return ReadJsonFile(root / path, DisplayPath(path)); }

JsonDocument AssetDatabase::ReadJsonTopLevel(const std::string& path) const {
  return Engine::ReadJsonTopLevel(root / path, DisplayPath(path));
}

// Looks at the part before '#': "prefabs/coin.json#Zolta.Pickup" is tested as "prefabs/coin.json".
// Without a '#' the whole text is tested. The size check refuses a bare ".json".
bool AssetDatabase::IsPrefabPath(const std::string& reference) {
  std::string path = reference.substr(0, reference.find('#'));
  return !path.empty() && path.front() != '/' && path.size() > 5 && path.ends_with(".json");
}

// Prefixes are tried before suffixes, each in order of registration. The pointer leads into the
// static list, so registering another loader may invalidate it.
const AssetDatabase::Loader* AssetDatabase::FindLoader(const std::string& path) {
  for (const auto& [prefix, loader] : PrefixLoaders())
    if (path.starts_with(prefix)) return &loader;
  for (const auto& [suffix, loader] : SuffixLoaders())
    if (path.ends_with(suffix)) return &loader;
  return nullptr;
}

Asset* AssetDatabase::Load(const std::string& path, const Where& where) {
  auto it = assets.find(path);
  if (it != assets.end()) return it->second.get();
  // Loaders come before the general JSON case because a suffix such as ".mesh.json" also ends in
  // ".json".
  if (const Loader* loader = FindLoader(path)) {
    // Builtin assets have no file behind them, so the existence check would refuse them.
    if (!path.starts_with("builtin:") && !std::filesystem::exists(root / path))
      throw ContentError::At(DisplayPath(path), where.Text(), "asset file not found");
    return Store(path, (*loader)(path, root / path));
  }
  if (path.ends_with(".json")) return LoadJsonAsset(path);
  throw ContentError::At(DisplayPath(path), where.Text(), "no loader for this kind of asset");
}

// The path is set and the map entry made before OnLoaded runs, so the hook can rely on both. The
// raw pointer stays good because moving the unique_ptr does not move the asset.
Asset* AssetDatabase::Store(const std::string& path, std::unique_ptr<Asset> asset) {
  asset->SetPath(path);
  Asset* raw = asset.get();
  assets[path] = std::move(asset);
  raw->OnLoaded();
  return raw;
}

Asset* AssetDatabase::LoadJsonAsset(const std::string& path) {
  const JsonDocument document = ReadJson(path);
  const JsonNode& json = document.Root();
  std::string file = DisplayPath(path);
  if (!json.is_object() || !json.contains("type") || !json["type"].is_string())
    throw ContentError::At(file, "", "an asset file needs a \"type\"");
  std::string type = json["type"].get<std::string>();
  std::unique_ptr<Asset> made = TypeRegistry::CreateAsset(type);
  if (!made) throw ContentError::At(file, "", "unknown asset type \"" + type + "\"");
  // Without a "name" field the asset is named after its file: "items/coin.json" becomes "coin".
  std::string name = std::filesystem::path(path).stem().string();
  if (json.contains("name")) {
    if (!json["name"].is_string()) throw ContentError::At(file, type, "field \"name\": expected a string");
    name = json["name"].get<std::string>();
  }
  made->SetName(name);
  made->SetPath(path);
  // Known before its fields are read: a prefab it refers to may name it back.
  Asset* asset = made.get();
  assets[path] = std::move(made);
  try {
    ReadContext context{file, this, nullptr, nullptr};
    FieldReader reader(json, context, type);
    asset->VisitFields(reader);
    // These two fields were read above and not by VisitFields, so the reader has to be told about
    // them.
    reader.CheckAllConsumed({"type", "name"});
    if (std::string problem = asset->ContentProblem(); !problem.empty()) throw ContentError::At(file, type, problem);
  } catch (...) {
    // Removes and destroys the half-read asset, so that a later Load of this path reads the file
    // again and does not find the remains.
    assets.erase(path);
    throw;
  }
  asset->OnLoaded();
  return asset;
}

// The map is asked before the cycle check: a mere reference to a prefab whose root already exists
// gets that root, even while the rest is being built. The check then catches a request that comes
// before the root is there.
GameObject* AssetDatabase::LoadPrefab(const std::string& path, const Where& where) {
  auto it = prefabs.find(path);
  if (it != prefabs.end()) return it->second;
  RefuseCycle(path, where);
  if (!std::filesystem::exists(root / path)) throw ContentError::At(DisplayPath(path), where.Text(), "prefab file not found");
  const JsonDocument document = ReadJson(path);
  SceneBuilder builder(*this, path);
  // Pushed just before the try block, and popped on both ways out of it, so the stack matches the
  // nesting of builds even when one throws.
  building.push_back(path);
  try {
    // Known from the moment its root exists: an asset the prefab refers to may name it back.
    GameObject* made = builder.BuildTemplate(document.Root(), [&](GameObject* root) { prefabs[path] = root; });
    building.pop_back();
    return made;
  } catch (...) {
    building.pop_back();
    throw;
  }
}

GameObject* AssetDatabase::PrefabToPlace(const std::string& path, const Where& where) {
  // A copy of a prefab still being built would miss its later parts, or hold itself.
  RefuseCycle(path, where);
  // LoadPrefab alone would not be enough, since it would hand out an unfinished root it finds in
  // the map.
  return LoadPrefab(path, where);
}

// Reports the part of the stack from path onward: with a, b, c being built and b placed again, the
// text is "b -> c -> b".
void AssetDatabase::RefuseCycle(const std::string& path, const Where& where) const {
  auto first = std::find(building.begin(), building.end(), path);
  if (first == building.end()) return;
  std::string cycle;
  for (auto it = first; it != building.end(); ++it) cycle += *it + " -> ";
  // The placement that closes the cycle is in the prefab built last.
  throw ContentError::At(DisplayPath(building.back()), where.Text(), "prefabs place each other in a cycle: " + cycle + path);
}

// Without a type after '#', the first component the field accepts is chosen; with one, the type
// name must match as well. Null means nothing on the root fits, and reporting that is left to the
// caller.
Object* AssetDatabase::PrefabTarget(const std::string& reference, const RefField& field, const Where& where) {
  const auto [path, type, hasType] = SplitTypedPath(reference);
  GameObject* root = LoadPrefab(path, where);
  if (field.kind == RefKind::GameObject) return root;
  for (const auto& component : root->Components())
    if ((type.empty() || type == component->TypeName()) && field.accepts(component.get())) return component.get();
  return nullptr;
}

void AssetDatabase::AddSuffixLoader(const std::string& suffix, Loader loader) { Put(SuffixLoaders(), suffix, std::move(loader)); }

void AssetDatabase::AddPrefixLoader(const std::string& prefix, Loader loader) { Put(PrefixLoaders(), prefix, std::move(loader)); }

int AssetDatabase::LayerIndex(const std::string& name) const {
  for (size_t i = 0; i < layerNames.size(); ++i)
    if (layerNames[i] == name) return static_cast<int>(i);
  return -1;
}

}  // namespace Engine
