/*
 * Turns content JSON into game objects in two passes. BuildObject makes one object, or has
 * PlacePrefab clone one, then sets its placement, reads its components and goes on to its
 * children, so a parent is there before anything below it. Reference fields met on the way wait in
 * references together with the object they were read on, and ResolveReferences sets them after the
 * last object is made, so a reference may point forward in the file. Content that breaks the
 * format ends the build with a ContentError naming the file and the place.
 */
#include "engine/content/SceneBuilder.h"

#include <iterator>
#include <map>
#include <string_view>

#include "engine/content/AssetDatabase.h"
#include "engine/content/Cloner.h"
#include "engine/content/ContentError.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Spelling.h"
#include "engine/core/TypeRegistry.h"

namespace Engine {
namespace {

// The map is made on the first call, so a handler can be added however early that happens.
// std::less<> lets a string_view be looked up without building a string.
std::map<std::string, SceneBuilder::KeyHandler, std::less<>>& ExtraKeys() {
  static std::map<std::string, SceneBuilder::KeyHandler, std::less<>> keys;
  return keys;
}

constexpr const char* PlacementKeys[] = {"name", "active", "layer", "position", "rotation", "scale", "components",
                                         "children", "prefab"};

bool IsPlacementKey(std::string_view key, const JsonNode& object) {
  for (const char* k : PlacementKeys)
    if (key == k) return true;
  // On an object without "prefab" the key counts as unknown, so it is reported rather than
  // silently passed over.
  if (key == "overrides") return object.contains("prefab");
  return ExtraKeys().count(key) > 0;
}

// The type name must match exactly. Of several components with the same type only the first can be
// reached this way; null when there is none.
Component* FirstComponentOfType(GameObject& object, const std::string& type) {
  for (const auto& component : object.Components())
    if (type == component->TypeName()) return component.get();
  return nullptr;
}

std::string UnknownObjectKey(std::string_view key, const JsonNode& object) {
  // The views point into the literals above and the keys of the handler map, both of which outlive
  // this call.
  std::vector<std::string_view> known(std::begin(PlacementKeys), std::end(PlacementKeys));
  if (object.contains("prefab")) known.push_back("overrides");
  for (const auto& [extra, handler] : ExtraKeys()) known.push_back(extra);
  return "unknown field \"" + std::string(key) + "\"" + DidYouMean(key, known);
}

}  // namespace

// Splits at the first '#': "World/Spawner#Zolta.BlockSpawner" gives "World/Spawner" and
// "Zolta.BlockSpawner", and "#Zolta.Mover" gives an empty path. "World#" has an empty type too,
// but hasType tells it from plain "World".
TypedPath SplitTypedPath(const std::string& reference) {
  const size_t hash = reference.find('#');
  if (hash == std::string::npos) return {reference, {}, false};
  return {reference.substr(0, hash), reference.substr(hash + 1), true};
}

void SceneBuilder::AddObjectKey(const std::string& key, KeyHandler handler) { ExtraKeys()[key] = std::move(handler); }

SceneBuilder::SceneBuilder(AssetDatabase& assets, std::string path)
    : assets(assets), path(path), file(assets.DisplayPath(path)) {}

void SceneBuilder::BuildScene(const JsonNode& scene) {
  if (!scene.is_object() || !scene.contains("objects") || !scene["objects"].is_array())
    throw ContentError::At(file, "", "a scene needs an \"objects\" list");
  for (const auto& [key, value] : scene.items())
    if (key != "scene" && key != "objects") throw ContentError::At(file, "", "unknown scene key \"" + std::string(key) + "\"");
  // AnnounceRoot leaves fileRoots alone for scenes, so the roots are gathered here, in file order.
  // FindObject searches them in that order.
  for (const JsonNode& object : scene["objects"]) fileRoots.push_back(BuildObject(object, nullptr, false));
  ResolveReferences();
}

GameObject* SceneBuilder::BuildTemplate(const JsonNode& object, const std::function<void(GameObject*)>& onRoot) {
  // Must be set before BuildObject runs: AnnounceRoot and FindObject both act on it.
  buildingTemplate = true;
  rootCreated = onRoot;
  // Lives until the return, so it covers the resolving of references as well as the building.
  Runtime::WakeSuspension suspend(assets.GetRuntime());
  GameObject* root = BuildObject(object, nullptr, true);
  ResolveReferences();
  return root;
}

GameObject* SceneBuilder::BuildObject(const JsonNode& json, Transform* parent, bool asTemplate) {
  if (!json.is_object()) throw ContentError::At(file, parent ? parent->gameObject().Path() : "", "an object must be a JSON object");
  // Taken before the name check, because a placed prefab may leave out "name" and keep the one it
  // was cloned with.
  if (json.contains("prefab")) return PlacePrefab(json, parent, asTemplate);
  if (!json.contains("name") || !json["name"].is_string())
    throw ContentError::At(file, parent ? parent->gameObject().Path() : "", "an object needs a \"name\"");
  std::string name = json["name"].get<std::string>();
  Runtime& runtime = assets.GetRuntime();
  GameObject* object = asTemplate ? runtime.CreateTemplate(name, parent) : runtime.CreateGameObject(name, parent);
  AnnounceRoot(object, parent);
  const Where where(*object);
  // Placement comes before components, so a component's OnValidate already finds the object's
  // layer and transform set.
  ApplyPlacement(*object, json, where);
  if (json.contains("components")) ReadComponents(*object, json["components"], where, false);
  if (json.contains("children")) {
    if (!json["children"].is_array()) throw ContentError::At(file, where.Text(), "field \"children\": expected a list");
    for (const JsonNode& child : json["children"]) BuildObject(child, &object->transform(), asTemplate);
  }
  return object;
}

GameObject* SceneBuilder::PlacePrefab(const JsonNode& json, Transform* parent, bool asTemplate) {
  // Until the clone exists there is no object to take a path from, so errors name the parent
  // followed by "/" and the wanted name, or "/?" when none is given.
  std::string placed = "/";
  placed += json.value_or("name", "?");
  const Where placement = parent ? Where(parent->gameObject(), placed) : Where(placed);
  if (!json["prefab"].is_string()) throw ContentError::At(file, placement.Text(), "field \"prefab\": expected a path");
  GameObject* prefab = assets.PrefabToPlace(json["prefab"].get<std::string>(), placement);
  GameObject* object = Cloner::Clone(*prefab, parent, asTemplate);
  AnnounceRoot(object, parent);
  if (json.contains("name")) {
    if (!json["name"].is_string()) throw ContentError::At(file, placement.Text(), "field \"name\": expected a string");
    object->SetName(json["name"].get<std::string>());
  }
  const Where where(*object);
  ApplyPlacement(*object, json, where);
  // An entry whose type the clone already has changes that component instead of adding a second
  // one.
  if (json.contains("components")) ReadComponents(*object, json["components"], where, true);
  // Overrides run after "components" and before "children": "#Type" can reach a component just
  // added to the root, while a path cannot reach the children this placement adds.
  if (json.contains("overrides")) ReadOverrides(*object, json["overrides"], where);
  if (json.contains("children")) {
    if (!json["children"].is_array()) throw ContentError::At(file, where.Text(), "field \"children\": expected a list");
    for (const JsonNode& child : json["children"]) BuildObject(child, &object->transform(), asTemplate);
  }
  return object;
}

void SceneBuilder::ReadOverrides(GameObject& placed, const JsonNode& overrides, const Where& where) {
  if (!overrides.is_object())
    throw ContentError::At(file, where.Text(), "field \"overrides\": expected an object of \"path#Type\": {fields}");
  for (const auto& [target, fields] : overrides.items()) {
    const std::string failure = "override \"" + std::string(target) + "\": ";
    const auto [objectPath, type, hasType] = SplitTypedPath(std::string(target));
    if (!hasType) throw ContentError::At(file, where.Text(), failure + "expected \"path#Type\"");
    // An empty path, as in "#Zolta.Mover", means the placed root itself; other paths are looked up
    // below it.
    Transform* found = objectPath.empty() ? &placed.transform() : placed.transform().Find(objectPath);
    if (!found) throw ContentError::At(file, where.Text(), failure + "no object \"" + objectPath + "\"");
    GameObject& object = found->gameObject();
    Component* component = FirstComponentOfType(object, type);
    if (!component)
      throw ContentError::At(file, where.Text(), failure + "no component \"" + type + "\" on \"" + object.Path() + "\"");
    ReadFields(*component, object, fields, Where(object, "#" + type), {});
  }
}

void SceneBuilder::AnnounceRoot(GameObject* object, Transform* parent) {
  // Only the outermost object of a template has no parent, so nested objects and prefabs placed
  // inside it are not announced.
  if (parent || !buildingTemplate) return;
  if (fileRoots.empty()) fileRoots.push_back(object);
  if (rootCreated) rootCreated(object);
}

void SceneBuilder::ApplyPlacement(GameObject& object, const JsonNode& json, const Where& where) {
  // All keys are checked before the object is touched, so a misspelled one is reported ahead of
  // any bad value.
  for (const auto& [key, value] : json.items())
    if (!IsPlacementKey(key, json)) throw ContentError::At(file, where.Text(), UnknownObjectKey(key, json));
  // The placement keys read through the same field reader as components.
  bool active = object.ActiveSelf();
  std::string layer;
  // Each value starts as the object has it now, so a key left out keeps what a clone brought from
  // its prefab.
  Vector3 position = object.transform().LocalPosition();
  Quaternion rotation = object.transform().LocalRotation();
  Vector3 scale = object.transform().LocalScale();
  // No list for pending references is given, since none of the placement values is a reference.
  ReadContext context{file, &assets, nullptr, &object};
  // Read in place: this reader asks only for these keys and checks no others.
  FieldReader reader(json, context, where);
  reader.Visit("active", active);
  reader.Visit("layer", layer);
  reader.Visit("position", position);
  reader.Visit("rotation", rotation);
  reader.Visit("scale", scale);
  // Without this test a missing key would look up the empty name instead of leaving the layer as
  // it is.
  if (json.contains("layer")) {
    int index = assets.LayerIndex(layer);
    if (index < 0) reader.Fail("layer", "unknown layer \"" + layer + "\"");
    object.SetLayer(index);
  }
  object.SetActive(active);
  object.transform().SetLocalPosition(position);
  object.transform().SetLocalRotation(rotation);
  object.transform().SetLocalScale(scale);
  // Extra handlers run last and so see the finished placement. They go in the map's key order, not
  // the order in the file.
  for (const auto& [key, handler] : ExtraKeys())
    if (json.contains(key)) handler(object, json[key], where);
}

void SceneBuilder::ReadComponents(GameObject& object, const JsonNode& list, const Where& where, bool overrideExisting) {
  if (!list.is_array()) throw ContentError::At(file, where.Text(), "field \"components\": expected a list");
  for (const JsonNode& entry : list) {
    if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string())
      throw ContentError::At(file, where.Text(), "a component needs a \"type\"");
    std::string type = entry["type"].get<std::string>();
    const Where componentWhere = where.Then("#" + type);
    if (type == Transform::StaticTypeName)
      throw ContentError::At(file, componentWhere.Text(), "every object has its transform already");
    // On a new object two entries of one type make two components. On a placed prefab both go to
    // the first component of that type, even when the first entry had to add it.
    Component* component = overrideExisting ? FirstComponentOfType(object, type) : nullptr;
    if (!component) {
      std::unique_ptr<Component> made = TypeRegistry::CreateComponent(type);
      if (!made) throw ContentError::At(file, where.Text(), "unknown component type \"" + type + "\"");
      component = object.AddComponent(std::move(made));
    }
    // "type" has been used here and is not a field of the component, so the check for leftover
    // keys must skip it.
    ReadFields(*component, object, entry, componentWhere, {"type"});
  }
}

