/*
 * Drives the game's traffic prefabs in 0.02 s physics steps and checks when they halt, drive on or
 * stay asleep. StartWith builds a live run from a player, a car and optional obstacles, and the
 * helpers then read that car's mover, probes and position by its name. Control runs from the
 * probes to the throttle to the distance covered, so the path tests check those three in that
 * order. The wake tests vary the player's distance instead.
 */
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "engine/physics/Collider.h"
#include "vehicles/DummyVehicleInput.h"
#include "vehicles/VehicleFixture.h"
#include "vehicles/VehicleMover.h"
#include "vehicles/VehicleRaycaster.h"

namespace {

using Zolta::VehicleMover;

// A traffic vehicle (the game's prefab) on lane Right near a player that stands still.
class TrafficTest : public Test::VehicleFixture {
 protected:
  // The car entry must be named "Car", because the helpers below look up "/Car". The comma before
  // others is added only when there is something to append, which keeps the object list valid
  // JSON.
  void StartWith(const std::string& car, const std::string& others = "", const std::string& playerAt = "[0.75, 0, 0]") {
    StartRun(R"({"name": "Player", "position": )" + playerAt + R"(, "components": [{"type": "Zolta.Player"}]}, )" + car +
             (others.empty() ? "" : ", " + others));
  }
  void PhysicsSteps(int n) { runtime->StepFrames(n, 0.02f); }
  VehicleMover& Mover() { return *FindComponent<VehicleMover>("/Car"); }
  Zolta::VehicleRaycaster& Probes() { return *FindComponent<Zolta::VehicleRaycaster>("/Car"); }
  float CarZ() { return Find("/Car")->transform().Position().z; }
};

struct PathCase {
  const char* name;
  const char* prefab;
  float carZ;
  // The half widths of probe and barrier add up to 1 + 0.5 = 1.5 m, so an offset of 1.4 is still
  // hit and 1.6 is missed.
  float obstacleX;     // relative to the car
  float nearFace;      // distance of the obstacle's near face along the car's forward direction
  float depth;         // of the obstacle along the road
  bool halts;
  // Whether the side probe facing positive x is expected to report a collider.
  bool seenAside;
};

class TrafficPathTest : public TrafficTest, public ::testing::WithParamInterface<PathCase> {};

TEST_P(TrafficPathTest, HaltsForWhatIsInItsPathAheadOnly) {
  const PathCase& c = GetParam();
  float direction = std::string(c.prefab) == "traffic_oncoming" ? -1.0f : 1.0f;
  auto at = [](float x, float z) { return fmt::format("[{:f}, 0, {:f}]", x, z); };
  // A box is positioned by its centre, so half its depth is added to the near face. From z 10 with
  // a face at 14.9 and depth 0.3 the centre is at 25.05; the oncoming car at 40 mirrors this to
  // 24.95.
  float blockZ = c.carZ + direction * (c.nearFace + c.depth / 2);
  StartWith(Place(c.prefab, "Car", at(0.75f, c.carZ), R"("components": [{"type": "Zolta.DummyVehicleInput", "lane": "Right"}])"),
            Place("barrier", "Block", at(0.75f + c.obstacleX, blockZ),
                  R"("components": [{"type": "Engine.BoxCollider", "size": [1, 0.7, )" + std::to_string(c.depth) + "]}]"));
  // The first step moves the car 0.12 m (speed 6) before it probes.
  PhysicsSteps(1);
  Engine::Collider* ahead = Probes().ForwardCollider();
  EXPECT_EQ(ahead ? &ahead->gameObject() : nullptr, c.halts ? Find("/Block") : nullptr);
  Engine::Collider* aside = direction > 0 ? Probes().RightCollider() : Probes().LeftCollider();
  EXPECT_EQ(aside != nullptr, c.seenAside);
  EXPECT_EQ(Mover().Throttle(), c.halts ? 0.0f : 1.0f);
  // Measured after the first step, since even a halting car has moved by then. Two more steps at
  // speed 6 cover 2 x 0.02 x 6 = 0.24 m.
  float z = CarZ();
  PhysicsSteps(2);
  EXPECT_NEAR((CarZ() - z) * direction, c.halts ? 0.0f : 0.24f, 1e-4f);
}

// The probe box is 2 m wide, 1 m high and 1 m long, swept 15 m; the barrier is 1 m wide.
INSTANTIATE_TEST_SUITE_P(
    TrafficObstacles, TrafficPathTest,
    ::testing::Values(PathCase{"AheadWithinReach", "traffic_car", 10, 0, 14.9f, 0.3f, true, false},
                      PathCase{"AheadOutOfReach", "traffic_car", 10, 0, 15.8f, 0.3f, false, false},
                      PathCase{"AtTheEdgeOfThePath", "traffic_car", 10, 1.4f, 8, 0.3f, true, false},
                      PathCase{"BesideThePath", "traffic_car", 10, 1.6f, 8, 0.3f, false, false},
                      PathCase{"Beside", "traffic_car", 10, 3, -2, 4, false, true},
                      PathCase{"OncomingAhead", "traffic_oncoming", 40, 0, 14.9f, 0.3f, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TrafficTest, DrivesOnAsSoonAsThePathIsClear) {
  StartWith(Place("traffic_car", "Car", "[0.75, 0, 10]"), Place("barrier", "Block", "[0.75, 0, 20]"));
  PhysicsSteps(10);
  float z = CarZ();
  Find("/Block")->SetActive(false);
  PhysicsSteps(10);
  // Ten full steps would cover 1.2 m; the lower bound of 0.9 m leaves room for a step or two
  // before the car notices the cleared path.
  EXPECT_GT(CarZ(), z + 0.9f);
  EXPECT_EQ(Mover().Throttle(), 1.0f);
}

struct WakeCase {
  const char* name;
  // The player's z relative to the car, which stands at 0. Negative puts the player behind the
  // car, which wakes it just the same.
  float distance;
  bool awake;
};

class TrafficWakeTest : public TrafficTest, public ::testing::WithParamInterface<WakeCase> {};

TEST_P(TrafficWakeTest, WakesOnlyStrictlyWithinItsDistanceOfThePlayer) {
  const WakeCase& c = GetParam();
  StartWith(Place("traffic_car", "Car", "[0.75, 0, 0]"), "", "[0.75, 0, " + std::to_string(c.distance) + "]");
  // StartRun has already run one frame, so the decision to wake is made before any physics step
  // here.
  EXPECT_EQ(Mover().Enabled(), c.awake);
  float z = CarZ();
  PhysicsSteps(5);
  EXPECT_EQ(CarZ() > z, c.awake);
}

INSTANTIATE_TEST_SUITE_P(TrafficDistances, TrafficWakeTest,
                         ::testing::Values(WakeCase{"Within", 74.9f, true}, WakeCase{"Exactly", 75, false},
                                           WakeCase{"Beyond", 75.1f, false}, WakeCase{"Behind", -74.9f, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
