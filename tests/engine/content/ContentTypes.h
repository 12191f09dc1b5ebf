/*
 * Gives the content tests an asset, two components, a nested struct and an enum to load, copy and
 * refer to. Each Reflect passes name and member pairs to a visitor, and those names are the keys
 * that the JSON in the tests uses. AddContentTypes registers the asset and component types, and
 * has to run before content that names them is loaded.
 */
#pragma once
// Reflected test types that use every kind of field the content format knows.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"

namespace Test {

// Grumpy is third but has the value -1, so a reader that took the position of a name for its value
// would be caught.
enum class Mood : int32_t { Calm = 0, Eager = 1, Grumpy = -1 };

}  // namespace Test

// The numbers repeat those of the enum and have to be changed together with them.
ENGINE_ENUM(Test::Mood, {"Calm", 0}, {"Eager", 1}, {"Grumpy", -1});

namespace Test {

class Settings : public Engine::Asset {
  ENGINE_ASSET(Settings, "Test.Settings")
 public:
  template <class V>
  void Reflect(V& v) {
    v("limit", limit);
    v("mood", mood);
  }
  int32_t limit = 0;
  Mood mood = Mood::Calm;
  // Not passed to Reflect, so content cannot set it; it counts the calls of OnLoaded.
  int loadedCalls = 0;
  void OnLoaded() override { ++loadedCalls; }
};

// A plain struct without a base class or registration: its own Reflect is enough for Thing to hold
// it as a single field and in a list.
struct Stop {
  float weight = 0;
  std::string label;
  Engine::Ref<Engine::GameObject> marker;
  template <class V>
  void Reflect(V& v) {
    v("weight", weight);
    v("label", label);
    v("marker", marker);
  }
};

class Thing : public Engine::Behaviour {
  ENGINE_COMPONENT(Thing, "Test.Thing")
 public:
  template <class V>
  void Reflect(V& v) {
    // Without this call the fields that Behaviour itself reflects would be missing from Thing.
    Behaviour::Reflect(v);
    v("flag", flag);
    v("count", count);
    v("speed", speed);
    v("title", title);
    v("size", size);
    v("offset", offset);
    v("tint", tint);
    v("turn", turn);
    v("mood", mood);
    v("numbers", numbers);
    v("tags", tags);
    v("stop", stop);
    v("stops", stops);
    v("target", target);
    v("peer", peer);
    v("anchor", anchor);
    v("others", others);
    v("settings", settings);
    v("spawn", spawn);
    v("spawnThing", spawnThing);
  }

  bool flag = false;
  int32_t count = 0;
  float speed = 0;
  std::string title;
  Engine::Vector2 size{0.0f};
  Engine::Vector3 offset{0.0f};
  Engine::Color tint;
  Engine::Quaternion turn{1, 0, 0, 0};
  Mood mood = Mood::Calm;
  std::vector<int32_t> numbers;
  std::vector<std::string> tags;
  Stop stop;
  std::vector<Stop> stops;
  Engine::Ref<Engine::GameObject> target;
  Engine::Ref<Thing> peer;
  Engine::Ref<Engine::Transform> anchor;
  std::vector<Engine::Ref<Engine::GameObject>> others;
  Engine::Ref<Settings> settings;
  Engine::Ref<Engine::GameObject> spawn;
  Engine::Ref<Thing> spawnThing;
  // It starts at -1 because speed defaults to 0, which tells a component never validated from one
  // validated with its default.
  float validatedSpeed = -1;  // the speed OnValidate last saw; not a field
  void OnValidate() override { validatedSpeed = speed; }
};

// A second component type, for "#Type" references.
class Marker : public Engine::Behaviour {
  ENGINE_COMPONENT(Marker, "Test.Marker")
 public:
  template <class V>
  void Reflect(V& v) {
    Behaviour::Reflect(v);
    v("thing", thing);
  }
  // Typed as the base class, so the type named after "#" in the content decides which component is
  // found.
  Engine::Ref<Engine::Component> thing;
};

// Makes the three types known to content; fixtures whose content uses them call it.
inline void AddContentTypes() {
  Engine::TypeRegistry::AddAsset<Settings>();
  Engine::TypeRegistry::AddComponent<Thing>();
  Engine::TypeRegistry::AddComponent<Marker>();
}

}  // namespace Test
