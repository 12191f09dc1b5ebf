// The registration lists against the content: a type that content names but no list registers
// would only fail when its scene or asset first loads.
#include "GameTypes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/EngineTypes.h"
#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "pickups/Coin.h"

namespace {

namespace fs = std::filesystem;
using Engine::TypeRegistry;

// One type name found in content, with the kind of registration it needs (asset or component) and
// the place a failure message points to.
struct TypeUse {
  std::string type;
  bool asset;
  std::string where;  // JSON pointer
};

// Every entry of a "components" list names a component type; fields of other names ("type" of
// an effect entry, say) are no type names.
void CollectComponents(const nlohmann::ordered_json& node, const std::string& where, std::vector<TypeUse>& uses) {
  // The index becomes part of the path, which gives pointers such as /objects/0/components/0.
  if (node.is_array()) {
    for (size_t i = 0; i < node.size(); ++i) CollectComponents(node[i], where + "/" + std::to_string(i), uses);
    return;
  }
  if (!node.is_object()) return;
  for (const auto& [key, value] : node.items()) {
    const std::string at = where + "/" + key;
    if (key == "components" && value.is_array()) {
      // An entry without a "type" is passed over and not reported.
      for (size_t i = 0; i < value.size(); ++i)
        if (value[i].contains("type")) uses.push_back({value[i]["type"], false, at + "/" + std::to_string(i)});
    }
    // The walk also enters the list just read, to reach component lists nested deeper. Nothing is
    // recorded twice, because only the key "components" records, and it records only its direct
    // entries.
    CollectComponents(value, at, uses);
  }
}

// An asset file names its type at its top.
std::vector<TypeUse> TypesUsedIn(const nlohmann::ordered_json& document) {
  std::vector<TypeUse> uses;
  // The empty string is the JSON pointer to the whole document.
  if (document.is_object() && document.contains("type")) uses.push_back({document["type"], true, ""});
  CollectComponents(document, "", uses);
  return uses;
}

// A file that cannot be read or parsed makes parse throw, so the test that asked for it fails
// instead of passing with no types.
std::vector<TypeUse> TypesUsedIn(const fs::path& file) {
  std::ifstream in(file);
  return TypesUsedIn(nlohmann::ordered_json::parse(in));
}

const fs::path ContentRoot = ZOLTA_SOURCE_CONTENT_DIR;

std::vector<fs::path> ContentFiles() {
  std::vector<fs::path> files;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(ContentRoot))
    if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
  // Directory iteration has no specified order; sorting keeps the order of the tests the same from
  // run to run.
  std::sort(files.begin(), files.end());
  return files;
}

std::string TestName(const ::testing::TestParamInfo<fs::path>& info) {
  // GoogleTest allows only letters, digits and underscores in a parameter's name, so
  // scenes/my-level.json becomes scenes_my_level. The folder stays in the name to keep files of
  // the same name in different folders apart.
  std::string name = fs::relative(info.param, ContentRoot).replace_extension().generic_string();
  std::replace_if(name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
  return name;
}

class ContentTypes : public ::testing::TestWithParam<fs::path> {};

// The types are looked up in the test body, when main has registered them. The list of files is
// made earlier, while InitGoogleTest runs.
TEST_P(ContentTypes, EveryTypeTheFileNamesIsRegistered) {
  for (const TypeUse& use : TypesUsedIn(GetParam())) {
    const bool known = use.asset ? TypeRegistry::IsAsset(use.type) : TypeRegistry::IsComponent(use.type);
    EXPECT_TRUE(known) << fs::relative(GetParam(), ContentRoot).generic_string() << ":" << use.where << ": "
                       << (use.asset ? "asset" : "component") << " type \"" << use.type << "\" is not registered";
  }
}

INSTANTIATE_TEST_SUITE_P(Content, ContentTypes, ::testing::ValuesIn(ContentFiles()), TestName);

// Checks the walk itself, since a walk that found nothing would let every content file pass. The
// "Flash" inside vfxEntries must not be counted, while the component under a child must be.
TEST(ContentTypeWalk, FindsTheComponentsOfNestedObjectsAndTheTypeOfAnAsset) {
  const std::vector<TypeUse> scene = TypesUsedIn(nlohmann::ordered_json::parse(R"({"scene": "S", "objects": [
    {"name": "A", "components": [{"type": "Zolta.VFXManager", "vfxEntries": [{"type": "Flash"}]}],
     "children": [{"prefab": "prefabs/coin.json", "components": [{"type": "Zolta.Coin", "value": 2}]}]}]})"));
  ASSERT_EQ(scene.size(), 2u);
  EXPECT_EQ(scene[0].type, "Zolta.VFXManager");
  EXPECT_EQ(scene[0].where, "/objects/0/components/0");
  EXPECT_EQ(scene[1].type, "Zolta.Coin");
  EXPECT_EQ(scene[1].where, "/objects/0/children/0/components/0");
  EXPECT_FALSE(scene[0].asset || scene[1].asset);

  const std::vector<TypeUse> asset = TypesUsedIn(nlohmann::ordered_json::parse(R"({"type": "Zolta.IntVariable", "value": 3})"));
  ASSERT_EQ(asset.size(), 1u);
  EXPECT_EQ(asset[0].type, "Zolta.IntVariable");
  EXPECT_TRUE(asset[0].asset);
}

// The program's main has already registered both lists, so these calls repeat the registration.
// The cast shows that the name still makes a Coin and not just some component; an unknown name
// gives null.
TEST(TypeRegistration, RegisteringAgainKeepsEveryTypeMakingItsOwnKind) {
  Engine::RegisterEngineTypes();
  Zolta::RegisterGameTypes();
  std::unique_ptr<Engine::Component> coin = TypeRegistry::CreateComponent("Zolta.Coin");
  EXPECT_NE(dynamic_cast<Zolta::Coin*>(coin.get()), nullptr);
  EXPECT_EQ(TypeRegistry::CreateComponent("Zolta.Nothing"), nullptr);
}

}  // namespace
