// Casts over a stretch of boxes answer what a scan of every box answers: boxes on the edges of
// the buckets along z, long ones spanning many, and boxes moved since the last step into
// other buckets, whether static or on a body.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PhysicsTestScene.h"
#include "engine/physics/OrientedBox.h"
#include "engine/physics/Physics.h"

namespace {

using namespace PhysicsTest;
using Engine::Physics;
using Engine::RaycastHit;
using Engine::Vector3;

struct Block {
  std::string name;
  Vector3 position;
  Vector3 size;
  bool kinematic = false;
};

// Buckets are 4 m long: faces on z = 4k, boxes straddling edges, a road-long box.
const std::vector<Block> Road = {
    {"Edge", {0, 0, 4}, {2, 2, 0.5f}},          {"Straddle", {1, 0, 8}, {2, 2, 1}},
    {"Long", {-3, 0, 30}, {1, 1, 60}},          {"Ground", {0, -2, 100}, {10, 1, 400}},
    {"Car", {0, 0, 20}, {1.8f, 1, 4}, true},    {"Far", {0, 0, 60}, {2, 2, 2}},
    {"Behind", {0, 0, -12}, {2, 2, 2}},         {"Side", {3, 0, 16}, {1, 2, 7.99f}},
    {"Van", {3, 0, -4}, {1.8f, 2, 5}, true},    {"Sliver", {0, 1, 44}, {4, 0.1f, 0.01f}}};

struct Cast {
  Vector3 origin;
  Vector3 direction;
  Vector3 halfExtents;  // zero for a ray
  float length;
};

const std::vector<Cast> Casts = {
    {{0, 0, 0}, {0, 0, 1}, {}, 100},          {{0, 0, 0}, {0, 0, -1}, {}, 100},
    {{1, 0, 5}, {0, 0, 1}, {}, 10},           {{-3, 0, -20}, {0, 0, 1}, {}, 200},
    {{0, 5, 44}, {0, -1, 0}, {}, 20},         {{5, 0, 16}, {-1, 0, 0}, {}, 15},
    {{0, 0, 10}, {0, 0, 1}, {0.5f, 0.5f, 0.5f}, 15}, {{3, 0, 0}, {0, 0, -1}, {0.9f, 0.5f, 2}, 15},
    {{2, 0, 12}, {0, 0, 1}, {0.9f, 0.5f, 2}, 15},    {{0, 3, 8}, {0, -1, 0}, {1, 0.1f, 1}, 10},
    {{-3, 0, 70}, {0, 0, -1}, {0.2f, 0.2f, 0.2f}, 100},
    // From inside boxes: a car's own probe, and one reaching just out of a box's face.
    {{0, 0, 20}, {0, 0, 1}, {0.9f, 0.5f, 2}, 15},    {{0, 0, 20}, {0, 0, -1}, {0.1f, 0.1f, 0.1f}, 30},
    {{0, 0, 21.95f}, {0, 0, 1}, {0.9f, 0.5f, 0.1f}, 50}};

class CastAlongRoadTest : public Test::EngineFixture {
 protected:
  void Build() {
    std::vector<std::string> objects;
    for (const Block& block : Road) {
      std::string box = fmt::format(R"({{"type": "Engine.BoxCollider", "size": [{}, {}, {}]}})", block.size.x, block.size.y,
                                    block.size.z);
      std::string at = fmt::format("[{}, {}, {}]", block.position.x, block.position.y, block.position.z);
      objects.push_back(Object(block.name, at, block.kinematic ? Kinematic + ", " + box : box));
    }
    LoadScene(Scene(objects));
    blocks = Road;
  }

  void Move(const std::string& name, const Vector3& to) {
    Find("/" + name)->transform().SetPosition(to);
    for (Block& block : blocks)
      if (block.name == name) block.position = to;
  }

  // The nearest box of all, scanning every one; empty when several are equally near.
  std::string Scanned(const Cast& cast, float& distance) const {
    std::string nearest;
    distance = cast.length;
    int atThatDistance = 0;
    for (const Block& block : blocks) {
      Engine::OrientedBox box;
      box.center = block.position;
      box.halfExtents = block.size * 0.5f;
      Engine::CastContact contact;
      bool hit = cast.halfExtents == Vector3(0.0f) ? box.Raycast(cast.origin, cast.direction, cast.length, contact)
                                                   : Probe(cast).Sweep(cast.direction, cast.length, box, contact) ==
                                                         Engine::SweepOutcome::Hit;
      if (!hit || contact.distance > distance) continue;
      atThatDistance = contact.distance == distance && !nearest.empty() ? atThatDistance + 1 : 1;
      distance = contact.distance;
      nearest = block.name;
    }
    return atThatDistance > 1 ? "" : nearest;
  }

  static Engine::OrientedBox Probe(const Cast& cast) {
    Engine::OrientedBox probe;
    probe.center = cast.origin;
    probe.halfExtents = cast.halfExtents;
    return probe;
  }

  void ExpectCastsAsScanned() {
    for (size_t i = 0; i < Casts.size(); ++i) {
      const Cast& cast = Casts[i];
      RaycastHit hit;
      bool found = cast.halfExtents == Vector3(0.0f)
                       ? Physics::Raycast(cast.origin, cast.direction, hit, cast.length)
                       : Physics::BoxCast(cast.origin, cast.halfExtents, cast.direction, hit,
                                          Engine::Quaternion(1, 0, 0, 0), cast.length);
      float distance;
      std::string expected = Scanned(cast, distance);
      ASSERT_EQ(found, distance < cast.length) << "cast " << i;
      if (!found) continue;
      EXPECT_NEAR(hit.distance, distance, 1e-4f) << "cast " << i;
      if (!expected.empty()) {
        EXPECT_EQ(hit.collider->gameObject().Name(), expected) << "cast " << i;
      }
    }
  }

  std::vector<Block> blocks;
};

TEST_F(CastAlongRoadTest, CastsFindWhatAScanOfEveryBoxFinds) {
  Build();
  Step();
  ExpectCastsAsScanned();
}

TEST_F(CastAlongRoadTest, BoxesMovedSinceTheLastStepAreFoundInTheirNewBuckets) {
  Build();
  Step();
  // Statics and bodies moved a bucket on, far along the road and back over several edges.
  Move("Edge", {0, 0, 12});
  Move("Car", {0, 0, 3.9f});
  Move("Far", {0, 0, 1});
  Move("Van", {3, 0, 10});
  Move("Long", {-3, 0, 90});
  ExpectCastsAsScanned();
  Step();
  Move("Far", {0, 0, 2100});  // a ring's length on: the same bucket slot as z = 52
  Move("Behind", {0, 0, 52});
  ExpectCastsAsScanned();
}

}  // namespace
