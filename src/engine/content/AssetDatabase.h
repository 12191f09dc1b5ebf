#pragma once
// Loads assets and prefab templates by content path; one path is one shared instance for as
// long as the database lives (the whole process in the game).
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/content/FieldReader.h"
#include "engine/core/Asset.h"

namespace Engine {

class GameObject;
class Runtime;

class AssetDatabase {
 public:
  // Loads a non-JSON asset (mesh, sprite, clip) from its full path; throws ContentError.
  using Loader = std::function<std::unique_ptr<Asset>(const std::string& path, const std::filesystem::path& file)>;

  AssetDatabase(Runtime& runtime, std::filesystem::path root);
  ~AssetDatabase();

  const std::filesystem::path& Root() const { return root; }
  // The file as error messages name it: the content folder's path joined with path.
  std::string DisplayPath(const std::string& path) const;
  JsonDocument ReadJson(const std::string& path) const;
  // Its top level only (see ReadJsonTopLevel).
  JsonDocument ReadJsonTopLevel(const std::string& path) const;

  // The asset at path (loaded on first use); where names the referrer for errors.
  Asset* Load(const std::string& path, const Where& where = {});
  template <class T>
  T* Load(const std::string& path) {
    return dynamic_cast<T*>(Load(path));
  }
  // The template root of a prefab file.
  GameObject* LoadPrefab(const std::string& path, const Where& where = {});
  // The same, for a copy placed in a file: a prefab that places itself, directly or through
  // others, is a content error naming the prefabs of the cycle.
  GameObject* PrefabToPlace(const std::string& path, const Where& where);
  // What a prefab reference names for a field: the root object, or a component on it
  // ("prefabs/coin.json#Zolta.Pickup", or the root's first component of the field's type).
  Object* PrefabTarget(const std::string& reference, const RefField& field, const Where& where);
  static bool IsPrefabPath(const std::string& reference);

  // Loaders by file suffix (".mesh.json", ".png") or prefix ("builtin:"), for every database,
  // added by the engine's type registration; adding one again replaces it.
  static void AddSuffixLoader(const std::string& suffix, Loader loader);
  static void AddPrefixLoader(const std::string& prefix, Loader loader);
  // Layer names from the project; -1 when unknown.
  void SetLayerNames(std::vector<std::string> names) { layerNames = std::move(names); }
  int LayerIndex(const std::string& name) const;
  const std::vector<std::string>& LayerNames() const { return layerNames; }

  Runtime& GetRuntime() { return runtime; }

 private:
  Asset* LoadJsonAsset(const std::string& path);
  Asset* Store(const std::string& path, std::unique_ptr<Asset> asset);
  static const Loader* FindLoader(const std::string& path);
  void RefuseCycle(const std::string& path, const Where& where) const;

  Runtime& runtime;
  std::filesystem::path root;
  std::map<std::string, std::unique_ptr<Asset>> assets;
  std::map<std::string, GameObject*> prefabs;
  std::vector<std::string> building;  // prefabs being built, outermost first
  std::vector<std::string> layerNames;
};

}  // namespace Engine
