/*
 * Checks the prefs store against the file it writes. A test changes values through Prefs, which
 * keeps them in memory until Save, then compares with the rows a separate SQLite connection reads,
 * or with what a second Prefs on the same file returns. The fixture gives each test its own folder
 * and file, so a store starts empty unless the test writes rows first.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "engine/core/Runtime.h"
#include "engine/prefs/PrefsFixture.h"

namespace {

using Engine::Prefs;
using Test::OtherConnection;
using Test::PrefsTest;
using Test::ReadFile;
using Rows = std::map<std::string, std::string>;

TEST_F(PrefsTest, StringsIntsAndFloatsReadBackExactlyAfterAReopen) {
  // The explicit length of 10 keeps the text after the embedded null; built from the bare literal,
  // the string would end at "nul".
  const std::string texts[] = {"", "hello", "{\"coins\":57}", "line\nbreak", std::string("nul\0inside", 10),
                               "\xC3\xA9t\xC3\xA9"};
  const int ints[] = {0, 1, -1, 9999, INT_MAX, INT_MIN};
  const float floats[] = {0.0f, -0.0f, 0.1f, -3.5f, 1e-30f, FLT_MAX, FLT_MIN, std::numeric_limits<float>::denorm_min(),
                          1.0f / 3.0f, std::numeric_limits<float>::infinity()};
  {
    // This store is destroyed before the next one opens, so the values below can come only from
    // the file.
    Prefs prefs(file);
    for (std::size_t i = 0; i < std::size(texts); ++i) prefs.SetString(fmt::format("s{}", i), texts[i]);
    for (std::size_t i = 0; i < std::size(ints); ++i) prefs.SetInt(fmt::format("i{}", i), ints[i]);
    for (std::size_t i = 0; i < std::size(floats); ++i) prefs.SetFloat(fmt::format("f{}", i), floats[i]);
    // NaN stays out of the array because it compares unequal even to itself, which would fail the
    // EXPECT_EQ in the loop.
    prefs.SetFloat("nan", NAN);
    ASSERT_TRUE(prefs.Save());
  }
  Prefs reopened(file);
  for (std::size_t i = 0; i < std::size(texts); ++i) EXPECT_EQ(reopened.GetString(fmt::format("s{}", i)), texts[i]);
  // The fallback 42 is not among the stored numbers, so a lost key or unreadable text can't pass
  // as a correct read.
  for (std::size_t i = 0; i < std::size(ints); ++i) EXPECT_EQ(reopened.GetInt(fmt::format("i{}", i), 42), ints[i]);
  for (std::size_t i = 0; i < std::size(floats); ++i) {
    float read = reopened.GetFloat(fmt::format("f{}", i), 42);
    EXPECT_EQ(read, floats[i]) << i;
    // -0.0f == 0.0f holds, so the equality above would miss a lost minus sign.
    EXPECT_EQ(std::signbit(read), std::signbit(floats[i])) << i;
  }
  EXPECT_TRUE(std::isnan(reopened.GetFloat("nan", 42)));
}

TEST_F(PrefsTest, NumbersAreStoredAsTheirShortestText) {
  Prefs prefs(file);
  prefs.SetInt("coins", -57);
  prefs.SetFloat("volume", 0.1f);
  prefs.SetFloat("whole", 3.0f);
  ASSERT_TRUE(prefs.Save());
  // The text needs only enough digits to read back as the same float: 0.1f becomes "0.1" rather
  // than its longer exact expansion, and 3.0f drops its fraction.
  EXPECT_EQ(StoredRows(), (Rows{{"coins", "-57"}, {"volume", "0.1"}, {"whole", "3"}}));
}

// The whole text must parse as the requested type. "12.5" is a float but no int, so GetInt gives
// -7 while GetFloat gives 12.5; "3000000000" exceeds INT_MAX and is likewise only a float.
// Surrounding spaces, trailing letters and hex are refused for both, and GetString still returns
// the text unchanged.
TEST_F(PrefsTest, GetGivesTheFallbackWhenTheKeyIsMissingOrItsTextIsNotThatNumber) {
  struct Case {
    const char* stored;
    int asInt;
    float asFloat;
  };
  // Fallbacks are -7 and -7.5.
  constexpr Case cases[] = {
      {"12", 12, 12.0f},           {"-3", -3, -3.0f},         {"12.5", -7, 12.5f},      {"abc", -7, -7.5f},
      {"", -7, -7.5f},             {" 12", -7, -7.5f},        {"12 ", -7, -7.5f},       {"12abc", -7, -7.5f},
      {"3000000000", -7, 3e9f},    {"1e3", -7, 1000.0f},      {"0x10", -7, -7.5f},
  };
  Prefs prefs(file);
  for (const Case& c : cases) {
    // One key is overwritten for each case without saving, so the reads must follow the latest
    // text in memory.
    prefs.SetString("k", c.stored);
    EXPECT_EQ(prefs.GetInt("k", -7), c.asInt) << '"' << c.stored << '"';
    EXPECT_EQ(prefs.GetFloat("k", -7.5f), c.asFloat) << '"' << c.stored << '"';
    EXPECT_EQ(prefs.GetString("k", "fallback"), c.stored);
  }
  EXPECT_EQ(prefs.GetInt("missing", -7), -7);
  EXPECT_EQ(prefs.GetFloat("missing", -7.5f), -7.5f);
  EXPECT_EQ(prefs.GetString("missing", "fallback"), "fallback");
  EXPECT_EQ(prefs.GetString("missing"), "");
}

TEST_F(PrefsTest, SetChangesMemoryOnlyAndSaveWritesEverythingAtOnce) {
  Prefs prefs(file);
  prefs.SetString("playerdata", "{\"coins\":1}");
  prefs.SetInt("level", 2);
  EXPECT_TRUE(prefs.HasKey("playerdata"));
  EXPECT_EQ(prefs.GetInt("level"), 2);
  EXPECT_TRUE(prefs.HasUnsavedChanges());
  // Rows gives an empty map both for a missing table and for an empty one, so this holds whether
  // or not opening the store creates the table.
  EXPECT_EQ(StoredRows(), Rows{});

  ASSERT_TRUE(prefs.Save());
  EXPECT_FALSE(prefs.HasUnsavedChanges());
  EXPECT_EQ(StoredRows(), (Rows{{"level", "2"}, {"playerdata", "{\"coins\":1}"}}));

  prefs.SetString("playerdata", "{\"coins\":2}");
  prefs.SetString("LocalLeaderboardData", "{\"list\":[]}");
  // The file still shows the previous save: neither the changed key nor the new one may leak out
  // before Save.
  EXPECT_EQ(StoredRows(), (Rows{{"level", "2"}, {"playerdata", "{\"coins\":1}"}}));
  ASSERT_TRUE(prefs.Save());
  EXPECT_EQ(StoredRows(),
            (Rows{{"LocalLeaderboardData", "{\"list\":[]}"}, {"level", "2"}, {"playerdata", "{\"coins\":2}"}}));
}

TEST_F(PrefsTest, ReadsComeFromMemoryOnceTheStoreIsOpen) {
  OtherConnection other(file);
  // The table has to exist with its row before the store opens, since the store's view is taken at
  // that moment.
  other.Exec("CREATE TABLE prefs(key TEXT PRIMARY KEY, value TEXT NOT NULL); INSERT INTO prefs VALUES ('a', 'one')");
  Prefs prefs(file);
  // Exec expects success here, so the open store must not be holding a lock that keeps other
  // writers out.
  other.Exec("UPDATE prefs SET value = 'changed'; INSERT INTO prefs VALUES ('b', 'two')");
  EXPECT_EQ(prefs.GetString("a"), "one");
  EXPECT_FALSE(prefs.HasKey("b"));
}

TEST_F(PrefsTest, SaveWritesOnlyWhatChangedSoKeysOfAnotherWriterSurvive) {
  Prefs prefs(file);
  prefs.SetString("mine", "1");
  ASSERT_TRUE(prefs.Save());
  // This row arrives after the store opened, so the store's memory knows nothing of it. A Save
  // that rewrote the table from memory would drop it.
  OtherConnection(file).Exec("INSERT INTO prefs VALUES ('theirs', 'x')");
  prefs.SetString("mine", "2");
  ASSERT_TRUE(prefs.Save());
  EXPECT_EQ(StoredRows(), (Rows{{"mine", "2"}, {"theirs", "x"}}));
}

TEST_F(PrefsTest, DeletionsReachTheFileWithTheNextSave) {
  Prefs prefs(file);
  prefs.SetString("a", "1");
  prefs.SetString("b", "2");
  prefs.SetString("c", "3");
  ASSERT_TRUE(prefs.Save());

  prefs.DeleteKey("b");
  // Deleting a key that was never set must neither fail nor disturb the save that follows.
  prefs.DeleteKey("never-set");
  EXPECT_FALSE(prefs.HasKey("b"));
  EXPECT_EQ(prefs.GetString("b", "gone"), "gone");
  // The row is gone from memory but stays in the file until Save.
  EXPECT_EQ(StoredRows().count("b"), 1u);
  ASSERT_TRUE(prefs.Save());
  EXPECT_EQ(StoredRows(), (Rows{{"a", "1"}, {"c", "3"}}));

  // The order matters: the clear covers a and c, while d, set afterwards, must survive it. One
  // save then removes both old rows and writes the new one.
  prefs.DeleteAll();
  prefs.SetString("d", "4");
  EXPECT_FALSE(prefs.HasKey("a"));
  EXPECT_EQ(StoredRows(), (Rows{{"a", "1"}, {"c", "3"}}));
  ASSERT_TRUE(prefs.Save());
  EXPECT_EQ(StoredRows(), (Rows{{"d", "4"}}));
  EXPECT_EQ(Prefs(file).GetString("d"), "4");
}

// The steps run in order on one store, and each starts from the file the step before left. That
// exposes state carried from one save to the next, such as a text of 300 characters followed by
// one of a single character, or a set after a saved clear.
TEST_F(PrefsTest, EverySaveOfTheSameKeysReachesTheFileWhateverCameBefore) {
  struct SaveStep {
    const char* what;
    void (*change)(Prefs&);
    // The full content of the file after this step, including rows that earlier steps left.
    Rows stored;
  };
  const SaveStep steps[] = {
      {"first set", [](Prefs& p) { p.SetString("record", "short"); }, {{"record", "short"}}},
      {"longer text", [](Prefs& p) { p.SetString("record", std::string(300, 'x')); },
       {{"record", std::string(300, 'x')}}},
      {"shorter text", [](Prefs& p) { p.SetString("record", "s"); }, {{"record", "s"}}},
      {"deleted", [](Prefs& p) { p.DeleteKey("record"); }, {}},
      {"set again", [](Prefs& p) { p.SetInt("record", 7); }, {{"record", "7"}}},
      {"deleted and set before the save", [](Prefs& p) {
         // The later call wins: the key ends up present with the new text, although a deletion was
         // pending.
         p.DeleteKey("record");
         p.SetString("record", "back");
       }, {{"record", "back"}}},
      {"set and deleted before the save", [](Prefs& p) {
         // The key never reaches the file, and the record row from the previous step must stay
         // untouched.
         p.SetString("other", "1");
         p.DeleteKey("other");
       }, {{"record", "back"}}},
      {"all deleted, one set", [](Prefs& p) {
         p.DeleteAll();
         p.SetString("other", "2");
       }, {{"other", "2"}}},
      {"set after the clear was saved", [](Prefs& p) { p.SetString("record", "new"); },
       {{"other", "2"}, {"record", "new"}}},
  };
  Prefs prefs(file);
  for (const SaveStep& step : steps) {
    step.change(prefs);
    ASSERT_TRUE(prefs.Save()) << step.what;
    EXPECT_FALSE(prefs.HasUnsavedChanges()) << step.what;
    EXPECT_EQ(StoredRows(), step.stored) << step.what;
  }
  EXPECT_EQ(Prefs(file).GetString("record"), "new");
}

TEST_F(PrefsTest, KeysAndValuesWithQuotesAndSqlAreStoredVerbatim) {
  // Used both as keys and within values. The list includes the empty string, SQL fragments, text
  // that looks like a bind parameter or format specifier, and UTF-8 bytes. The entries must stay
  // distinct, as a repeated key would collapse into one row.
  const std::string tricky[] = {
      "it's",        "\"quoted\"", "a'); DROP TABLE prefs; --", "x' OR '1'='1", "?1", ":name", "%s %d", "",
      "\xD0\xBA\xD0\xBB\xD1\x8E\xD1\x87",
  };
  {
    Prefs prefs(file);
    for (const std::string& text : tricky) prefs.SetString(text, "value of " + text);
    ASSERT_TRUE(prefs.Save());
  }
  Rows expected;
  for (const std::string& text : tricky) expected.emplace(text, "value of " + text);
  EXPECT_EQ(StoredRows(), expected);
  Prefs reopened(file);
  for (const std::string& text : tricky) EXPECT_EQ(reopened.GetString(text), "value of " + text) << text;
}

TEST_F(PrefsTest, SavingWithoutChangesLeavesTheFileAlone) {
  SaveEarlierRun();
  // Every write transaction bumps the change counter in the file's header.
  std::string before = ReadFile(file);
  // The bytes were read before this store opened, so opening it must leave the file as untouched
  // as the empty Save does.
  Prefs prefs(file);
  EXPECT_TRUE(prefs.Save());
  EXPECT_EQ(ReadFile(file), before);
}

TEST_F(PrefsTest, TheStoreRegisteredWithTheRuntimeIsCurrent) {
  Engine::Runtime runtime;
  EXPECT_EQ(Prefs::Current(), nullptr);
  Prefs prefs(file);
  runtime.AddSystem(&prefs);
  EXPECT_EQ(Prefs::Current(), &prefs);
  // The store is a local declared after the runtime and so is destroyed first; removing it here
  // keeps the runtime from being left with a pointer to a dead system.
  runtime.RemoveSystem(&prefs);
}

}  // namespace
