#pragma once
// Builds scene objects from the content format: OBJECT entries with placement, components
// and children; prefab placements with overrides (of the root, and by path below it);
// references resolved once the whole file (scene or prefab) exists.
#include <functional>
#include <string>
#include <vector>

#include "engine/content/FieldReader.h"

namespace Engine {

// "path#Type" as the object path and the type name (empty without "#").
struct TypedPath {
  std::string path;
  std::string type;
  bool hasType = false;
};
TypedPath SplitTypedPath(const std::string& reference);

class AssetDatabase;
class Component;
class GameObject;
class Transform;

class SceneBuilder {
 public:
  // Extra object keys handled by other modules ("rect" for UI rectangles).
  using KeyHandler = std::function<void(GameObject&, const JsonNode& value, const Where& where)>;
  // Added by the engine's type registration; adding a key again replaces its handler.
  static void AddObjectKey(const std::string& key, KeyHandler handler);

  SceneBuilder(AssetDatabase& assets, std::string path);

  // Creates the objects of {"scene": ..., "objects": [...]} as roots of the active scene.
  void BuildScene(const JsonNode& scene);
  // Creates a prefab template from one OBJECT; returns its root. rootCreated hears of the root
  // before its components are read, so assets the prefab refers to may refer back to it.
  GameObject* BuildTemplate(const JsonNode& object, const std::function<void(GameObject*)>& rootCreated = {});

 private:
  GameObject* BuildObject(const JsonNode& json, Transform* parent, bool asTemplate);
  void AnnounceRoot(GameObject* object, Transform* parent);
  GameObject* PlacePrefab(const JsonNode& json, Transform* parent, bool asTemplate);
  void ApplyPlacement(GameObject& object, const JsonNode& json, const Where& where);
  void ReadComponents(GameObject& object, const JsonNode& list, const Where& where, bool overrideExisting);
  // "overrides": {"World/Spawner#Zolta.BlockSpawner": {fields}} sets fields of the first component
  // of that type on an object below a placed prefab's root (the path is relative to it).
  void ReadOverrides(GameObject& placed, const JsonNode& overrides, const Where& where);
  void ReadFields(Component& component, GameObject& object, const JsonNode& fields, const Where& where,
                  std::initializer_list<const char*> ignored);
  void ResolveReferences();
  Object* Resolve(const PendingReference& reference) const;
  GameObject* FindObject(const std::string& path, GameObject* referrer) const;

  AssetDatabase& assets;
  std::string path;
  std::string file;
  std::vector<PendingReference> references;
  std::vector<GameObject*> fileRoots;  // "/" paths start here
  bool buildingTemplate = false;
  std::function<void(GameObject*)> rootCreated;
};

}  // namespace Engine
