/*
 * Checks that the asset database gives one shared instance per path and fills its name and fields
 * from the JSON. The fixture registers the test content types and writes two settings files before
 * a test body runs; the tests then ask for them through Load, in one case after a scene has
 * already referred to the same path.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/content/ContentTypes.h"
#include "support/EngineFixture.h"

namespace {

using Test::Settings;
using Test::Thing;

class AssetDatabaseTest : public Test::EngineFixture {
 protected:
  AssetDatabaseTest() {
    ::Test::AddContentTypes();
    WriteContent("assets/settings.json", R"({"type": "Test.Settings", "limit": 9})");
    WriteContent("assets/named.json", R"({"type": "Test.Settings", "name": "Tuned", "mood": "Grumpy"})");
  }
  Engine::AssetDatabase& Database() { return assets->Assets(); }
};

TEST_F(AssetDatabaseTest, OnePathIsOneSharedInstance) {
  LoadScene(R"({"scene": "S", "objects": [
    {"name": "A", "components": [{"type": "Test.Thing", "settings": "assets/settings.json"}]},
    {"name": "B", "components": [{"type": "Test.Thing", "settings": "assets/settings.json"}]}]})");
  Settings* loaded = Database().Load<Settings>("assets/settings.json");
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(FindComponent<Thing>("/A")->settings.Get(), loaded);
  EXPECT_EQ(FindComponent<Thing>("/B")->settings.Get(), loaded);
  // Two components and one direct Load asked for this path, yet it was loaded once.
  EXPECT_EQ(loaded->loadedCalls, 1);
  EXPECT_NE(Database().Load<Settings>("assets/named.json"), loaded);
}

TEST_F(AssetDatabaseTest, AnAssetIsNamedAfterItsFileUnlessItSaysOtherwise) {
  Settings* plain = Database().Load<Settings>("assets/settings.json");
  Settings* named = Database().Load<Settings>("assets/named.json");
  // The file gives no "name", so the file name without its extension is used.
  EXPECT_EQ(plain->Name(), "settings");
  EXPECT_EQ(plain->Path(), "assets/settings.json");
  EXPECT_EQ(plain->limit, 9);
  EXPECT_EQ(named->Name(), "Tuned");
  EXPECT_EQ(named->mood, ::Test::Mood::Grumpy);
}

}  // namespace
