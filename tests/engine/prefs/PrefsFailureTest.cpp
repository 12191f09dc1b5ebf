/*
 * Puts the preferences store through failing saves and bad files, and checks that neither the
 * values in memory nor the saved progress get lost. A second SQLite connection holds locks, file
 * modes and a size limit block writes, and damaged or foreign bytes stand in the store's place.
 * Most tests set a value, let Save meet the obstacle, then read the rows through the file itself
 * instead of trusting the store's memory. Obstacles live in inner scopes, so that leaving the
 * scope lifts them before the next save.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <set>
#include <thread>
#include <vector>

#include "engine/prefs/PrefsFixture.h"

namespace {

using namespace std::chrono_literals;
using Engine::LogLevel;
using Engine::Prefs;
using Test::FileSizeLimit;
using Test::OtherConnection;
using Test::PrefsTest;
using Test::ReadFile;
using Rows = std::map<std::string, std::string>;

// Root ignores file modes; while this lives the process acts as "nobody" so they count.
class WithoutRoot {
 public:
  // Only the effective user changes, which is what lets the destructor become root again. A
  // process that is not root is left as it is. EXPECT is used because a fatal assertion cannot
  // return from a constructor.
  WithoutRoot() : wasRoot(geteuid() == 0) {
    if (wasRoot) {
      EXPECT_EQ(seteuid(65534), 0);
    }
  }
  ~WithoutRoot() {
    if (wasRoot) {
      EXPECT_EQ(seteuid(0), 0);
    }
  }

 private:
  // Remembered because the effective user no longer tells once it has been switched.
  bool wasRoot;
};

class PrefsFailureTest : public PrefsTest {
 protected:
  // The store keeps what could not be saved and writes it once the obstacle is gone.
  void ExpectKeptForTheNextSave(Prefs& prefs, const std::string& key, const std::string& value) {
    EXPECT_TRUE(log.Contains(LogLevel::Error, "could not save"));
    EXPECT_TRUE(prefs.HasUnsavedChanges());
    EXPECT_EQ(prefs.GetString(key), value);
    // Needs SaveEarlierRun first: the file must still hold exactly that run's row, so a partly
    // written save fails here too.
    EXPECT_EQ(StoredRows(), (Rows{{"coins", "57"}}));
  }

  // The copies of damaged files kept beside the store.
  std::vector<std::filesystem::path> DamagedCopies() const {
    std::vector<std::filesystem::path> copies;
    // Matched by prefix, as the rest of the name varies from copy to copy.
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
      if (entry.path().filename().string().starts_with("prefs.sqlite3.damaged-")) copies.push_back(entry.path());
    return copies;
  }
};

TEST_F(PrefsFailureTest, SaveWaitsForAnotherWriterAndThenSucceeds) {
  SaveEarlierRun();
  Prefs prefs(file, 10s);
  prefs.SetString("coins", "58");
  OtherConnection other(file);
  // IMMEDIATE takes the write lock at once, and the insert stays uncommitted until the thread
  // commits it.
  other.Exec("BEGIN IMMEDIATE; INSERT INTO prefs VALUES ('other', 'x')");
  std::thread release([&] {
    std::this_thread::sleep_for(200ms);
    other.Exec("COMMIT");
  });
  bool saved = prefs.Save();  // without waiting it would fail at once: the lock is held
  // Joined before the checks, so the thread is finished with the connection and its row is
  // committed.
  release.join();
  EXPECT_TRUE(saved);
  // The other writer's row survives: a save does not replace the whole table with what this store
  // knows.
  EXPECT_EQ(StoredRows(), (Rows{{"coins", "58"}, {"other", "x"}}));
}

TEST_F(PrefsFailureTest, ALockHeldPastTheTimeoutFailsTheSaveAndKeepsTheValues) {
  SaveEarlierRun();
  Prefs prefs(file, 50ms);
  prefs.SetString("coins", "58");
  {
    OtherConnection other(file);
    other.Exec("BEGIN IMMEDIATE");
    EXPECT_FALSE(prefs.Save());
    // An IMMEDIATE transaction still lets others read, so the rows can be checked while the lock
    // is held.
    ExpectKeptForTheNextSave(prefs, "coins", "58");
    other.Exec("ROLLBACK");
  }
  // Nothing is set again: the value kept from the failed save is what gets written.
  EXPECT_TRUE(prefs.Save());
  EXPECT_EQ(StoredRows(), (Rows{{"coins", "58"}}));
}

TEST_F(PrefsFailureTest, AReadOnlyFileFailsTheSaveAndKeepsTheValues) {
  SaveEarlierRun();
  std::filesystem::permissions(file, std::filesystem::perms::owner_read | std::filesystem::perms::group_read |
                                         std::filesystem::perms::others_read);
  {
    // After the mode change, which needs the file's owner, and before the store, so that it opens
    // the file without root's rights and is also closed without them.
    WithoutRoot nobody;
    Prefs prefs(file);
    prefs.SetString("coins", "58");
    EXPECT_FALSE(prefs.Save());
    ExpectKeptForTheNextSave(prefs, "coins", "58");
  }
  // Checked again after the store is gone: closing it wrote nothing either.
  EXPECT_EQ(StoredRows(), (Rows{{"coins", "57"}}));
}

TEST_F(PrefsFailureTest, AFullDiskFailsTheWholeSaveAndTheNextSaveWritesIt) {
  SaveEarlierRun();
  Prefs prefs(file);
  prefs.SetString("a small one", "1");
  prefs.SetString("a big one", std::string(1 << 20, 'x'));
  {
    // The file may not grow beyond its present size, so the 1 MiB value cannot fit. The small one
    // must fail along with it, as a save is all or nothing.
    FileSizeLimit full(std::filesystem::file_size(file));
    EXPECT_FALSE(prefs.Save());
  }
  ExpectKeptForTheNextSave(prefs, "a small one", "1");
  EXPECT_TRUE(prefs.Save());
  // A fresh store has only the file to read from, so this proves both values reached it.
  Prefs reopened(file);
  EXPECT_EQ(reopened.GetString("a small one"), "1");
  EXPECT_EQ(reopened.GetString("a big one").size(), 1u << 20);
}

TEST_F(PrefsFailureTest, AFailedFirstSaveOfANewFileIsWrittenWholeByTheNextOne) {
  Prefs prefs(file);
  prefs.SetString("coins", "57");
  prefs.SetString("name", "Ann");
  {
    // Room for the journal, not for the new file's pages: the commit fails, and its rollback
    // takes with it the table the save had just made.
    FileSizeLimit full(4096);
    EXPECT_FALSE(prefs.Save());
  }
  EXPECT_TRUE(log.Contains(LogLevel::Error, "could not save"));
  prefs.SetString("coins", "58");
  // The table has to be made again here; a store that believed it already existed would fail. name
  // was not set since the failed save and must still be written.
  EXPECT_TRUE(prefs.Save());
  EXPECT_EQ(StoredRows(), (Rows{{"coins", "58"}, {"name", "Ann"}}));
  prefs.SetString("coins", "59");
  EXPECT_TRUE(prefs.Save());
  EXPECT_EQ(StoredRows(), (Rows{{"coins", "59"}, {"name", "Ann"}}));
}

TEST_F(PrefsFailureTest, AFileFoundDamagedBySaveIsMovedAsideAndTheValuesGoToANewFile) {
  {
    Prefs earlier(file);
    for (int i = 0; i < 20; ++i) earlier.SetInt("key " + std::to_string(i), i);
    ASSERT_TRUE(earlier.Save());
  }
  ::Test::DamageKeyIndex(file);
  // Kept to show later that the copy set aside is the file byte for byte, untouched by the failed
  // write.
  const std::string damaged = ReadFile(file);
  Prefs prefs(file);
  ASSERT_TRUE(prefs.IsLoaded());
  ASSERT_EQ(prefs.GetInt("key 19"), 19) << "the damage is only where a write looks";
  // One change and one deletion, so the new file must reflect both and still carry the 18 keys
  // that were only loaded.
  prefs.SetInt("key 0", 100);
  prefs.DeleteKey("key 1");

  EXPECT_TRUE(prefs.Save());
  EXPECT_FALSE(prefs.HasUnsavedChanges());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "saved the values in memory to a new file"));
  std::vector<std::filesystem::path> copies = DamagedCopies();
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_EQ(ReadFile(copies[0]), damaged);
  Rows expected{{"key 0", "100"}};
  for (int i = 2; i < 20; ++i) expected.emplace("key " + std::to_string(i), std::to_string(i));
  EXPECT_EQ(StoredRows(), expected);
  // A sound database answers with the single row 'ok', so counting the other rows gives 0.
  EXPECT_EQ(OtherConnection(file).Number("SELECT count(*) FROM pragma_integrity_check WHERE integrity_check != 'ok'"), 0);

  // The store carries on with the new file: another save works and sets no second copy aside.
  prefs.SetInt("key 2", 200);
  EXPECT_TRUE(prefs.Save());
  EXPECT_EQ(Prefs(file).GetInt("key 2"), 200);
  EXPECT_EQ(DamagedCopies().size(), 1u);
}

TEST_F(PrefsFailureTest, AnEmptyFileIsSaidAndStartsAsANewStore) {
  { Prefs neverSaved(file); }
  EXPECT_FALSE(std::filesystem::exists(file)) << "a store that never saved leaves no empty file behind";
  // Has to come before the empty file is written, since that one does log a warning.
  EXPECT_TRUE(log.Entries().empty());

  folder.Write("prefs.sqlite3", "");
  {
    Prefs prefs(file);
    EXPECT_TRUE(prefs.IsLoaded());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, file.string() + " is empty"));
    prefs.SetInt("coins", 5);
    EXPECT_TRUE(prefs.Save());
  }
  EXPECT_EQ(StoredRows(), (Rows{{"coins", "5"}}));
  // An empty file holds nothing worth keeping, so it is used in place and not set aside.
  EXPECT_TRUE(DamagedCopies().empty());
}

TEST_F(PrefsFailureTest, AFileThatIsNotADatabaseIsMovedAsideAndTheStoreStartsEmpty) {
  std::string garbage(4096, '\x5A');
  // Replaces exactly 21 bytes with 21, so the size stays 4096 while the start is not an SQLite
  // header.
  garbage.replace(0, 21, "saved by another game");
  folder.Write("prefs.sqlite3", garbage);
  {
    Prefs prefs(file);
    EXPECT_TRUE(prefs.IsLoaded());
    EXPECT_FALSE(prefs.HasKey("saved by another game"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "is not a readable database"));
    prefs.SetInt("coins", 5);
    EXPECT_TRUE(prefs.Save());
  }
  EXPECT_EQ(Prefs(file).GetInt("coins"), 5);

  std::vector<std::filesystem::path> aside = DamagedCopies();
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(ReadFile(aside[0]), garbage);
}

TEST_F(PrefsFailureTest, ASecondDamagedFileDoesNotReplaceTheFirstCopy) {
  folder.Write("prefs.sqlite3", std::string(2048, '1'));
  Prefs first(file);
  // The first file was moved aside on opening, so this makes a new one at the same path. Both
  // copies may be made within moments of each other and still need different names.
  folder.Write("prefs.sqlite3", std::string(2048, '2'));
  Prefs second(file);
  std::set<std::string> copies;
  for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
    if (entry.path() != file) copies.insert(ReadFile(entry.path()));
  // Contents are compared because the names vary; an overwritten first copy would leave only the
  // '2's.
  EXPECT_EQ(copies, (std::set<std::string>{std::string(2048, '1'), std::string(2048, '2')}));
}

TEST_F(PrefsFailureTest, AFileThatCannotBeReadAtOpeningIsNeverOverwritten) {
  SaveEarlierRun();
  OtherConnection other(file);
  // EXCLUSIVE shuts out readers as well, so opening cannot load the rows within its 50 ms.
  other.Exec("BEGIN EXCLUSIVE");
  Prefs prefs(file, 50ms);
  // Released before the save, so the refusal below comes from the failed load and not from the
  // lock.
  other.Exec("COMMIT");
  EXPECT_FALSE(prefs.IsLoaded());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "could not read"));
  EXPECT_FALSE(prefs.HasKey("coins"));
  prefs.SetString("coins", "0");  // what a game would do on seeing no saved record
  EXPECT_FALSE(prefs.Save());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "could overwrite saved progress"));
  EXPECT_EQ(StoredRows(), (Rows{{"coins", "57"}}));
}

}  // namespace
