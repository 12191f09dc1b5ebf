/*
 * Checks where the engine puts its data and config folders, and which permissions it gives or
 * demands. The parameterised tests point HOME and the XDG variables into a temporary folder,
 * resolve a folder through the case's function and look at its path and mode. The remaining tests
 * set up folders with chosen modes and compare the problem text returned, where an empty string
 * means no complaint.
 */
#include "engine/os/UserFolders.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>

#include "ScopedEnvironment.h"
#include "support/EngineFixture.h"

namespace {

namespace fs = std::filesystem;

// The mask keeps the set-id and sticky bits as well as rwx, so 01777 compares whole. A failed stat
// gives 0, which matches none of the modes expected here.
unsigned Mode(const fs::path& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

struct FolderCase {
  const char* name;
  const char* variable;
  std::function<fs::path()> resolve;
  const char* xdgRelative;      // $XDG_... = temp / this
  const char* fallbackRelative;  // under $HOME when $XDG_... is unset or relative
};

// The environment is declared after the folder, so it is destroyed first: the variables get their
// old values back before the folder object goes.
class UserFoldersTest : public ::testing::TestWithParam<FolderCase> {
 protected:
  UserFoldersTest() { environment.Set("HOME", (folder.Path() / "home").string()); }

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
  // The first pass unsets the variable, the second sets a relative path. By then the fallback
  // folder already exists, so resolving it again must give the same path and mode.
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

TEST(SharedFolderTest, AFolderOthersCanOpenIsNamedWithItsModeAndTheFixAndKeepsItsMode) {
  ::Test::TempDir folder;
  const fs::path open = folder.Path() / "open";
  fs::create_directory(open);
  // Each mode grants something to group or others, down to a lone execute bit in 0701 and group
  // access alone in 0750.
  for (mode_t mode : {0755, 0750, 0701, 0707, 01777}) {
    // chmod is not subject to the umask, so the folder gets exactly this mode.
    chmod(open.c_str(), mode);
    EXPECT_EQ(Engine::Os::SharedFolderProblem(open), fmt::format("the folder {} is open to other users (mode {:o}); use a folder of "
                                                                 "your own, or run chmod 700 on it",
                                                                 open.string(), mode));
    EXPECT_EQ(Mode(open), mode);
  }
}

TEST(SharedFolderTest, WhatIsNoSharedFolderPasses) {
  ::Test::TempDir folder;
  folder.Write("file", "x");
  const fs::path own = folder.Path() / "own";
  const fs::path readOnly = folder.Path() / "read-only";
  fs::create_directory(own);
  fs::create_directory(readOnly);
  chmod(own.c_str(), 0700);
  chmod(readOnly.c_str(), 0500);
  // 0700 and 0500 have no group or other bits. A missing path and a plain file give no message
  // either.
  for (const fs::path& path : {own, readOnly, folder.Path() / "missing", folder.Path() / "file"})
    EXPECT_EQ(Engine::Os::SharedFolderProblem(path), "") << path;
}

TEST(PrivateFoldersTest, MissingPartsAreMadePrivateAndWhatExistsKeepsItsMode) {
  ::Test::TempDir folder;
  const fs::path existing = folder.Path() / "existing";
  fs::create_directory(existing);
  chmod(existing.c_str(), 0755);
  EXPECT_EQ(Engine::Os::CreatePrivateFolders(existing / "a" / "b"), "");
  // Only the parts that had to be made get 0700; the folder that was there stays at 0755.
  EXPECT_EQ(Mode(existing), 0755u);
  EXPECT_EQ(Mode(existing / "a"), 0700u);
  EXPECT_EQ(Mode(existing / "a" / "b"), 0700u);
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
  // A plain file stands where a parent folder is needed, so creation fails before any trial write.
  const fs::path below = folder.Path() / "file" / "data";
  EXPECT_EQ(Engine::Os::CheckWritableFolder(below), "cannot create the folder " + below.string() + ": Not a directory");
}

}  // namespace