void SceneBuilder::ReadFields(Component& component, GameObject& object, const JsonNode& fields, const Where& where,
                              std::initializer_list<const char*> ignored) {
  ReadContext context{file, &assets, &references, &object};
  FieldReader reader(fields, context, where);
  component.VisitFields(reader);
  // Has to follow VisitFields, which is what asks for the keys; one nobody asked for is then left
  // over.
  reader.CheckAllConsumed(ignored);
  // References collected from these fields are still waiting for ResolveReferences, so OnValidate
  // cannot count on them being set.
  component.OnValidate();
}

// An empty path is the referrer itself, one without a leading "/" is looked up below the referrer,
// and one with it starts at the file's roots. Null when nothing is found.
GameObject* SceneBuilder::FindObject(const std::string& objectPath, GameObject* referrer) const {
  if (objectPath.empty()) return referrer;
  if (objectPath.front() != '/') {
    Transform* found = referrer->transform().Find(objectPath);
    return found ? &found->gameObject() : nullptr;
  }
  std::string_view rest = std::string_view(objectPath).substr(1);
  // The root's own name is not part of the path here: "/Arm/Hand" looks for "Arm/Hand" below the
  // prefab's root, where a scene would look for "Hand" below a root named "Arm".
  if (buildingTemplate) {
    // In a prefab "/" is the prefab's own root.
    GameObject* root = fileRoots.front();
    if (rest.empty()) return root;
    Transform* found = root->transform().Find(rest);
    return found ? &found->gameObject() : nullptr;
  }
  size_t slash = rest.find('/');
  std::string_view rootName = rest.substr(0, slash);
  // Roots may share a name. For "/World/Spawner" each root named "World" is tried until one has
  // "Spawner" below it, while "/World" alone gives the first.
  for (GameObject* root : fileRoots) {
    if (root->Name() != rootName) continue;
    if (slash == std::string_view::npos) return root;
    if (Transform* found = root->transform().Find(rest.substr(slash + 1))) return &found->gameObject();
  }
  return nullptr;
}

