/*
 * Checks how deployment settings are found, parsed and refused, using real files in a temporary
 * folder. Each test writes what it needs through the fixture, calls Load with a named file or an
 * empty path plus the folder, then looks at the returned JSON, the exception or the captured log.
 * An empty path makes Load look in the folder, where finding nothing is fine.
 */
#include "engine/app/DeploymentSettings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "support/EngineFixture.h"

namespace {

namespace fs = std::filesystem;

class DeploymentSettingsTest : public ::testing::Test {
 protected:
  // The default mode is owner-only, so a test gets the warning about other users only by asking
  // for wider permissions. The temporary stream closes at the end of its own statement, so the
  // text is on disk before the mode changes and Load reads it.
  fs::path Write(const std::string& name, const std::string& text, fs::perms mode = fs::perms::owner_read | fs::perms::owner_write) {
    fs::path file = folder.Path() / name;
    std::ofstream(file) << text;
    fs::permissions(file, mode);
    return file;
  }

  ::Test::TempDir folder;
  Engine::LogCapture log;
};

TEST_F(DeploymentSettingsTest, NoFileAnywhereMeansNoSettings) {
  nlohmann::json settings = Engine::DeploymentSettings::Load({}, folder.Path());
  EXPECT_TRUE(settings.is_object());
  EXPECT_TRUE(settings.empty());
}

TEST_F(DeploymentSettingsTest, TheNamedFileWinsOverTheSettingsFolder) {
  // Both files exist with different ids, so the id that comes back tells which one was read.
  Write("settings.json", R"({"vexa": {"clientId": "from-folder"}})");
  fs::path named = Write("deploy.json", R"({"vexa": {"clientId": "named"}})");
  EXPECT_EQ(Engine::DeploymentSettings::Load(named, folder.Path())["vexa"]["clientId"], "named");
  EXPECT_EQ(Engine::DeploymentSettings::Load({}, folder.Path())["vexa"]["clientId"], "from-folder");
  EXPECT_FALSE(log.Contains(Engine::LogLevel::Warning, "other users"));
}

TEST_F(DeploymentSettingsTest, UnusableFilesAreRefusedWithoutQuotingThem) {
  struct Case {
    const char* name;
    const char* text;
    const char* message;
  };
  const Case cases[] = {
      {"broken.json", R"({"vexa": {"apiSecret": "s3cret-value")", "is not valid JSON"},
      {"list.json", R"(["s3cret-value"])", "must hold a JSON object"},
  };
  for (const Case& c : cases) {
    fs::path file = Write(c.name, c.text);
    try {
      Engine::DeploymentSettings::Load(file, folder.Path());
      // A non-fatal failure, so the remaining cases still run.
      ADD_FAILURE() << c.name << " was accepted";
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
      // The parser's own message could carry a piece of the text it choked on, and these files
      // hold credentials, so the error must not contain the value.
      EXPECT_EQ(std::string(e.what()).find("s3cret-value"), std::string::npos) << e.what();
    }
  }
  // A file asked for by name must exist; a missing one throws instead of falling back to the
  // folder or to empty settings.
  EXPECT_THROW(Engine::DeploymentSettings::Load(folder.Path() / "missing.json", folder.Path()), std::runtime_error);
}

// Loose permissions are reported but do not stop the run: the settings are still returned.
TEST_F(DeploymentSettingsTest, AFileOthersCanReadIsUsedWithAWarning) {
  fs::path file = Write("open.json", R"({"vexa": {}})",
                        fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
  EXPECT_TRUE(Engine::DeploymentSettings::Load(file, folder.Path()).contains("vexa"));
  EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "can be read by other users"));
}

}  // namespace
