/*
 * Drives a player through delivery spots, exit areas and finish lines in a built world and counts
 * the events they raise. SetUp subscribes counters to the events and fills the pools from which
 * markers and spots are taken. Tests then place an object, move the player onto it for a few
 * frames and compare the counts. The spacing of spots is tested through DeliveryMarkers, which
 * remembers where the last one was placed.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "flow/GameManager.h"
#include "vehicles/Player.h"
#include "world/DeliveryMarker.h"
#include "world/DeliveryMarkers.h"
#include "world/DeliverySpot.h"
#include "world/ExitDeliveryArea.h"
#include "world/FinishLine.h"
#include "world/ObjectPool.h"
#include "world/WorldFixture.h"

namespace {

using Zolta::DeliveryMarkers;
using Zolta::GameManager;

// Counts the raises of an event with an int argument and keeps the last argument.
struct Raises {
  int count = 0;
  // Starts at -1 because 0 is a real argument: a last value of 0 proves that the event was raised.
  int last = -1;
  static void Record(void* self, int value) {
    auto* raises = static_cast<Raises*>(self);
    ++raises->count;
    raises->last = value;
  }
  // For events without an argument; last stays untouched.
  static void RecordPlain(void* self) { ++static_cast<Raises*>(self)->count; }
};

class DeliveryTest : public Test::WorldFixture {
 protected:
  void SetUp() override {
    Zolta::DeliverySpot::OnMakeDelivery.Subscribe(Engine::Delegate<int>::Bound(&deliveries, &Raises::Record));
    Zolta::ExitDeliveryArea::OnExitDeliveryArea.Subscribe(Engine::Delegate<int>::Bound(&exits, &Raises::Record));
    GameManager::OnCrossFinishLine.Subscribe(Engine::Delegate<>::Bound(&crossings, &Raises::RecordPlain));
    BuildWorld(R"({"name": "Markers", "components": [{"type": "Zolta.DeliveryMarkers", "deliveryDistance": 100}]})");
    // No block spawner sizes the pools in this world, so they are filled by hand. Three of each
    // kind is enough only because the tests give objects back.
    Pool().AddPool(Kind("marker"), 3);
    Pool().AddPool(Kind("spot"), 3);
    Pool().AddPool(Kind("spot_wide"), 3);
  }
  // The events are static and outlive the fixture, while the counters are its members. Each
  // delegate must be built from the same object and function as in SetUp to match the
  // subscription.
  void TearDown() override {
    Zolta::DeliverySpot::OnMakeDelivery.Unsubscribe(Engine::Delegate<int>::Bound(&deliveries, &Raises::Record));
    Zolta::ExitDeliveryArea::OnExitDeliveryArea.Unsubscribe(Engine::Delegate<int>::Bound(&exits, &Raises::Record));
    GameManager::OnCrossFinishLine.Unsubscribe(Engine::Delegate<>::Bound(&crossings, &Raises::RecordPlain));
  }
  Zolta::ObjectPool& Pool() { return *Zolta::ObjectPool::Instance; }
  Zolta::PooledObjectVariable* Kind(const char* name) {
    return assets->Assets().Load<Zolta::PooledObjectVariable>(std::string("assets/world/pool/delivery_") + name + ".json");
  }
  // A marker laid at z, as a block lays it; answers whether it placed a spot.
  bool LayMarker(float z) {
    // StackSize counts the objects waiting in the pool, so a drop after the marker is enabled
    // means that a spot was taken out.
    size_t spotsBefore = Pool().StackSize(Kind("spot"));
    Zolta::PooledObject* marker = Pool().GetPooledObject(Kind("marker"));
    // The position comes before EnableMe, because enabling is the moment at which the marker's z
    // decides whether a spot is placed.
    marker->transform().SetPosition({0, 0, z});
    marker->EnableMe();
    marker->Release();
    return Pool().StackSize(Kind("spot")) < spotsBefore;
  }
  // The player's vehicle drives into whatever stands at z.
  void DriveTo(float z) {
    MovePlayerTo(z);
    // A few frames pass so that the contact has been handled before the caller reads the counters.
    Step(3);
  }
  // The player's vehicle, held on the centre of lane.
  void PutPlayerOnLane(Zolta::Lane lane, float z) {
    // The lane is set before the position; otherwise the mover would glide the car back towards
    // its former lane during the frames below.
    Zolta::Player::Instance->GetVehicleMover()->SetLane(lane);
    float width = GameManager::Instance->GetRegistry()->LaneWidth();
    Zolta::Player::Instance->MyTransform().SetPosition({Zolta::LaneOffset(lane, width), 0, z});
    Step(3);
  }

  Raises deliveries, exits, crossings;
};

TEST_F(DeliveryTest, TheGapBetweenSpotsGrowsWithTheLevelSpeedMultiplier) {
  struct Case {
    float multiplier;
    float z;
    bool canDeliver;
  };
  // No spot has been placed yet, so distances count from 0. The gap is 100 x 1.5 = 150 at the
  // higher speed, and it must be exceeded: exactly 150 is refused.
  for (Case c : {Case{1, 100, false}, Case{1, 100.5f, true}, Case{1.5f, 150, false}, Case{1.5f, 150.5f, true}}) {
    Zolta::Player::Instance->SetLevelSpeedMultiplier(c.multiplier);
    EXPECT_EQ(DeliveryMarkers::Instance->CanDeliver(c.z), c.canDeliver) << c.multiplier << " at " << c.z;
  }
}

TEST_F(DeliveryTest, MarkersBecomeSpotsOnlyDuringPlayAndFarEnoughFromTheLastSpot) {
  EXPECT_FALSE(LayMarker(150)) << "laid before Gameplay";
  Play();
  struct Case {
    float z;
    bool placed;
    float lastPoint;
  };
  // After the spot at 150, z 200 is only 50 further and is refused, which leaves the last point
  // alone. From there 250.5 is 100.5 away and is accepted.
  for (Case c : {Case{150, true, 150}, Case{200, false, 150}, Case{250.5f, true, 250.5f}}) {
    EXPECT_EQ(LayMarker(c.z), c.placed) << c.z;
    EXPECT_FLOAT_EQ(DeliveryMarkers::Instance->LastDeliveryPoint(), c.lastPoint) << c.z;
  }
  Engine::GameObject* spot = Find("/DeliverySpot 1");
  ASSERT_NE(spot, nullptr);
  EXPECT_TRUE(spot->ActiveSelf());
  EXPECT_FLOAT_EQ(spot->transform().Position().z, 250.5f);
}

TEST_F(DeliveryTest, EveryEntryOfThePlayerAddsTimeAndCountsOtherVehiclesDoNothing) {
  Zolta::PooledObject* spot = Pool().GetPooledObject(Kind("spot"));
  spot->transform().SetPosition({0, 0, 30});
  LoadScene(R"({"scene": "World", "objects": [)" + Place("traffic_car", "Car", "[0.75, 0, 30]") + "]}");
  Step(3);
  // The traffic car stands right on the spot, so it is the kind of vehicle that decides, not the
  // contact.
  EXPECT_EQ(deliveries.count, 0);
  float additional = GameManager::Instance->GetRegistry()->AdditionalDeliveryTime();
  for (int entry = 1; entry <= 2; ++entry) {
    DriveTo(30);
    EXPECT_EQ(deliveries.count, entry);
    EXPECT_FLOAT_EQ(GameManager::Instance->DeliveryTime(), additional * entry) << "added to a timer standing at 0";
    // Leaving the spot is what makes the next arrival a new entry. The jump to 60 also passes over
    // the exit area, which is why exits is still 0 after the loop.
    DriveTo(60);
  }
  EXPECT_EQ(deliveries.last, 0);
  EXPECT_EQ(exits.count, 0);
  DriveTo(36);
  EXPECT_EQ(exits.count, 1);
}

TEST_F(DeliveryTest, ASpotDeliversOnlyForAVanInTheLanesItCovers) {
  using Zolta::Lane;
  struct Case {
    const char* kind;
    float x;
    Lane lane;
    bool delivers;
  };
  // Lane centres lie at 0.75 and 2.25 on either side. A wide spot at 0 covers the two inner lanes,
  // and at 1.5 it covers Right and FarRight; the narrow one covers just the lane it stands in.
  const Case cases[] = {
      {"spot_wide", 0, Lane::FarLeft, false}, {"spot_wide", 0, Lane::Left, true},
      {"spot_wide", 0, Lane::Right, true},    {"spot_wide", 0, Lane::FarRight, false},
      {"spot_wide", 1.5f, Lane::Left, false}, {"spot_wide", 1.5f, Lane::FarRight, true},
      {"spot", -2.25f, Lane::FarLeft, true},  {"spot", -2.25f, Lane::Left, false},
      {"spot", 0.75f, Lane::Right, true},     {"spot", 0.75f, Lane::FarRight, false},
  };
  const float width = GameManager::Instance->GetRegistry()->LaneWidth();
  for (const Case& c : cases) {
    Zolta::PooledObject* pooled = Pool().GetPooledObject(Kind(c.kind));
    pooled->transform().SetPosition({c.x, 0, 30});
    auto* spot = pooled->GetComponent<Zolta::DeliverySpot>();
    // The van is lined up in its lane short of the spot, so that it enters from the lane under
    // test, and the count is read only after that.
    PutPlayerOnLane(c.lane, 20);
    int before = deliveries.count;
    DriveTo(30);
    EXPECT_EQ(deliveries.count - before, c.delivers ? 1 : 0) << c.kind << " at " << c.x << ", lane " << int(c.lane);
    // The rule is also asked directly, so a mismatch between it and the event shows which of the
    // two is wrong.
    EXPECT_EQ(spot->CoversLane(c.lane, width), c.delivers) << c.kind << " at " << c.x << ", lane " << int(c.lane);
    // Given back before the next case: there are more cases than pooled spots, and a spot left at
    // z 30 would also deliver.
    pooled->Release();
  }
}

TEST_F(DeliveryTest, TheFirstCrossingOfTheFinishLineIsAnnouncedEveryCrossingLogged) {
  LoadScene(R"({"scene": "World", "objects": [{"prefab": "prefabs/world/finish_line.json", "position": [0, 0, 50]},
    {"prefab": "prefabs/world/finish_line.json", "name": "Second Line", "position": [0, 0, 80]}]})");
  EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "Finish line already exists! Destroying self"));
  for (int crossing = 1; crossing <= 2; ++crossing) {
    DriveTo(50);
    // Driving back off the line makes the next drive to 50 a crossing of its own.
    DriveTo(0);
    EXPECT_EQ(log.Count("Crossed finish line!"), static_cast<size_t>(crossing));
  }
  // Two crossings were logged, but the event was raised for the first alone, so whatever listens
  // to it runs once.
  EXPECT_EQ(crossings.count, 1);
  // The duplicate has removed itself, and Instance must still refer to a line after that.
  ASSERT_NE(Zolta::FinishLine::Instance.Get(), nullptr);
  EXPECT_NE(Zolta::FinishLine::Instance->GetSectionObject(), nullptr);
}

}  // namespace
