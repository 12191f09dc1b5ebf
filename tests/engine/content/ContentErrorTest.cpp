/*
 * Checks the exact wording of content errors, so that a message leads its reader to the file, the
 * object and the field at fault. ContentErrorTest feeds one small scene per table row to the scene
 * loader, against a fixed set of prefabs and assets that its constructor writes.
 * BuildListErrorTest covers the other way in, where scenes are files named by a build list, and
 * separates what is found when the list is read from what is found when a scene is loaded. In
 * both, the expected text begins with the temporary content folder, which Root supplies.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/content/ContentError.h"
#include "engine/content/ContentTypes.h"
#include "support/EngineFixture.h"

namespace {

// One row of the table: a scene's objects and the error that loading them must give. The first
// member also becomes the test's name, so it has to be unique and made of letters, digits or
// underscores.
struct BadContent {
  const char* what;
  const char* objects;  // the "objects" list of scenes/x.json
  const char* message;  // after "<content>/", whole or (ending in "...") its start
};

class ContentErrorTest : public Test::EngineFixture, public ::testing::WithParamInterface<BadContent> {
 protected:
  // The content types must be registered before a scene loads, or a row would fail on an unknown
  // type instead of the mistake it is about. The files are written for every row, though a row
  // uses few of them.
  ContentErrorTest() {
    ::Test::AddContentTypes();
    // Cut off inside the components list, so it fails as JSON before any object is built.
    WriteContent("prefabs/broken.json", R"({"name": "Broken", "components": [)");
    // Has no components at all, for the row whose field needs a prefab with a certain component.
    WriteContent("prefabs/coin.json", R"({"name": "Coin"})");
    // The target of the override rows. "Cargo" exists and carries only a Test.Marker, so an
    // override can miss by its object, by its component, by its form or by its field name, each
    // with a different message.
    WriteContent("prefabs/van.json", R"({"name": "Van", "children": [{"name": "Cargo", "components": [{"type": "Test.Marker"}]}]})");
    // Bad assets are reported against their own file, not against the scene that refers to them.
    WriteContent("assets/bad.json", R"({"type": "Test.Settings", "limit": "many"})");
    WriteContent("assets/strange.json", R"({"type": "Test.Nothing"})");
    // 1e999 is well-formed JSON but lies beyond a double, whose largest value is about 1.8e308.
    // The message repeats it as it was written.
    WriteContent("assets/huge.json", R"({"type": "Test.Settings", "limit": 1e999})");
    // The bad number sits in a child, so the message must give the way to it by index,
    // children[0].position[1], and not by object name.
    WriteContent("prefabs/huge.json", R"({"name": "Huge", "children": [{"name": "Kid", "position": [0, 1e999, 0]}]})");
    // The shortest cycle: a child places the file it is in. The chain in the message then reads
    // self.json -> self.json.
    WriteContent("prefabs/self.json", R"({"name": "Self", "children": [{"prefab": "prefabs/self.json", "name": "Again"}]})");
    // Here the root is itself a placement of the same file, so the cycle is met without passing
    // through a child.
    WriteContent("prefabs/loop.json", R"({"prefab": "prefabs/loop.json", "name": "Loop"})");
    // A cycle over two files. Starting from ping, the repeat is met inside pong, so the error
    // names pong.json and the chain lists ping, pong, ping.
    WriteContent("prefabs/ping.json", R"({"name": "Ping", "children": [{"prefab": "prefabs/pong.json"}]})");
    WriteContent("prefabs/pong.json", R"({"name": "Pong", "children": [{"prefab": "prefabs/ping.json", "name": "Back"}]})");
  }
  // The generic form has forward slashes on every platform, like the expected messages.
  std::string Root() const { return content.Path().generic_string() + "/"; }
};

TEST_P(ContentErrorTest, ThrowsAContentErrorNamingFileObjectAndField) {
  // The scene is passed on as text; no scenes/x.json is written, and the path given with it is
  // what the messages name.
  std::string scene = std::string(R"({"scene": "X", "objects": )") + GetParam().objects + "}";
  std::string expected = Root() + GetParam().message;
  try {
    assets->LoadSceneJson(scene, "scenes/x.json");
    // Reached only when the load throws nothing. An exception of another type is not caught below
    // and fails the test by itself.
    FAIL() << "no error for " << GetParam().what;
  } catch (const Engine::ContentError& error) {
    std::string message = error.what();
    // A trailing "..." stands for the JSON parser's own words, which are not compared. Its three
    // characters are cut off, so the broken prefab is matched up to "not valid JSON: ".
    if (expected.ends_with("...")) EXPECT_TRUE(message.starts_with(expected.substr(0, expected.size() - 3))) << message;
    else EXPECT_EQ(message, expected);
  }
}

// The number rows differ in where the value stops fitting. 1e999 does not fit a double and is
// named by its place in the JSON, while 1e300 and -1e39 fit a double but not a float (about
// 3.4e38) and are named by object and field. Whole numbers are held to 32 bits:
// 18446744073709551615 still fits 64 unsigned bits and is printed in full, but
// 99999999999999999999 does not and comes out as 1e+20. Among the unknown names, a near miss such
// as "sped" gets a suggestion and "velocity", close to no field, gets none.
INSTANTIATE_TEST_SUITE_P(
    Cases, ContentErrorTest,
    ::testing::Values(
        BadContent{"UnknownField", R"([{"name": "Player", "components": [{"type": "Test.Thing", "sped": 3}]}])",
                   R"(scenes/x.json: /Player#Test.Thing: unknown field "sped" (did you mean "speed"?))"},
        BadContent{"UnknownFieldOfAColour", R"([{"name": "P", "components": [{"type": "Test.Thing", "tnit": [1, 0, 0]}]}])",
                   R"(scenes/x.json: /P#Test.Thing: unknown field "tnit" (did you mean "tint"?))"},
        BadContent{"UnknownFieldNearTheTypeKey", R"([{"name": "P", "components": [{"type": "Test.Thing", "typo": 1}]}])",
                   R"(scenes/x.json: /P#Test.Thing: unknown field "typo" (did you mean "type"?))"},
        BadContent{"UnknownFieldNearNone", R"([{"name": "P", "components": [{"type": "Test.Thing", "velocity": 3}]}])",
                   R"(scenes/x.json: /P#Test.Thing: unknown field "velocity")"},
        BadContent{"UnknownObjectKey", R"([{"name": "Player", "children": [{"name": "Kid", "positon": [0, 1, 0]}]}])",
                   R"(scenes/x.json: /Player/Kid: unknown field "positon" (did you mean "position"?))"},
        BadContent{"UnknownNestedField", R"([{"name": "P", "components": [{"type": "Test.Thing", "stop": {"wieght": 1}}]}])",
                   R"(scenes/x.json: /P#Test.Thing.stop: unknown field "wieght" (did you mean "weight"?))"},
        BadContent{"UnknownComponentType", R"([{"name": "Player", "components": [{"type": "Test.Nope"}]}])",
                   R"(scenes/x.json: /Player: unknown component type "Test.Nope")"},
        BadContent{"MissingObject", R"([{"name": "Player", "components": [{"type": "Test.Thing", "target": "/Nobody"}]}])",
                   R"(scenes/x.json: /Player#Test.Thing: field "target": no object "/Nobody")"},
        BadContent{"MissingRelativeObject",
                   R"([{"name": "A", "children": [{"name": "B", "components": [{"type": "Test.Thing", "target": "../C"}]}]}])",
                   R"(scenes/x.json: /A/B#Test.Thing: field "target": no object "../C")"},
        BadContent{"MissingComponent",
                   R"([{"name": "A", "components": [{"type": "Test.Thing", "peer": "/B"}]}, {"name": "B"}])",
                   R"(scenes/x.json: /A#Test.Thing: field "peer": no component of the field's type on "/B")"},
        BadContent{"TypeOnAnObjectReference",
                   R"([{"name": "A", "components": [{"type": "Test.Thing", "target": "/A#Test.Thing"}]}])",
                   R"(scenes/x.json: /A#Test.Thing: field "target": a reference to an object takes no "#Test.Thing")"},
        BadContent{"WrongValueType", R"([{"name": "Player", "components": [{"type": "Test.Thing", "speed": "fast"}]}])",
                   R"(scenes/x.json: /Player#Test.Thing: field "speed": expected a number)"},
        BadContent{"FractionForAWholeNumber", R"([{"name": "P", "components": [{"type": "Test.Thing", "count": 1.5}]}])",
                   R"(scenes/x.json: /P#Test.Thing: field "count": expected a whole number)"},
        BadContent{"ShortVector", R"([{"name": "P", "position": [1, 2]}])",
                   R"(scenes/x.json: /P: field "position": expected an array of 3 numbers)"},
        BadContent{"WrongListElement", R"([{"name": "P", "components": [{"type": "Test.Thing", "numbers": [1, "two"]}]}])",
                   R"(scenes/x.json: /P#Test.Thing.numbers[1]: expected a number)"},
        BadContent{"UnknownEnumValue", R"([{"name": "P", "components": [{"type": "Test.Thing", "mood": "Sleepy"}]}])",
                   R"(scenes/x.json: /P#Test.Thing: field "mood": unknown value "Sleepy" (one of: Calm, Eager, Grumpy))"},
        BadContent{"UnknownLayer", R"([{"name": "Player", "layer": "Lava"}])",
                   R"(scenes/x.json: /Player: field "layer": unknown layer "Lava")"},
        BadContent{"ObjectWithoutName", R"([{"active": true}])", R"(scenes/x.json: an object needs a "name")"},
        BadContent{"BadJsonInAPrefab", R"([{"prefab": "prefabs/broken.json"}])", R"(prefabs/broken.json: not valid JSON: ...)"},
        BadContent{"BadAssetField", R"([{"name": "P", "components": [{"type": "Test.Thing", "settings": "assets/bad.json"}]}])",
                   R"(assets/bad.json: Test.Settings: field "limit": expected a number)"},
        BadContent{"UnknownAssetType",
                   R"([{"name": "P", "components": [{"type": "Test.Thing", "settings": "assets/strange.json"}]}])",
                   R"(assets/strange.json: unknown asset type "Test.Nothing")"},
        BadContent{"OverrideOfAMissingObject",
                   R"([{"prefab": "prefabs/van.json", "overrides": {"Cargo/Box#Test.Thing": {"speed": 1}}}])",
                   R"(scenes/x.json: /Van: override "Cargo/Box#Test.Thing": no object "Cargo/Box")"},
        BadContent{"OverrideOfAMissingComponent",
                   R"([{"prefab": "prefabs/van.json", "overrides": {"Cargo#Test.Thing": {"speed": 1}}}])",
                   R"(scenes/x.json: /Van: override "Cargo#Test.Thing": no component "Test.Thing" on "/Van/Cargo")"},
        BadContent{"OverrideWithoutAType", R"([{"prefab": "prefabs/van.json", "overrides": {"Cargo": {"speed": 1}}}])",
                   R"(scenes/x.json: /Van: override "Cargo": expected "path#Type")"},
        BadContent{"OverrideOfAnUnknownField",
                   R"([{"prefab": "prefabs/van.json", "overrides": {"Cargo#Test.Marker": {"thng": "/Van"}}}])",
                   R"(scenes/x.json: /Van/Cargo#Test.Marker: unknown field "thng" (did you mean "thing"?))"},
        BadContent{"PlacementNameThatIsNotAString", R"([{"prefab": "prefabs/van.json", "name": 7}])",
                   R"(scenes/x.json: /?: field "name": expected a string)"},
        BadContent{"OverridesBesideNoPrefab", R"([{"name": "Van", "overrides": {}}])",
                   R"(scenes/x.json: /Van: unknown field "overrides")"},
        BadContent{"NumberTooLargeInAnAsset",
                   R"([{"name": "P", "components": [{"type": "Test.Thing", "settings": "assets/huge.json"}]}])",
                   R"(assets/huge.json: field "limit": the number 1e999 is too large)"},
        BadContent{"NumberTooLargeInAPrefab", R"([{"prefab": "prefabs/huge.json"}])",
                   R"(prefabs/huge.json: field "children[0].position[1]": the number 1e999 is too large)"},
        BadContent{"WholeNumberAboveItsRange", R"([{"name": "P", "components": [{"type": "Test.Thing", "count": 3000000000}]}])",
                   R"(scenes/x.json: /P#Test.Thing: field "count": the number 3000000000 is out of range (-2147483648 to 2147483647))"},
        BadContent{"WholeNumberBelowItsRange", R"([{"name": "P", "components": [{"type": "Test.Thing", "count": -2147483649}]}])",
                   R"(scenes/x.json: /P#Test.Thing: field "count": the number -2147483649 is out of range (-2147483648 to 2147483647))"},
        BadContent{"WholeNumberPastSixtyFourBits",
                   R"([{"name": "P", "components": [{"type": "Test.Thing", "count": 99999999999999999999}]}])",
                   R"(scenes/x.json: /P#Test.Thing: field "count": the number 1e+20 is out of range (-2147483648 to 2147483647))"},
        BadContent{"WholeNumberInAListAboveItsRange",
                   R"([{"name": "P", "components": [{"type": "Test.Thing", "numbers": [1, 18446744073709551615]}]}])",
                   R"(scenes/x.json: /P#Test.Thing.numbers[1]: the number 18446744073709551615 is out of range (-2147483648 to 2147483647))"},
        BadContent{"NumberTooLargeForAFloat", R"([{"name": "P", "components": [{"type": "Test.Thing", "speed": 1e300}]}])",
                   R"(scenes/x.json: /P#Test.Thing: field "speed": the number 1e+300 is too large)"},
        BadContent{"VectorTooLargeForFloats", R"([{"name": "P", "position": [0, -1e39, 0]}])",
                   R"(scenes/x.json: /P: field "position": the number -1e+39 is too large)"},
        BadContent{"PrefabPlacingItself", R"([{"prefab": "prefabs/self.json"}])",
                   R"(prefabs/self.json: /Self/Again: prefabs place each other in a cycle: prefabs/self.json -> prefabs/self.json)"},
        BadContent{"PrefabWhoseRootPlacesItself", R"([{"prefab": "prefabs/loop.json"}])",
                   R"(prefabs/loop.json: /Loop: prefabs place each other in a cycle: prefabs/loop.json -> prefabs/loop.json)"},
        BadContent{"PrefabsPlacingEachOther", R"([{"prefab": "prefabs/ping.json"}])",
                   R"(prefabs/pong.json: /Pong/Back: prefabs place each other in a cycle: prefabs/ping.json -> prefabs/pong.json -> prefabs/ping.json)"},
        BadContent{"PrefabWithoutTheComponent",
                   R"([{"name": "P", "components": [{"type": "Test.Thing", "spawnThing": "prefabs/coin.json"}]}])",
                   R"(scenes/x.json: /P#Test.Thing: field "spawnThing": prefab "prefabs/coin.json" has no component of the field's type)"}),
    [](const ::testing::TestParamInfo<BadContent>& info) { return std::string(info.param.what); });

// Scenes here are real files reached through a build list, so each test writes its scene before it
// calls UseBuildList.
class BuildListErrorTest : public Test::EngineFixture {
 protected:
  BuildListErrorTest() { ::Test::AddContentTypes(); }
  std::string Root() const { return content.Path().generic_string() + "/"; }
};

TEST_F(BuildListErrorTest, ASceneLoadedByNameNamesItsFile) {
  WriteContent("scenes/x.json", R"({"scene": "X", "objects": [{"name": "Player", "components": [{"type": "Test.Thing", "sped": 3}]}]})");
  // Kept outside the try: a misspelt component field must not stop the list from being read. It
  // comes to light only when the scene is loaded below.
  UseBuildList(R"({"scenes": ["scenes/x.json"]})");
  try {
    // The scene is asked for by its "scene" name, X, yet the error must name the file behind it.
    runtime->LoadSceneNow("X");
    FAIL() << "no error";
  } catch (const Engine::ContentError& error) {
    EXPECT_EQ(std::string(error.what()), Root() + R"(scenes/x.json: /Player#Test.Thing: unknown field "sped" (did you mean "speed"?))");
  }
}

TEST_F(BuildListErrorTest, BadJsonInTheBuildListNamesTheSceneFile) {
  WriteContent("scenes/bad.json", R"({"scene": "Bad", "objects": [})");
  try {
    // Unlike a misspelt field, broken JSON already fails here, with no scene loaded by name.
    UseBuildList(R"({"scenes": ["scenes/bad.json"]})");
    FAIL() << "no error";
  } catch (const Engine::ContentError& error) {
    // Only the start is compared, since the rest is the parser's account of the mistake.
    EXPECT_TRUE(std::string(error.what()).starts_with(Root() + "scenes/bad.json: not valid JSON")) << error.what();
  }
}

// Every listed scene is checked when the list is read, not only the one played first.
TEST_F(BuildListErrorTest, AnyListedSceneThatIsNotContentFailsTheLoad) {
  // Each scene is valid JSON with one fault: a number too large two levels down, a "scene" key
  // that is nested and so does not count, and a "scene" that is a list instead of a string.
  const std::pair<const char*, const char*> cases[] = {
      {R"({"scene": "Later", "objects": [{"name": "A", "children": [{"name": "B", "position": [0, 1e999, 0]}]}]})",
       R"(scenes/later.json: field "objects[0].children[0].position[1]": the number 1e999 is too large)"},
      {R"({"objects": [], "meta": {"scene": "Later"}})", R"(scenes/later.json: a scene needs a "scene" name)"},
      {R"({"scene": ["Later"], "objects": []})", R"(scenes/later.json: a scene needs a "scene" name)"},
  };
  // The first scene is sound, so the error can only come from the second one.
  WriteContent("scenes/first.json", R"({"scene": "First", "objects": []})");
  for (const auto& [scene, message] : cases) {
    SCOPED_TRACE(scene);
    // Overwrites the file of the case before; the list is then read afresh.
    WriteContent("scenes/later.json", scene);
    try {
      UseBuildList(R"({"scenes": ["scenes/first.json", "scenes/later.json"]})");
      // Unlike FAIL, this does not return from the test, so the remaining cases still run.
      ADD_FAILURE() << "no error";
    } catch (const Engine::ContentError& error) {
      EXPECT_EQ(std::string(error.what()), Root() + message);
    }
  }
}

}  // namespace
