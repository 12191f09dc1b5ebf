#include "engine/os/UserFolders.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>

#include "ScopedEnvironment.h"
#include "support/EngineFixture.h"

namespace {

namespace fs = std::filesystem;

struct FolderCase {
  const char* name;
  const char* variable;
  std::function<fs::path()> resolve;
  const char* xdgRelative;      // $XDG_... = temp / this
  const char* fallbackRelative;  // under $HOME when $XDG_... is unset or relative
};

class UserFoldersTest : public ::testing::TestWithParam<FolderCase> {
 protected:
  UserFoldersTest() { environment.Set("HOME", (folder.Path() / "home").string()); }

  static unsigned Mode(const fs::path& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 ? info.st_mode & 0777 : 0;
  }

  ::Test::TempDir folder;
  ::Test::ScopedEnvironment environment;
};

TEST_P(UserFoldersTest, XdgVariableDecides) {
  environment.Set(GetParam().variable, (folder.Path() / GetParam().xdgRelative).string());
  fs::path resolved = GetParam().resolve();
  EXPECT_EQ(resolved, folder.Path() / GetParam().xdgRelative / "zolta");
  EXPECT_EQ(Mode(resolved), 0700u);
  EXPECT_EQ(Mode(resolved.parent_path()), 0700u) << "missing parents are made private too";
}

TEST_P(UserFoldersTest, UnsetOrRelativeXdgVariableFallsBackToHome) {
  for (std::optional<std::string> value : {std::optional<std::string>(), std::optional<std::string>("relative/path")}) {
    environment.Set(GetParam().variable, value);
    fs::path resolved = GetParam().resolve();
    EXPECT_EQ(resolved, folder.Path() / "home" / GetParam().fallbackRelative / "zolta");
    EXPECT_EQ(Mode(resolved), 0700u);
  }
}

INSTANTIATE_TEST_SUITE_P(Folders, UserFoldersTest,
                         ::testing::Values(FolderCase{"Data", "XDG_DATA_HOME", &Engine::Os::DataDir, "xdg-data", ".local/share"},
                                           FolderCase{"Config", "XDG_CONFIG_HOME", &Engine::Os::ConfigDir, "xdg-config", ".config"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PrivateFolderTest, ExistingFolderOpenToOthersIsRefusedNamingTheFix) {
  ::Test::TempDir folder;
  fs::path open = folder.Path() / "open";
  fs::create_directory(open);
  for (mode_t mode : {0755, 0750, 0701}) {
    chmod(open.c_str(), mode);
    std::string error = Engine::Os::MakePrivateFolder(open);
    EXPECT_NE(error.find(open.string()), std::string::npos) << error;
    EXPECT_NE(error.find("chmod 700"), std::string::npos) << error;
  }
  chmod(open.c_str(), 0700);
  EXPECT_EQ(Engine::Os::MakePrivateFolder(open), "");
}

TEST(PrivateFolderTest, AFileIsNoFolder) {
  ::Test::TempDir folder;
  folder.Write("file", "x");
  EXPECT_NE(Engine::Os::MakePrivateFolder(folder.Path() / "file"), "");
}

TEST(WritableFolderTest, AMissingFolderIsMadeAndTheTrialFileLeavesNothingBehind) {
  ::Test::TempDir folder;
  const fs::path data = folder.Path() / "a" / "b";
  EXPECT_EQ(Engine::Os::CheckWritableFolder(data), "");
  ASSERT_TRUE(fs::is_directory(data));
  EXPECT_TRUE(fs::is_empty(data));
}

TEST(WritableFolderTest, WhatCannotHoldFilesSaysWhy) {
  ::Test::TempDir folder;
  folder.Write("file", "x");
  EXPECT_EQ(Engine::Os::CheckWritableFolder(folder.Path() / "file"), "cannot write a file in it: Not a directory");
  const fs::path below = folder.Path() / "file" / "data";
  EXPECT_EQ(Engine::Os::CheckWritableFolder(below), "cannot create the folder " + below.string() + ": Not a directory");
}

}  // namespace
