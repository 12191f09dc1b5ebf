/*
 * Drives the player or a traffic car through pickups from the object pool and checks what is
 * announced, what the health becomes and whether the pickup returns. The fixture subscribes to the
 * static pickup event and collects announcements in a list. StartRun has to come before Lay,
 * because Lay needs the running ObjectPool instance.
 */
#include <gtest/gtest.h>

#include <vector>

#include "pickups/Pickup.h"
#include "vehicles/Damager.h"
#include "vehicles/Player.h"
#include "vehicles/VehicleFixture.h"
#include "vehicles/VehicleMover.h"
#include "world/ObjectPool.h"

namespace {

using Zolta::PickupType;

struct Announcement {
  PickupType type;
  Engine::Vector3 position;
};

// The player prefab drives down lane Right (12 m/s) through pickups taken from the pool.
class PickupTest : public Test::VehicleFixture {
 protected:
  void SetUp() override {
    Zolta::Pickup::OnPickupItem.Subscribe(Engine::Delegate<PickupType, Engine::Vector3>::Bound(&heard, &Record));
  }
  void TearDown() override {
    // The event is static and outlives the fixture, so a subscription left here would write into a
    // list that no longer exists. An equal delegate, built from the same list and function, is
    // enough to remove it.
    Zolta::Pickup::OnPickupItem.Unsubscribe(Engine::Delegate<PickupType, Engine::Vector3>::Bound(&heard, &Record));
  }
  static void Record(void* list, PickupType type, Engine::Vector3 position) {
    static_cast<std::vector<Announcement>*>(list)->push_back({type, position});
  }
  // A pickup of the game's pool kind, placed on lane Right at z.
  Zolta::PooledObject& Lay(const std::string& kind, float z) {
    auto* variable = assets->Assets().Load<Zolta::PooledObjectVariable>("assets/pool/" + kind + ".json");
    // The pool must know the variable before an object can be taken from it.
    Zolta::ObjectPool::Instance->AddPool(variable, 2);
    Zolta::PooledObject& pickup = *Zolta::ObjectPool::Instance->GetPooledObject(variable);
    // Placed before it is enabled, so that it does not become active somewhere else first.
    pickup.transform().SetPosition({0.75f, 0, z});
    pickup.EnableMe();
    return pickup;
  }

  std::vector<Announcement> heard;
};

TEST_F(PickupTest, ACoinAnnouncesItselfAtThePlayersPlaceAndGoesBackToItsPool) {
  StartRun(Place("player", "Player", "[0.75, 0, 0]"));
  Zolta::PooledObject& coin = Lay("coin", 6);
  // The coin lies at height 0, so an announced height above 0.3 shows that the position is the
  // player's.
  Zolta::Player::Instance->GetVehicleMover()->Launch(30, 1);  // airborne as it meets the coin
  while (heard.empty() && runtime->Clock().time < 2) Step();
  // The loop gives up after 2 seconds of run time, so a missed coin fails here instead of hanging
  // the test.
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0].type, PickupType::Coin);
  EXPECT_GT(heard[0].position.y, 0.3f);
  EXPECT_NEAR(heard[0].position.z, 6 - 0.95f - 0.4f, 0.3f);  // where the boxes first touched, not the coin's place
  EXPECT_FALSE(coin.gameObject().ActiveSelf());
}

struct HeartCase {
  const char* name;
  int hitsFirst;  // of one half heart each
  int expected;
};

class HeartTest : public PickupTest, public ::testing::WithParamInterface<HeartCase> {};

TEST_P(HeartTest, AHeartGivesAWholeHeartUnlessTheHealthIsFull) {
  const HeartCase& c = GetParam();
  StartRun(Place("player", "Player", "[0.75, 0, 0]") + ", " +
           R"({"name": "Nail", "components": [{"type": "Zolta.Damager", "damage": 1, "ignorePain": true}]})");
  Zolta::Health& health = *Zolta::Player::Instance->GetHealth();
  for (int i = 0; i < c.hitsFirst; ++i) health.TakeDamage(*FindComponent<Zolta::Damager>("/Nail"));
  Lay("heart", 6);
  Advance(1);
  // A heart is announced even when the health is full and nothing is gained.
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0].type, PickupType::Health);
  EXPECT_EQ(health.CurrentHealth(), c.expected);
}

// Full health is 6 halves and a heart adds 2. One hit leaves 5, which becomes 7, so the sum is not
// cut at 6; two hits leave 4, which becomes 6. At 6 nothing is added.
INSTANTIATE_TEST_SUITE_P(PickupHearts, HeartTest,
                         ::testing::Values(HeartCase{"Full", 0, 6}, HeartCase{"OneBelowFull", 1, 7},
                                           HeartCase{"OneHeartDown", 2, 6}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PickupTest, TrafficDrivesThroughCoinsAndLeavesThemInPlace) {
  // The player is a bare object without the prefab's other parts, which leaves the car as the one
  // to meet the coin.
  StartRun(R"({"name": "Player", "position": [0.75, 0, 0], "components": [{"type": "Zolta.Player"}]}, )" +
           Place("traffic_car", "Car", "[0.75, 0, 0]"));
  Zolta::PooledObject& coin = Lay("coin", 3);
  Advance(1.5);
  // Makes sure the car really passed the coin at 3 m; otherwise an untouched coin would prove
  // nothing.
  EXPECT_GT(Find("/Car")->transform().Position().z, 6);
  EXPECT_TRUE(coin.gameObject().ActiveSelf());
  EXPECT_TRUE(heard.empty());
}

TEST_F(PickupTest, APlainPickupGoesBackToItsPoolWithoutAnAnnouncement) {
  WriteContent("prefabs/plain.json", R"({"name": "Plain", "components": [
    {"type": "Engine.BoxCollider", "isTrigger": true, "center": [0, 0.5, 0]},
    {"type": "Zolta.PooledObject", "pooledObjectVariable": "assets/pool/plain.json"}, {"type": "Zolta.Pickup"}]})");
  // The prefab and the pool variable name each other by path, so both files are written before Lay
  // loads the variable.
  WriteContent("assets/pool/plain.json", R"({"type": "Zolta.PooledObjectVariable", "obj": "prefabs/plain.json"})");
  StartRun(Place("player", "Player", "[0.75, 0, 0]"));
  Zolta::PooledObject& plain = Lay("plain", 6);
  Advance(1);
  EXPECT_FALSE(plain.gameObject().ActiveSelf());
  EXPECT_TRUE(heard.empty());
}

}  // namespace