Object* SceneBuilder::Resolve(const PendingReference& reference) const {
  const auto [objectPath, type, hasType] = SplitTypedPath(reference.path);
  GameObject* object = FindObject(objectPath, reference.referrer);
  if (!object) throw ContentError::At(file, reference.where.Text(), "no object \"" + objectPath + "\"");
  if (reference.field.kind == RefKind::GameObject) {
    if (!type.empty()) throw ContentError::At(file, reference.where.Text(), "a reference to an object takes no \"#" + type + "\"");
    return object;
  }
  // Without a type the first component the field accepts is taken. With one, both the name and the
  // field must agree, so naming a type the field cannot hold ends in the error below.
  for (const auto& component : object->Components())
    if ((type.empty() || type == component->TypeName()) && reference.field.accepts(component.get()))
      return component.get();
  throw ContentError::At(file, reference.where.Text(),
                         "no component " + (type.empty() ? std::string("of the field's type") : "\"" + type + "\"") +
                             " on \"" + object->Path() + "\"");
}

void SceneBuilder::ResolveReferences() {
  // Each entry points at a field inside a component built earlier, so those components must still
  // be in place here.
  for (const PendingReference& reference : references) reference.field.ref->Set(Resolve(reference));
  references.clear();
}

}  // namespace Engine
