/*
 * Checks how prefabs are placed in scenes, overridden and copied at run time. The fixture writes
 * the prefab files first and then loads a scene that refers to them, and the tests look objects up
 * by path and compare what their references point to. ExpectSelfContained is the shared check: the
 * references of a van must lead into that same van, whether it was placed or instantiated.
 * NestedOverrideTest builds on the same files with a prefab inside a prefab.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content/ContentTypes.h"
#include "engine/content/Instantiate.h"
#include "engine/ui/RectTransform.h"
#include "support/EngineFixture.h"

namespace {

using Engine::Vector3;
using Test::Marker;
using Test::Thing;

// A van prefab whose references all point inside it ("/" is its own root), placed twice in a
// scene: once renamed, moved and with one field overridden, once as it is.
class PrefabTest : public Test::EngineFixture {
 protected:
  PrefabTest() {
    ::Test::AddContentTypes();
    WriteContent("assets/settings.json", R"({"type": "Test.Settings", "limit": 4})");
    // Paths in a prefab file start at the prefab's root, so "/Cargo" is the van's child and not a
    // root of the scene. "#Test.Thing" without a path means a component on the same object, and
    // "/#Test.Thing" one on the root.
    WriteContent("prefabs/van.json", R"({"name": "Van", "position": [0, 0, 5], "layer": "Water",
      "components": [{"type": "Test.Thing", "count": 3, "title": "van", "speed": 4, "target": "/Cargo",
                      "anchor": "/", "peer": "#Test.Thing", "settings": "assets/settings.json"}],
      "children": [{"name": "Cargo", "components": [{"type": "Test.Marker", "thing": "/#Test.Thing"}]}]})");
    // The placement's component has the same type as one in the prefab, so its keys are laid over
    // that component. "/Garage" is looked up in the scene and stands later in the file, so it can
    // only be resolved once the objects after it exist.
    LoadScene(R"({"scene": "Depot", "objects": [
      {"prefab": "prefabs/van.json", "name": "RedVan", "position": [1, 0, 0],
       "components": [{"type": "Test.Thing", "speed": 9, "others": ["/Garage"], "spawn": "prefabs/van.json"}],
       "children": [{"name": "Trailer"}]},
      {"prefab": "prefabs/van.json"},
      {"name": "Garage"}]})");
  }
  // The result is dereferenced unchecked, so path has to name an existing object with a Thing.
  Thing& ThingAt(const std::string& path) { return *FindComponent<Thing>(path); }
  // Every reference of a van points into the van at root.
  void ExpectSelfContained(Engine::GameObject& root) {
    // The root needs a Thing and a child "Cargo" with a Marker, as in van.json.
    Thing& thing = *root.GetComponent<Thing>();
    Engine::GameObject* cargo = &root.transform().Find("Cargo")->gameObject();
    EXPECT_EQ(thing.target.Get(), cargo);
    EXPECT_EQ(thing.anchor.Get(), &root.transform());
    EXPECT_EQ(thing.peer.Get(), &thing);
    EXPECT_EQ(cargo->GetComponent<Marker>()->thing.Get(), &thing);
  }
};

TEST_F(PrefabTest, APlacementOverridesNameTransformAndTheFieldsItNames) {
  Engine::GameObject* red = Find("/RedVan");
  ASSERT_NE(red, nullptr);
  EXPECT_EQ(red->transform().LocalPosition(), Vector3(1, 0, 0));
  // The placement names no layer, so this is the prefab's "Water".
  EXPECT_EQ(red->Layer(), 4);
  Thing& thing = ThingAt("/RedVan");
  EXPECT_FLOAT_EQ(thing.speed, 9.0f);
  EXPECT_FLOAT_EQ(thing.validatedSpeed, 9.0f);  // validated after the override was read
  EXPECT_EQ(thing.count, 3);
  EXPECT_EQ(thing.title, "van");
  // An override written in the scene resolves its path from the scene's roots, unlike the paths in
  // van.json.
  EXPECT_EQ(thing.others.at(0).Get(), Find("/Garage"));
  std::vector<Thing*> things;
  red->GetComponents(things);
  EXPECT_EQ(things.size(), 1u);  // overridden, not added
  EXPECT_NE(Find("/RedVan/Trailer"), nullptr);
  ExpectSelfContained(*red);
}

TEST_F(PrefabTest, APlacementWithoutOverridesIsThePrefabAsItIs) {
  Engine::GameObject* van = Find("/Van");
  ASSERT_NE(van, nullptr);
  // With no position in the placement, the prefab's own root position holds.
  EXPECT_EQ(van->transform().LocalPosition(), Vector3(0, 0, 5));
  EXPECT_FLOAT_EQ(ThingAt("/Van").speed, 4.0f);
  EXPECT_TRUE(ThingAt("/Van").others.empty());
  ExpectSelfContained(*van);
  EXPECT_NE(&ThingAt("/Van"), &ThingAt("/RedVan"));
  // The two vans have separate components but share one settings asset, because both name the same
  // content path.
  EXPECT_EQ(ThingAt("/Van").settings.Get(), ThingAt("/RedVan").settings.Get());
}

TEST_F(PrefabTest, InstantiatingAPrefabGivesAWokenSelfContainedCopy) {
  // spawn leads to the prefab's template, not to RedVan, so the copy below is called "Van" and has
  // none of RedVan's overrides.
  Engine::GameObject& prefab = *ThingAt("/RedVan").spawn;
  Engine::GameObject* copy = Engine::Instantiate(prefab, Vector3(7, 0, 0), Engine::Math::Euler(0, 180, 0));
  EXPECT_FALSE(copy->IsTemplate());
  EXPECT_EQ(copy->Name(), "Van");
  // The position passed in replaces the prefab's own (0, 0, 5).
  EXPECT_EQ(copy->transform().Position(), Vector3(7, 0, 0));
  EXPECT_TRUE(copy->GetComponent<Thing>()->IsAwake());
  // Instantiating wakes the copy and leaves the template asleep, ready for further copies.
  EXPECT_FALSE(prefab.GetComponent<Thing>()->IsAwake());
  ExpectSelfContained(*copy);
  EXPECT_EQ(copy->GetComponent<Thing>()->settings->limit, 4);
}

TEST_F(PrefabTest, InstantiatingALiveObjectCopiesItsCurrentValuesAndRemapsInnerReferences) {
  Thing& original = ThingAt("/RedVan");
  // These changes are made after loading, so a copy built from the file again would not have them.
  // Assigning speed does not run OnValidate: the original's validatedSpeed stays 9, and an 11 in
  // the copy shows that the copy was validated itself.
  original.speed = 11;
  original.tags.push_back("changed at run time");
  original.stops.resize(1);
  // This reference is held by a struct inside a list, so the remapping has to go into nested
  // fields as well as direct ones.
  original.stops[0].marker = &original.gameObject().transform().Find("Trailer")->gameObject();
  original.SetEnabled(false);
  Engine::GameObject* copy = Engine::Instantiate(original.gameObject(), &Find("/Garage")->transform());
  Thing& thing = *copy->GetComponent<Thing>();
  EXPECT_EQ(copy->transform().Parent(), &Find("/Garage")->transform());
  EXPECT_FLOAT_EQ(thing.speed, 11.0f);
  EXPECT_FLOAT_EQ(thing.validatedSpeed, 11.0f);  // validated once its fields were copied
  EXPECT_EQ(thing.tags, std::vector<std::string>{"changed at run time"});
  EXPECT_FALSE(thing.Enabled());
  ExpectSelfContained(*copy);
  EXPECT_EQ(thing.stops.at(0).marker.Get(), &copy->transform().Find("Trailer")->gameObject());
  // References outside the copied tree stay as they were.
  EXPECT_EQ(thing.others.at(0).Get(), Find("/Garage"));
  EXPECT_EQ(thing.spawn.Get(), original.spawn.Get());
  EXPECT_EQ(thing.settings.Get(), original.settings.Get());
  // The original is untouched.
  ExpectSelfContained(original.gameObject());
  // The copy keeps the original's name and is found below the parent it was given.
  EXPECT_EQ(Find("/Garage/RedVan"), copy);
}

TEST_F(PrefabTest, APrefabIsLoadedOncePerPath) {
  Engine::GameObject* first = assets->Assets().LoadPrefab("prefabs/van.json");
  EXPECT_EQ(first, assets->Assets().LoadPrefab("prefabs/van.json"));
  // References in content go through the same cache, so the scene's spawn is the very object that
  // LoadPrefab returns.
  EXPECT_EQ(ThingAt("/RedVan").spawn.Get(), first);
}

// A rig prefab that places the van inside it; the scene places the rig twice, once with its
// van's fields overridden by path, once as it is, and refers into the rig from outside.
class NestedOverrideTest : public PrefabTest {
 protected:
  NestedOverrideTest() {
    // The base constructor has already registered the types and written van.json, which the rig
    // needs. The rig's placement of the row gives only a position for its rect.
    WriteContent("prefabs/rig.json", R"({"name": "Rig", "children": [
      {"name": "Bay", "children": [{"prefab": "prefabs/van.json"}]},
      {"prefab": "prefabs/row.json", "rect": {"anchoredPosition": [0, -40]}}]})");
    WriteContent("prefabs/row.json", R"({"name": "Row", "rect": {"anchorMin": [0.1, 1], "sizeDelta": [0, 100]}})");
    // An override key is a path from the placed root, then "#" and the component type.
    // "Bay/Van#Test.Thing" is therefore the Thing on the van two levels below Tuned.
    LoadScene(R"({"scene": "Yard", "objects": [
      {"prefab": "prefabs/rig.json", "name": "Tuned", "overrides": {"Bay/Van#Test.Thing": {
        "speed": 7, "tags": ["tuned"], "others": ["/Office", "../Van"], "target": "Cargo"}}},
      {"prefab": "prefabs/rig.json"},
      {"name": "Office", "components": [{"type": "Test.Marker", "thing": "/Tuned/Bay/Van#Test.Thing"}]}]})");
  }
};

TEST_F(NestedOverrideTest, AnOverrideSetsTheNamedFieldsOfAComponentBelowThePlacedRoot) {
  Thing& tuned = ThingAt("/Tuned/Bay/Van");
  EXPECT_FLOAT_EQ(tuned.speed, 7.0f);
  EXPECT_FLOAT_EQ(tuned.validatedSpeed, 7.0f);
  EXPECT_EQ(tuned.tags, std::vector<std::string>{"tuned"});
  EXPECT_EQ(tuned.count, 3);  // not named: the prefab's value
  // Paths in an override are the placing file's: absolute from its roots, relative from the
  // overridden object.
  ASSERT_EQ(tuned.others.size(), 2u);
  EXPECT_EQ(tuned.others[0].Get(), Find("/Office"));
  // From the van, "../Van" goes up to Bay and down again to the same van.
  EXPECT_EQ(tuned.others[1].Get(), &tuned.gameObject());
  EXPECT_EQ(tuned.target.Get(), Find("/Tuned/Bay/Van/Cargo"));
  EXPECT_EQ(tuned.peer.Get(), &tuned);
  EXPECT_EQ(FindComponent<Marker>("/Office")->thing.Get(), &tuned);
  // The other rig comes from the same prefab, so the prefab's speed of 4 here shows that the
  // override changed one placement and not the shared template.
  EXPECT_FLOAT_EQ(ThingAt("/Rig/Bay/Van").speed, 4.0f);
  ExpectSelfContained(*Find("/Rig/Bay/Van"));
}

TEST_F(NestedOverrideTest, ARectBesideAPrefabPlacementOverridesOnlyTheKeysItNames) {
  const auto* rect = Find("/Rig/Row")->GetComponent<Engine::RectTransform>();
  ASSERT_NE(rect, nullptr);
  // The position comes from rig.json; the anchor and the size below come from row.json, which the
  // placement leaves alone.
  EXPECT_EQ(rect->anchoredPosition, Engine::Vector2(0, -40));
  EXPECT_EQ(rect->anchorMin, Engine::Vector2(0.1f, 1));
  EXPECT_EQ(rect->sizeDelta, Engine::Vector2(0, 100));
}

}  // namespace
