/*
 * Loads a small scene whose fields cover the kinds that Thing reflects, then checks nesting,
 * values, references and the awake state in separate tests. The fixture registers the types and
 * writes the asset and the prefab before it loads the scene that names them. DeepSceneTest
 * generates its scenes instead: Chain writes the JSON and PathTo gives the path of the same
 * objects, both using Name. Its two tests cover loading at great depth and the path in an error
 * message.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content/ContentError.h"
#include "engine/content/ContentTypes.h"
#include "support/EngineFixture.h"

namespace {

using Engine::Vector3;
using Test::Thing;

class SceneContentTest : public Test::EngineFixture {
 protected:
  SceneContentTest() {
    ::Test::AddContentTypes();
    // Both values differ from the defaults of Settings, 0 and Calm, so an asset that was created
    // but not read would be noticed.
    WriteContent("assets/settings.json", R"({"type": "Test.Settings", "limit": 9, "mood": "Eager"})");
    WriteContent("prefabs/coin.json", R"({"name": "Coin", "components": [{"type": "Test.Thing", "count": 1}]})");
    // An absolute path starts at the scene's roots, a relative one at the object holding the
    // component: "Wheel" on Player is its child, and Model reaches the same object with
    // "../Wheel". Player refers to Camera before the file has come to it, so references have to
    // wait until the objects exist.
    LoadScene(R"({"scene": "Fields", "objects": [
      {"name": "Player", "layer": "Player", "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2],
       "components": [{"type": "Test.Thing", "enabled": false, "flag": true, "count": -7, "speed": 2.5,
                       "title": "Zolta \"van\"", "size": [3, 4], "offset": [1, -2, 3.5], "tint": [0.1, 0.2, 0.3],
                       "turn": [0, 90, 0], "mood": "Grumpy", "numbers": [1, 2, 3], "tags": ["a", "b"],
                       "stop": {"weight": 1.5, "label": "first", "marker": "Wheel"},
                       "stops": [{"weight": 2}, {"label": "second", "marker": "/Camera"}],
                       "target": "/Camera", "anchor": "Model", "others": ["/Player/Model", "Wheel", "/Player"],
                       "settings": "assets/settings.json", "spawn": "prefabs/coin.json",
                       "spawnThing": "prefabs/coin.json#Test.Thing"}],
       "children": [
         {"name": "Model", "components": [{"type": "Test.Thing", "target": "../Wheel", "peer": "/Camera#Test.Thing"}]},
         {"name": "Wheel", "active": false}]},
      {"name": "Camera", "components": [{"type": "Test.Thing", "tint": [1, 0, 0, 0.5], "turn": [0, 0, 0.7071068, 0.7071068]},
                                        {"type": "Test.Marker", "thing": "#Test.Thing"}]}]})");
  }
  // Dereferences without a check, as the scene above always has a Thing on Player.
  Thing& PlayerThing() { return *FindComponent<Thing>("/Player"); }
};

TEST_F(SceneContentTest, ObjectsKeepTheirNestingAndPlacement) {
  Engine::GameObject* player = Find("/Player");
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(player->Layer(), 3);
  EXPECT_EQ(player->transform().LocalPosition(), Vector3(1, 2, 3));
  // Rotations are compared by the angle between them, which allows for rounding; the three numbers
  // in the file are Euler angles in degrees.
  EXPECT_LT(Engine::Math::Angle(player->transform().LocalRotation(), Engine::Math::Euler(0, 90, 0)), 0.01f);
  EXPECT_EQ(player->transform().LocalScale(), Vector3(2));
  // The count is asserted first because GetChild(0) is dereferenced right after it.
  ASSERT_EQ(player->transform().ChildCount(), 2u);
  EXPECT_EQ(player->transform().GetChild(0)->gameObject().Name(), "Model");
  EXPECT_FALSE(Find("/Player/Wheel")->ActiveSelf());
  EXPECT_TRUE(Find("/Player/Model")->ActiveSelf());
  EXPECT_EQ(runtime->ActiveScene().name, "Fields");
  // Player and Camera are the roots; Model and Wheel are children and do not count.
  EXPECT_EQ(runtime->ActiveScene().roots.size(), 2u);
}

TEST_F(SceneContentTest, FieldsOfEveryKindAreRead) {
  const Thing& thing = PlayerThing();
  EXPECT_FALSE(thing.Enabled());
  EXPECT_TRUE(thing.flag);
  EXPECT_EQ(thing.count, -7);
  EXPECT_FLOAT_EQ(thing.speed, 2.5f);
  EXPECT_EQ(thing.title, "Zolta \"van\"");
  EXPECT_EQ(thing.size, Engine::Vector2(3, 4));
  EXPECT_EQ(thing.offset, Vector3(1, -2, 3.5f));
  // The file gives three numbers for this colour, so alpha becomes 1. Camera's tint has four and
  // keeps its 0.5.
  EXPECT_EQ(thing.tint, Engine::Color(0.1f, 0.2f, 0.3f, 1.0f));
  // Three numbers for a rotation are Euler degrees, while four, as in Camera's "turn", are a
  // quaternion.
  EXPECT_LT(Engine::Math::Angle(thing.turn, Engine::Math::Euler(0, 90, 0)), 0.01f);
  EXPECT_EQ(thing.mood, ::Test::Mood::Grumpy);
  EXPECT_EQ(thing.numbers, (std::vector<int32_t>{1, 2, 3}));
  EXPECT_EQ(thing.tags, (std::vector<std::string>{"a", "b"}));
  EXPECT_FLOAT_EQ(thing.stop.weight, 1.5f);
  EXPECT_EQ(thing.stop.label, "first");
  ASSERT_EQ(thing.stops.size(), 2u);
  EXPECT_FLOAT_EQ(thing.stops[0].weight, 2.0f);
  EXPECT_EQ(thing.stops[1].label, "second");
  const Thing& camera = *FindComponent<Thing>("/Camera");
  EXPECT_EQ(camera.tint, Engine::Color(1, 0, 0, 0.5f));
  EXPECT_LT(Engine::Math::Angle(camera.turn, Engine::Math::Euler(0, 0, 90)), 0.01f);  // x, y, z, w
  EXPECT_EQ(camera.count, 0);  // fields left out keep their defaults
  EXPECT_TRUE(camera.title.empty());
}

TEST_F(SceneContentTest, ReferencesResolveByPathWithinTheScene) {
  const Thing& thing = PlayerThing();
  EXPECT_EQ(thing.target.Get(), Find("/Camera"));
  EXPECT_EQ(thing.anchor.Get(), &Find("/Player/Model")->transform());
  ASSERT_EQ(thing.others.size(), 3u);
  EXPECT_EQ(thing.others[0].Get(), Find("/Player/Model"));
  EXPECT_EQ(thing.others[1].Get(), Find("/Player/Wheel"));
  EXPECT_EQ(thing.others[2].Get(), Find("/Player"));
  // A path inside a nested struct starts at the object that holds the component, just as a direct
  // field's does.
  EXPECT_EQ(thing.stop.marker.Get(), Find("/Player/Wheel"));
  EXPECT_EQ(thing.stops[1].marker.Get(), Find("/Camera"));
  // The first stop gives no marker, so its reference stays empty and is no error.
  EXPECT_FALSE(thing.stops[0].marker);
  const Thing& model = *FindComponent<Thing>("/Player/Model");
  EXPECT_EQ(model.target.Get(), Find("/Player/Wheel"));
  EXPECT_EQ(model.peer.Get(), FindComponent<Thing>("/Camera"));
  // With nothing before the "#", the component is looked up on the marker's own object.
  EXPECT_EQ(FindComponent<::Test::Marker>("/Camera")->thing.Get(), FindComponent<Thing>("/Camera"));
}

TEST_F(SceneContentTest, ReferencesToAssetsAndPrefabsResolveByContentPath) {
  const Thing& thing = PlayerThing();
  // Asserted because the next lines follow the reference, which must not be empty.
  ASSERT_TRUE(thing.settings);
  EXPECT_EQ(thing.settings->limit, 9);
  EXPECT_EQ(thing.settings->mood, ::Test::Mood::Eager);
  ASSERT_TRUE(thing.spawn);
  EXPECT_TRUE(thing.spawn->IsTemplate());
  EXPECT_EQ(thing.spawn->Name(), "Coin");
  EXPECT_EQ(thing.spawnThing->count, 1);
  // "prefabs/coin.json" and "prefabs/coin.json#Test.Thing" lead to the same template, once to its
  // root and once to a component on it.
  EXPECT_EQ(&thing.spawnThing->gameObject(), thing.spawn.Get());
  EXPECT_EQ(Find("/Coin"), nullptr);  // a template is in no scene
}

TEST_F(SceneContentTest, LoadedComponentsAreAwakeAndTemplatesAreNot) {
  // Player's Thing is disabled in the file and is awake all the same: being awake does not depend
  // on being enabled, while being live does.
  EXPECT_TRUE(PlayerThing().IsAwake());
  EXPECT_FALSE(PlayerThing().IsLive());  // disabled in the file
  EXPECT_TRUE(FindComponent<Thing>("/Camera")->IsLive());
  EXPECT_FALSE(PlayerThing().spawnThing->IsAwake());
}

// A chain of objects with long names: each object's path is as long as the chain, so a
// loader that builds every path costs the cube of the depth (minutes here), one that builds
// them only for messages costs milliseconds.
class DeepSceneTest : public Test::EngineFixture {
 protected:
  DeepSceneTest() { ::Test::AddContentTypes(); }
  // The letter repeats after 26 levels, so level 27 is 1000 times "b" again. Neighbouring levels
  // always differ, which keeps a parent and its child apart by name.
  static std::string Name(int level) { return std::string(1000, static_cast<char>('a' + level % 26)); }
  // Objects 0..depth-1, each the only child of the one before and each but the first
  // referring to its parent; the last one holds leaf.
  static std::string Chain(int depth, const std::string& leaf) {
    // With a depth of 1 this gives one object whose "children" list holds leaf. The loop leaves an
    // object and a list open for each level, and they are closed after leaf has been added.
    std::string json = R"({"scene": "Deep", "objects": [)";
    for (int level = 0; level < depth; ++level) {
      json += R"({"name": ")" + Name(level) + R"(", )";
      if (level > 0) json += R"("components": [{"type": "Test.Thing", "target": ".."}], )";
      json += R"("children": [)";
    }
    json += leaf;
    // Each "]}" closes a children list and its object; the one added on return closes "objects"
    // and the scene.
    for (int level = 0; level < depth; ++level) json += "]}";
    return json + "]}";
  }
  static std::string PathTo(int depth) {
    std::string path;
    // Has to use the same names in the same order as Chain, or the lookups miss. A depth of 2
    // gives the path of level 1, the second object.
    for (int level = 0; level < depth; ++level) path += "/" + Name(level);
    return path;
  }
};

TEST_F(DeepSceneTest, ADeepChainOfLongNamesLoadsWithEveryReferenceResolved) {
  // The path of the lowest object has 2000 * 1001 = 2,002,000 characters. The JSON nests by two
  // for each level, about 4000 in total, well under the reader's limit of 20000.
  constexpr int Depth = 2000;
  LoadScene(Chain(Depth, R"({"name": "Leaf", "components": [{"type": "Test.Thing", "target": "../.."}]})"));
  const std::string bottom = PathTo(Depth);
  ASSERT_NE(Find(bottom + "/Leaf"), nullptr);
  // The leaf's "../.." climbs to the bottom object and then to its parent, while the bottom
  // object's own ".." reaches that parent directly. Both references therefore have to end at the
  // same object.
  Engine::GameObject* aboveBottom = &Find(bottom)->transform().Parent()->gameObject();
  EXPECT_EQ(FindComponent<Thing>(bottom)->target.Get(), aboveBottom);
  EXPECT_EQ(FindComponent<Thing>(bottom + "/Leaf")->target.Get(), aboveBottom);
}

TEST_F(DeepSceneTest, AnErrorDeepDownNamesTheWholePath) {
  // A few levels are enough here, since the test is about the message and not about time.
  constexpr int Depth = 5;
  try {
    LoadScene(Chain(Depth, R"({"name": "Leaf", "components": [{"type": "Test.Thing", "target": "Nowhere"}]})"));
    FAIL() << "loaded";
  } catch (const Engine::ContentError& error) {
    // The message gives the file, the full object path, the component type after "#", the field,
    // and last the path as it was written in the file. "Nowhere" is relative, so it is looked for
    // below Leaf, which has no children.
    EXPECT_EQ(std::string(error.what()), content.Path().generic_string() + "/inline.json: " + PathTo(Depth) +
                                             R"(/Leaf#Test.Thing: field "target": no object "Nowhere")");
  }
}

}  // namespace
