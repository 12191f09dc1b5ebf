/*
 * Checks the run's statistics at two levels: the table and the manager that announces changes to
 * it, and the updater that turns pickups, deliveries and the carrier's position into counters. The
 * tests raise the game's static events directly and move the carrier by hand, then step frames.
 * Coins and deliveries count at once, whereas distance waits for a frame whose number is a
 * multiple of five, so most tests step five frames to be sure of passing one.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "flow/GameStateMachine.h"
#include "pickups/Pickup.h"
#include "progress/PlayerStats.h"
#include "progress/PlayerStatsUpdater.h"
#include "progress/ProgressFixture.h"
#include "progress/StatManager.h"
#include "world/DeliverySpot.h"

namespace {

using Zolta::PickupType;
using Zolta::StatManager;
using Zolta::StatType;
using Announcements = std::vector<std::pair<StatType, float>>;

// Records OnUpdateStats while it lives.
class StatRecorder {
 public:
  // Handler() builds a new delegate on each call, but with the same object and function, so the
  // one passed on destruction matches the one subscribed here. The binding holds this recorder's
  // address, so it must stay in place while subscribed.
  StatRecorder() { StatManager::OnUpdateStats.Subscribe(Handler()); }
  ~StatRecorder() { StatManager::OnUpdateStats.Unsubscribe(Handler()); }
  Announcements seen;

 private:
  Engine::Delegate<StatType, float> Handler() {
    return Engine::Delegate<StatType, float>::Bound(this, [](void* self, StatType type, float value) {
      static_cast<StatRecorder*>(self)->seen.emplace_back(type, value);
    });
  }
};

// A run in Gameplay with the statistics on a carrier under the run's subscriber.
class StatsTest : public Test::ProgressFixture {
 protected:
  void SetUp() override {
    // The carrier sits under an object whose active state is Gameplay, which is what lets a state
    // change switch the updater off and on.
    StartRun(R"({"name": "Stat Manager", "components": [{"type": "Zolta.StatManager"}]},
      {"name": "Run", "components": [{"type": "Zolta.ObjectSpawner", "activeGameState": "Gameplay"}], "children": [
        {"name": "Carrier", "components": [{"type": "Zolta.PlayerStatsUpdater",
          "coinsCollected": "assets/progress/coins_collected.json", "deliveriesMade": "assets/progress/deliveries_made.json",
          "distanceTravelled": "assets/progress/distance_travelled.json", "score": "assets/progress/score.json"}]}]})");
    updater = FindComponent<Zolta::PlayerStatsUpdater>("/Run/Carrier");
    ASSERT_TRUE(updater);
  }
  void MoveTo(float z) { Find("/Run/Carrier")->transform().SetPosition({0, 0, z}); }
  // Steps to just before the next frame whose number is a multiple of five.
  void StepToBeforeRefresh() {
    while ((runtime->Clock().frameCount + 1) % 5 != 0) Step();
  }
  // The event is raised without a pickup in the scene; its second argument is left empty.
  void Coin() { Zolta::Pickup::OnPickupItem.Raise(PickupType::Coin, {}); }
  void Heart() { Zolta::Pickup::OnPickupItem.Raise(PickupType::Health, {}); }
  int Distance() const { return updater->DistanceTravelled()->Value(); }
  int Score() const { return updater->Score()->Value(); }
  int Coins() const { return updater->CoinsCollected()->Value(); }

  Zolta::PlayerStatsUpdater* updater = nullptr;
};

TEST(PlayerStatsTest, TheTableHasOneEntryPerTypeInOrderAndAnswersMinusOneForOthers) {
  Zolta::PlayerStats stats;
  ASSERT_EQ(stats.Stats().size(), 3u);
  EXPECT_EQ(stats.Stats()[0].Type, StatType::None);
  EXPECT_EQ(stats.Stats()[1].Type, StatType::Score);
  EXPECT_EQ(stats.Stats()[2].Type, StatType::Delivery);
  // Two additions of 2.5 must give 5; rounding each to a whole number first would give 4 or 6.
  stats.AddToStat(StatType::Score, 2.5f);
  stats.AddToStat(StatType::Score, 2.5f);
  stats.SetStat(StatType::Delivery, 3);
  // Type 7 has no entry, so this write must leave the table alone, and reading it below gives -1
  // instead of 4.
  stats.SetStat(static_cast<StatType>(7), 4);
  EXPECT_EQ(stats.GetStat(StatType::Score), 5);
  EXPECT_EQ(stats.GetStat(StatType::Delivery), 3);
  EXPECT_EQ(stats.GetStat(StatType::None), 0);
  EXPECT_EQ(stats.GetStat(static_cast<StatType>(7)), -1);
}

TEST_F(StatsTest, TheManagerAnnouncesTheValueAfterEveryChange) {
  StatRecorder recorder;
  StatManager::Instance->AddToStat(StatType::Score, 5);
  StatManager::Instance->AddToStat(StatType::Score, 5);
  StatManager::Instance->UpdateStat(StatType::Score, 3);
  // Each announcement carries the new value, not the amount added: 5, then 10, then 3 once the
  // value is overwritten.
  EXPECT_EQ(recorder.seen, (Announcements{{StatType::Score, 5}, {StatType::Score, 10}, {StatType::Score, 3}}));
  EXPECT_EQ(StatManager::Instance->GetStat(StatType::Score), 3);
}

TEST_F(StatsTest, ASecondStatManagerRemovesItself) {
  StatManager* first = StatManager::Instance.Get();
  LoadScene(R"({"scene": "Run", "objects": [{"name": "Another", "components": [{"type": "Zolta.StatManager"}]}]})");
  Step();
  EXPECT_EQ(StatManager::Instance.Get(), first);
  EXPECT_FALSE(Find("/Another"));
  // The message is matched letter for letter, so its wording must change here and in the manager
  // together.
  EXPECT_TRUE(log.Contains("More than on Zolta.StatManager fiund in scene.Destroying slef..."));
}

TEST_F(StatsTest, DistanceAndScoreRefreshOnEveryFifthFrameOnly) {
  Coin();
  Coin();
  MoveTo(37.9f);
  // With frame 8 done this steps once: after frame 9 the next is 10, and the refresh is still to
  // come.
  StepToBeforeRefresh();
  EXPECT_EQ(Coins(), 2);
  EXPECT_EQ(Distance(), 0);
  EXPECT_EQ(Score(), 0);
  Step();
  EXPECT_EQ(Distance(), 37);
  // Distance is 37.9 rounded down, and the two coins add one point each: 37 + 2 = 39.
  EXPECT_EQ(Score(), 39);
  MoveTo(80);
  // Four frames after a refresh none is due; the fifth step reaches the next one, where the score
  // becomes 80 + 2 = 82.
  Step(4);
  EXPECT_EQ(Distance(), 37);
  Step();
  EXPECT_EQ(Distance(), 80);
  EXPECT_EQ(StatManager::Instance->GetStat(StatType::Score), 82);
}

TEST_F(StatsTest, DistanceIsTheFloorOfZ) {
  // Negative values tell floor from truncation, as -0.5 must give -1 and not 0. The last value is
  // beyond the range of int and must stop at its maximum.
  const std::pair<float, int> cases[] = {{-0.5f, -1}, {-3, -3}, {0, 0}, {0.99f, 0}, {1e12f, 2147483647}};
  for (auto [z, expected] : cases) {
    MoveTo(z);
    Step(5);
    EXPECT_EQ(Distance(), expected) << z;
  }
}

TEST_F(StatsTest, EveryHeartAddsTenPointsThatStayThroughLaterRefreshes) {
  MoveTo(20.2f);
  Step(5);
  Coin();
  Heart();
  // No frame has passed since the coin, so the heart itself brings the score up to date, coin
  // included.
  EXPECT_EQ(Score(), 1 + 20 + 10);
  Heart();
  Step(5);
  // A refresh works the score out again from coins and distance, so the hearts' points must be
  // kept apart to survive it.
  EXPECT_EQ(Score(), 1 + 20 + 20);
  EXPECT_EQ(StatManager::Instance->GetStat(StatType::Score), 41);
}

TEST_F(StatsTest, EveryDeliveryCountsOnceWhateverItsIndexAndFeedsTheStatistic) {
  StatRecorder recorder;
  // The event's number says which spot was served, not how many deliveries were made; 7 and -2
  // each add one.
  Zolta::DeliverySpot::OnMakeDelivery.Raise(7);
  Zolta::DeliverySpot::OnMakeDelivery.Raise(-2);
  EXPECT_EQ(updater->DeliveriesMade()->Value(), 2);
  EXPECT_EQ(recorder.seen, (Announcements{{StatType::Delivery, 1}, {StatType::Delivery, 2}}));
}

TEST_F(StatsTest, ResetZeroesTheCountersWithoutTellingTheirWatchers) {
  Coin();
  Heart();
  int told = 0;
  // The delegate counts calls through the address of a local variable, so it has to be
  // unsubscribed before the test ends.
  auto handler = Engine::Delegate<int>::Bound(&told, [](void* count, int) { ++*static_cast<int*>(count); });
  updater->CoinsCollected()->OnUpdateValue.Subscribe(handler);
  updater->ResetMe();
  EXPECT_EQ(Coins(), 0);
  EXPECT_EQ(Score(), 0);
  EXPECT_EQ(told, 0);
  // The carrier has not moved and the coins are zero, so any points after this refresh could only
  // be the old heart bonus.
  Step(5);
  EXPECT_EQ(Score(), 0);  // no heart bonus left over
  updater->CoinsCollected()->OnUpdateValue.Unsubscribe(handler);
}

TEST_F(StatsTest, CountingStopsOutsideTheActiveStateAndTheCountersKeepTheirValues) {
  MoveTo(10);
  Step(5);
  ChangeState("PreGame");
  MoveTo(50);
  // Ten frames include two refresh frames, so a distance still at 10 shows that the updater has
  // really stopped.
  Step(10);
  EXPECT_FALSE(updater->Enabled());
  EXPECT_EQ(Distance(), 10);
  ChangeState("Gameplay");
  Step(5);
  // Distance is read from the position, not added up, so the move made while counting was off
  // shows in full.
  EXPECT_EQ(Distance(), 50);
}

}  // namespace
