/*
 * Checks the text format of the player record and the manager that loads, changes and saves it.
 * The format tests work on PlayerData alone. The others put text into the store, launch, raise the
 * game's events and compare two things: Live, the record in memory, and StoredText or
 * StoredRecord, what has reached the disk. Saves are counted from the log, so a test that launches
 * several times clears the log or ends the process where the counts would mix.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "flow/GameManager.h"
#include "pickups/Pickup.h"
#include "progress/DataStorage.h"
#include "progress/PlayerDataManager.h"
#include "progress/ProgressFixture.h"
#include "story/ConversationRunner.h"
#include "ui/ButtonGarageCar.h"

namespace {

using Engine::LogLevel;
using Zolta::ControlType;
using Zolta::PlayerData;
using Zolta::PlayerDataManager;
using Zolta::Vehicle;

constexpr const char* Key = "playerdata";
// Compared as text, so the order of the members and the absence of spaces matter.
const std::string Example =
    R"({"hasSeenIntro":true,"vehicle":2,"unlockedVehicles":[1,2],"coins":57,"lastCompletedLevel":0,"controlType":1})";
// The same record as values: vehicle 2 is Matatu, 1 is Pickup, and control type 1 is Swipe. It
// must change together with the text above.
const PlayerData ExampleRecord{true, Vehicle::Matatu, {Vehicle::Pickup, Vehicle::Matatu}, 57, 0, ControlType::Swipe};

// Records every balance announced on OnAddCoins while it lives.
class BalanceRecorder {
 public:
  BalanceRecorder() { PlayerDataManager::OnAddCoins.Subscribe(Handler()); }
  // OnAddCoins is static and outlives the recorder; a handler left behind would write into a
  // destroyed object.
  ~BalanceRecorder() { PlayerDataManager::OnAddCoins.Unsubscribe(Handler()); }
  // Holds the balance after each change, not the amount added: 9995 plus 10 is recorded as 9999.
  std::vector<int> balances;

 private:
  // Builds a new delegate on each call. Unsubscribing works because both calls bind the same
  // object and the same function, so the lambda must stay in this one place.
  Engine::Delegate<int> Handler() {
    return Engine::Delegate<int>::Bound(this, [](void* self, int balance) {
      static_cast<BalanceRecorder*>(self)->balances.push_back(balance);
    });
  }
};

class PlayerDataTest : public Test::ProgressFixture {
 protected:
  // Launches with the example record stored.
  void LaunchWithExample() {
    // The record is read at launch, so it has to be in the store before that.
    StoreEarlier(Key, Example);
    Launch();
  }
  // Counts since the log was last cleared, so it covers earlier launches too unless a test clears
  // it.
  size_t Saves() const { return log.Count("Save player data: "); }
  // Text that does not parse fails the test and yields a fresh record, so the caller's own
  // comparisons still run.
  PlayerData StoredRecord() const {
    std::string error;
    std::optional<PlayerData> record = PlayerData::Parse(StoredText(Key), error);
    EXPECT_TRUE(record.has_value()) << error;
    return record.value_or(PlayerData{});
  }
};

TEST(PlayerDataFormatTest, TheRecordIsWrittenAndReadInTheSavedFormatByteForByte) {
  EXPECT_EQ(ExampleRecord.ToString(), Example);
  std::string error;
  EXPECT_EQ(PlayerData::Parse(Example, error), ExampleRecord) << error;
  // Members with zero or empty values are written too, not left out.
  EXPECT_EQ(PlayerData().ToString(),
            R"({"hasSeenIntro":false,"vehicle":0,"unlockedVehicles":[],"coins":0,"lastCompletedLevel":0,"controlType":0})");
}

// The saved form as a JSON library writes it: compact, members in order, enumerations as numbers.
std::string LibraryDump(const PlayerData& record) {
  // The ordered type keeps members in the order they are assigned; the library's plain object
  // would sort them by name.
  nlohmann::ordered_json json;
  json["hasSeenIntro"] = record.hasSeenIntro;
  json["vehicle"] = static_cast<int32_t>(record.vehicle);
  // Without this, a record with no unlocked vehicles would have no "unlockedVehicles" member at
  // all instead of an empty array.
  json["unlockedVehicles"] = nlohmann::ordered_json::array();
  for (Vehicle unlocked : record.unlockedVehicles) json["unlockedVehicles"].push_back(static_cast<int32_t>(unlocked));
  json["coins"] = record.coins;
  json["lastCompletedLevel"] = record.lastCompletedLevel;
  json["controlType"] = static_cast<int32_t>(record.controlType);
  return json.dump();
}

TEST(PlayerDataFormatTest, OneBufferServesRecordsOfEveryLengthInTurn) {
  // A long record is followed by a short one, so a tail left from the previous text would show.
  // The values also cover negative numbers, the largest 32-bit integer and the coin limit.
  const PlayerData records[] = {
      ExampleRecord,
      PlayerData{false, Vehicle::Dummy,
                 {Vehicle::Pickup, Vehicle::Matatu, Vehicle::Brobox, Vehicle::TukTuk, Vehicle::Canter, Vehicle::Tank,
                  Vehicle::Hovercraft, Vehicle::Spaceship, Vehicle::Police, Vehicle::Dummy},
                 PlayerData::MaxCoins, -1, ControlType::Drag},
      PlayerData{},
      PlayerData{true, Vehicle::Police, {Vehicle::Police}, -3, 2147483647, ControlType::None},
  };
  std::string buffer = "left over from before";
  for (const PlayerData& record : records) {
    record.WriteTo(buffer);
    EXPECT_EQ(buffer, LibraryDump(record));
    std::string error;
    EXPECT_EQ(PlayerData::Parse(buffer, error), record) << error;
  }
}

TEST(PlayerDataFormatTest, MissingMembersKeepAFreshRecordsValuesAndUnknownOnesAreIgnored) {
  std::string error;
  PlayerData expected;
  expected.coins = 12;
  expected.unlockedVehicles = {Vehicle::TukTuk};
  // The 4 reads as TukTuk. The unknown members hold an object and an array, so skipping them means
  // skipping nested values as well.
  EXPECT_EQ(PlayerData::Parse(R"({"unlockedVehicles":[4],"garage":{"paint":"red"},"coins":12,"extra":[1]})", error),
            expected)
      << error;
  EXPECT_EQ(PlayerData::Parse("{}", error), PlayerData());
}

TEST(PlayerDataFormatTest, TextThatIsNotSuchARecordIsRefusedWithTheReason) {
  struct Case {
    const char* text;
    const char* reason;
  };
  // 2147483648 is one more than a 32-bit integer holds. A bad element inside the array is reported
  // under the array's name, as with the null.
  const Case cases[] = {
      {"", "not JSON"},
      {R"({"coins":57)", "not JSON"},
      {"[1,2]", "not a JSON object"},
      {R"({"coins":"57"})", R"("coins" is not a 32-bit integer)"},
      {R"({"coins":2147483648})", R"("coins" is not a 32-bit integer)"},
      {R"({"coins":5.5})", R"("coins" is not a 32-bit integer)"},
      {R"({"hasSeenIntro":1})", R"("hasSeenIntro" is not true or false)"},
      {R"({"unlockedVehicles":1})", R"("unlockedVehicles" is not an array)"},
      {R"({"unlockedVehicles":[1,null]})", R"("unlockedVehicles" is not a 32-bit integer)"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(PlayerData::Parse(c.text, error).has_value()) << c.text;
    EXPECT_EQ(error, c.reason) << c.text;
  }
}

TEST(PlayerDataFormatTest, AClonesListIsItsOwn) {
  // The list is the only member that could be shared between two records; adding to the clone must
  // leave the original at two vehicles.
  PlayerData clone = Zolta::PlayerDataSO::ClonePlayerData(ExampleRecord);
  clone.unlockedVehicles.push_back(Vehicle::Tank);
  EXPECT_EQ(ExampleRecord.unlockedVehicles.size(), 2u);
}

TEST_F(PlayerDataTest, FirstLaunchStoresTheDefaultRecordAndTheSecondLoadsItWithoutSaving) {
  Launch();
  std::string defaultText = DefaultRecord().ToString();
  // The whole log is compared, so any further message during a first launch fails this test.
  EXPECT_EQ(log.Lines(), (std::vector<std::string>{"Set default player data", "Save player data: " + defaultText}));
  EXPECT_EQ(StoredText(Key), defaultText);
  EXPECT_EQ(Live(), DefaultRecord());

  EndProcess();
  // Needed because the second comparison also takes in the whole log and would otherwise see the
  // first launch's lines.
  log.Clear();
  Launch();
  EXPECT_EQ(log.Lines(), (std::vector<std::string>{"Load player data: " + defaultText}));
  EXPECT_EQ(Live(), DefaultRecord());
}

TEST_F(PlayerDataTest, AStoredRecordIsLoadedAsStored) {
  LaunchWithExample();
  EXPECT_EQ(Live(), ExampleRecord);
  EXPECT_TRUE(log.Contains("Load player data: " + Example));
  EXPECT_EQ(Saves(), 0u);
}

TEST_F(PlayerDataTest, StoredCoinsOutsideZeroAnd9999AreHeldToThoseBoundsWhenLoaded) {
  struct Case {
    int stored;
    int loaded;
  };
  // The smallest integer is written as a subtraction because 2147483648 does not fit an int, even
  // with a minus in front. 0 and 9999 lie on the bounds and must load unchanged.
  const Case cases[] = {{-5, 0}, {10000, 9999}, {2147483647, 9999}, {-2147483647 - 1, 0}, {0, 0}, {9999, 9999}};
  for (const Case& c : cases) {
    PlayerData record = ExampleRecord;
    record.coins = c.stored;
    StoreEarlier(Key, record.ToString());
    // Keeps a warning or save of an earlier case from counting for this one.
    log.Clear();
    Launch();
    EXPECT_EQ(Live().coins, c.loaded) << c.stored;
    // The warning must appear exactly when the value was changed: 10000 brings it, 9999 does not.
    EXPECT_EQ(log.Contains(LogLevel::Warning, "Stored coins " + std::to_string(c.stored) + " are outside 0..9999"),
              c.stored != c.loaded)
        << c.stored;
    EXPECT_EQ(Saves(), 0u) << "loading alone writes nothing";
    EndProcess();
  }
}

TEST_F(PlayerDataTest, TheBalanceStaysWithinZeroAnd9999AndIsAnnounced) {
  struct Case {
    int balance;
    int amount;
    int expected;
  };
  // The last two amounts are near the ends of the int range. 10 + 2147483647 does not fit an int,
  // so the result must be held to 9999 without the sum wrapping round to a negative number.
  const Case cases[] = {{9995, 10, 9999}, {25, -30, 0}, {57, 1, 58}, {0, -1, 0}, {10, 2147483647, 9999},
                        {10, -2147483647, 0}};
  LaunchWithExample();
  for (const Case& c : cases) {
    Live().coins = c.balance;
    // Created for each case, so it must hold exactly one balance: the change is announced once,
    // even where 0 - 1 leaves the balance at 0.
    BalanceRecorder recorder;
    PlayerDataManager::Instance->AddCoins(c.amount, true);
    EXPECT_EQ(Live().coins, c.expected) << c.balance << " + " << c.amount;
    EXPECT_EQ(recorder.balances, std::vector<int>{c.expected});
    // With true as the second argument, the new balance is already on disk when the call returns.
    EXPECT_EQ(StoredRecord().coins, c.expected);
  }
}

TEST_F(PlayerDataTest, ACoinPickupIsAnnouncedButReachesTheDiskWithTheGameOverSave) {
  LaunchWithExample();
  BalanceRecorder recorder;
  Zolta::Pickup::OnPickupItem.Raise(Zolta::PickupType::Coin, {0, 0, 5});
  Zolta::Pickup::OnPickupItem.Raise(Zolta::PickupType::Health, {0, 0, 6});
  // One entry for two pickups: the coin takes 57 to 58, and the health item announces nothing.
  EXPECT_EQ(recorder.balances, std::vector<int>{58});
  // The store still holds 57 here; only the game over below writes the 58.
  EXPECT_EQ(StoredText(Key), Example);
  Zolta::GameManager::OnGameOver.Raise(Zolta::GameOverReason::TimeUp);
  PlayerData expected = ExampleRecord;
  expected.coins = 58;
  EXPECT_EQ(StoredText(Key), expected.ToString());
  EXPECT_TRUE(log.Contains("Save player data: " + expected.ToString()));
}

TEST_F(PlayerDataTest, APurchaseSavesThreeTimesAndEndsWithTheVehicleBoughtPaidForAndSelected) {
  LaunchWithExample();
  // What the garage does: append, save, then announce the price and the selection.
  Live().unlockedVehicles.push_back(Vehicle::TukTuk);
  PlayerDataManager::Instance->SavePlayerData();
  Zolta::ButtonGarageCar::OnBuyCar.Raise(30);
  Zolta::ButtonGarageCar::OnSelectCar.Raise(Vehicle::TukTuk);
  // One save is the direct call above; the other two come with the price and the selection. The
  // coins end at 57 - 30 = 27.
  EXPECT_EQ(Saves(), 3u);
  EXPECT_EQ(StoredText(Key),
            R"({"hasSeenIntro":true,"vehicle":4,"unlockedVehicles":[1,2,4],"coins":27,"lastCompletedLevel":0,"controlType":1})");
}

TEST_F(PlayerDataTest, APurchaseDearerThanTheBalanceLeavesNoCoins) {
  LaunchWithExample();
  Live().coins = 25;
  // The price is taken without a check that the balance covers it: 25 - 30 is held at 0, and the
  // purchase is not refused.
  Zolta::ButtonGarageCar::OnBuyCar.Raise(30);
  EXPECT_EQ(Live().coins, 0);
}

TEST_F(PlayerDataTest, FinishingTheIntroConversationIsSaved) {
  // The example record would prove nothing here, as its hasSeenIntro is already true.
  StoreEarlier(Key, DefaultRecord().ToString());
  Launch();
  Zolta::ConversationRunner::OnFinishConversation.Raise();
  EXPECT_TRUE(StoredRecord().hasSeenIntro);
}

TEST_F(PlayerDataTest, IncrementingTheLastCompletedLevelWaitsForTheNextSave) {
  LaunchWithExample();
  PlayerDataManager::Instance->GetPlayerData()->IncrementLastCompletedLevel();
  EXPECT_TRUE(log.Contains("Increment last completed level: 1"));
  // The increment changes only the record in memory; a process that ended here would lose it.
  EXPECT_EQ(StoredText(Key), Example);
  PlayerDataManager::Instance->SavePlayerData();
  EXPECT_EQ(StoredRecord().lastCompletedLevel, 1);
}

TEST_F(PlayerDataTest, ClearPlayerDataStartsAsOnAFirstLaunch) {
  StoreEarlier(Key, Example);
  // The flag wins over a stored record that is perfectly readable, and the default replaces it on
  // disk.
  Launch(R"("clearPlayerData": true)");
  EXPECT_TRUE(log.Contains("Set default player data"));
  EXPECT_EQ(StoredText(Key), DefaultRecord().ToString());
}

TEST_F(PlayerDataTest, AnUnreadableRecordIsKeptAsideAndTheGameStartsAsOnAFirstLaunch) {
  // The first is cut off and ends in a byte that is not valid UTF-8. The second is valid JSON, but
  // an array where an object is needed.
  const std::string damaged[] = {"{\"coins\":57,\"vehi\xff", "[\"not a record\"]"};
  StoreEarlier(Key, damaged[0]);
  Launch();
  EXPECT_TRUE(log.Contains(LogLevel::Error, R"(Stored "playerdata" cannot be read (not JSON); kept its text as "playerdata.unreadable")"));
  EXPECT_TRUE(log.Contains("Set default player data"));
  EXPECT_EQ(StoredText(Key), DefaultRecord().ToString());
  EXPECT_EQ(StoredText("playerdata.unreadable"), damaged[0]);

  // Damaged once more: the first damaged text stays where it was.
  EndProcess();
  StoreEarlier(Key, damaged[1]);
  Launch();
  EXPECT_EQ(StoredText("playerdata.unreadable"), damaged[0]);
  // A name already taken is passed over for a numbered one, so each damaged text keeps its own
  // copy.
  EXPECT_EQ(StoredText("playerdata.unreadable-2"), damaged[1]);
  EXPECT_EQ(Live(), DefaultRecord());
}

TEST_F(PlayerDataTest, ASecondManagerRemovesItselfAndTheRecordIsLoadedOnce) {
  LaunchWithExample();
  PlayerDataManager* first = PlayerDataManager::Instance.Get();
  // Without an EndProcess in between, the first manager is still alive when the second one starts.
  Launch();
  Step();
  EXPECT_EQ(PlayerDataManager::Instance.Get(), first);
  EXPECT_TRUE(log.Contains("More than on Zolta.PlayerDataManager fiund in scene.Destroying slef..."));
  // The second manager must step back before it loads; otherwise it would replace the live record
  // and any unsaved progress in it.
  EXPECT_EQ(log.Count("Load player data: "), 1u);
}

TEST_F(PlayerDataTest, TheManagerSurvivesASceneLoad) {
  // The next scene has no objects, so a manager found after the load can only be the one from
  // before.
  WriteContent("scenes/next.json", R"({"scene": "Next", "objects": []})");
  UseBuildList(R"({"scenes": ["scenes/next.json"]})");
  LaunchWithExample();
  Engine::SceneManager::LoadScene("Next");
  Step();
  ASSERT_TRUE(PlayerDataManager::Instance);
  EXPECT_EQ(Live(), ExampleRecord);
}

// The first finish of a level raises lastCompletedLevel to the level's index and saves.
TEST_F(PlayerDataTest, CrossingAFinishLineRecordsALevelNotCompletedBefore) {
  struct Case {
    const char* scene;
    int stored;
    int expected;
    size_t saves;
  };
  // Level2 has index 1 and Level1 index 0. A stored 0 is raised by Level2 but not by Level1, while
  // -1, no level completed yet, is raised to 0 by Level1. Elsewhere is not a level, so it changes
  // nothing and saves nothing.
  const Case cases[] = {{"Level2", 0, 1, 1}, {"Level1", 0, 0, 0}, {"Level1", -1, 0, 1}, {"Elsewhere", -1, -1, 0}};
  for (const Case& c : cases) {
    PlayerData stored = ExampleRecord;
    stored.lastCompletedLevel = c.stored;
    StoreEarlier(Key, stored.ToString());
    Launch("", R"({"name": "Manager", "components": [{"type": "Zolta.GameManager", "activeGameState": "StateLess",
                                                     "registry": "assets/registry.json"}]})",
           c.scene);
    // After the launch and before the event, so that only saves caused by crossing the line are
    // counted.
    log.Clear();
    Zolta::GameManager::OnCrossFinishLine.Raise();
    EXPECT_EQ(Live().lastCompletedLevel, c.expected) << c.scene << " " << c.stored;
    EXPECT_EQ(StoredRecord().lastCompletedLevel, c.expected);
    EXPECT_EQ(Saves(), c.saves);
    EndProcess();
  }
}

}  // namespace
