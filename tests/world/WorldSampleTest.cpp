/*
 * Plays the shipped sample scene for a while as an end-to-end check of the road, the pools, the
 * levels and the deliveries. The scene comes from the source content folder, and its first frame
 * builds the world while the base fixture records the sections.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "flow/GameManager.h"
#include "vehicles/Player.h"
#include "world/DeliverySpot.h"
#include "world/SectionSpawner.h"
#include "world/WorldFixture.h"

namespace {

class WorldSampleTest : public Test::WorldFixture {
 protected:
  void SetUp() override {
    // Subscribed before the scene loads, so no delivery can be missed.
    Zolta::DeliverySpot::OnMakeDelivery.Subscribe(Engine::Delegate<int>::Bound(&deliveries, &Count));
    std::ifstream file(std::string(ZOLTA_SOURCE_CONTENT_DIR) + "/scenes/world_sample.json");
    std::stringstream text;
    text << file.rdbuf();
    LoadScene(text.str());
    Step();
  }
  void TearDown() override { Zolta::DeliverySpot::OnMakeDelivery.Unsubscribe(Engine::Delegate<int>::Bound(&deliveries, &Count)); }
  // Counts events through the pointer to deliveries; the event's own value is ignored.
  static void Count(void* self, int) { ++*static_cast<int*>(self); }

  int deliveries = 0;
};

TEST_F(WorldSampleTest, TheSampleRoadStreamsFromItsPoolsWithoutGrowingThem) {
  std::vector<std::string> intro;
  // The size check lets a short road fail in the comparison below instead of reading past the
  // list.
  for (size_t i = 0; i < sections.size() && i < 4; ++i) intro.push_back(sections[i]->GetBlockVariable()->Name());
  EXPECT_EQ(intro, (std::vector<std::string>{"intro_empty", "intro_coins", "intro_obstacle", "intro_slow_car"}));
  // A player who cannot lose, driving on its own in free play.
  Zolta::Player::Instance->GetHealth()->SetInvincible(true);
  Zolta::GameManager::Instance->GetRegistry()->SetFreePlay(true);
  ChangeState("Gameplay");
  Advance(45);
  EXPECT_GT(Zolta::Player::Instance->MyTransform().Position().z, 500);
  EXPECT_GT(Zolta::SectionSpawner::Instance->SpawnCounter(), 18u);
  EXPECT_GE(deliveries, 1);
  EXPECT_TRUE(log.Contains("<color=cyan>Level 1 - Start: 500"));
  // This warning marks a pool that ran empty and had to create an object.
  EXPECT_FALSE(log.Contains(Engine::LogLevel::Warning, "Instantiate new"));
  for (const Engine::LogEntry& entry : log.Entries()) EXPECT_NE(entry.level, Engine::LogLevel::Error) << entry.text;
}

}  // namespace
