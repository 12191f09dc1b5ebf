/*
 * Checks that a data folder can be locked by one holder at a time, and that a failed lock tells a
 * folder in use from one that cannot hold the lock file.
 */
#include "engine/os/DataFolderLock.h"

#include <gtest/gtest.h>

#include "support/EngineFixture.h"

namespace {

namespace fs = std::filesystem;
using Engine::Os::DataFolderLock;

TEST(DataFolderLockTest, OneHolderAtATimeAndTheFolderIsFreeOnceItGoes) {
  ::Test::TempDir folder;
  // Kept in an optional so that the moved-from lock can be destroyed while the test goes on.
  std::optional<DataFolderLock> first(folder.Path());
  ASSERT_TRUE(first->IsHeld()) << first->Error();
  EXPECT_EQ(first->Error(), "");
  EXPECT_EQ(first->Folder(), folder.Path());

  DataFolderLock second(folder.Path());
  EXPECT_FALSE(second.IsHeld());
  EXPECT_TRUE(second.IsBusy());
  EXPECT_EQ(second.Error(), "another game is already running with it");

  DataFolderLock moved = std::move(*first);
  // Destroying the moved-from object must not release the lock, which now belongs to moved.
  first.reset();
  EXPECT_TRUE(moved.IsHeld());
  EXPECT_TRUE(DataFolderLock(folder.Path()).IsBusy()) << "a moved lock is still held";
  // Assigning an empty lock releases the one held before.
  moved = DataFolderLock();
  EXPECT_TRUE(DataFolderLock(folder.Path()).IsHeld());
  EXPECT_TRUE(fs::is_regular_file(folder.Path() / DataFolderLock::FileName)) << "the file stays for the next game";
}

TEST(DataFolderLockTest, AFolderThatCannotHoldTheLockFileSaysWhyAndIsNotBusy) {
  ::Test::TempDir folder;
  // A folder with the lock file's name makes opening that file fail.
  fs::create_directories(folder.Path() / "blocked" / DataFolderLock::FileName);
  struct Case {
    const char* name;
    fs::path folder;
    std::string why;
  };
  const Case cases[] = {
      {"missing", folder.Path() / "missing", "No such file or directory"},
      {"lock file is a folder", folder.Path() / "blocked", "Is a directory"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DataFolderLock lock(c.folder);
    EXPECT_FALSE(lock.IsHeld());
    // Busy is kept for a folder that another holder has locked, so these failures must not claim
    // it.
    EXPECT_FALSE(lock.IsBusy());
    EXPECT_EQ(lock.Error(), "cannot open its lock file " + (c.folder / DataFolderLock::FileName).string() + ": " + c.why);
  }
}

}  // namespace
