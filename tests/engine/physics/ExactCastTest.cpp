// Box colliders answer casts with exact box math; Bullet answers for every other shape. The
// same box as a mesh collider (the built-in cube) goes through Bullet's own casts, so each
// placement below is cast at twice, one layer each, and the answers must agree.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "PhysicsTestScene.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"

namespace {

using namespace PhysicsTest;
using Engine::Physics;
using Engine::Quaternion;
using Engine::RaycastHit;
using Engine::Vector3;

// Bullet's sweep keeps a margin round the probe and stops its search within about this.
constexpr float DistanceTolerance = 0.02f;

struct Placement {
  const char* name;
  Vector3 position;
  Vector3 rotation;  // Euler degrees
  Vector3 scale;
};

const Placement Placements[] = {
    {"Square", {0, 0, 6}, {0, 0, 0}, {1, 1, 1}},
    {"Wide", {0.8f, 0.2f, 5}, {0, 0, 0}, {3, 0.5f, 2}},
    {"Yawed", {0.3f, 0, 7}, {0, 30, 0}, {2, 1, 1}},
    {"CornerOn", {0, 0, 6}, {0, 45, 0}, {1.5f, 1, 1.5f}},
    {"Pitched", {0, -0.2f, 5}, {20, 0, 0}, {1, 2, 1}},
    {"Rolled", {-0.4f, 0.1f, 8}, {0, 0, 35}, {2, 0.4f, 1}},
    {"Tumbled", {0.2f, 0.3f, 6}, {25, 40, 15}, {1.2f, 0.8f, 1.6f}},
    {"Beside", {1.1f, 0, 6}, {0, 10, 0}, {1, 1, 1}},
};

struct Cast {
  const char* name;
  Vector3 origin;
  Vector3 direction;
  Vector3 halfExtents;  // zero: a ray
  Vector3 orientation;  // Euler degrees of the swept box
};

const Cast Casts[] = {
    {"Ray", {0, 0, 0}, {0, 0, 1}, {0, 0, 0}, {0, 0, 0}},
    {"SlantedRay", {-1, 0.3f, 0}, {0.2f, -0.05f, 1}, {0, 0, 0}, {0, 0, 0}},
    {"Box", {0, 0, 0}, {0, 0, 1}, {0.5f, 0.3f, 0.4f}, {0, 0, 0}},
    {"TurnedBox", {0, 0.1f, 0}, {0, 0, 1}, {0.6f, 0.25f, 0.3f}, {0, 20, 10}},
    {"SlantedBox", {-1.5f, 0, 0}, {0.3f, 0, 1}, {0.3f, 0.3f, 0.3f}, {0, 17, 0}},
};

std::string Numbers(const Vector3& v) {
  return fmt::format("[{:f}, {:f}, {:f}]", v.x, v.y, v.z);
}

class ExactCastTest : public Test::EngineFixture,
                      public ::testing::WithParamInterface<std::tuple<Placement, Cast>> {
 protected:
  void SetUp() override {
    const Placement& p = std::get<0>(GetParam());
    std::string placement = R"("rotation": )" + Numbers(p.rotation) + R"(, "scale": )" + Numbers(p.scale);
    LoadScene(Scene({Object("Box", Numbers(p.position), Box, placement),
                     Object("Mesh", Numbers(p.position), R"({"type": "Engine.MeshCollider", "mesh": "builtin:cube"})",
                            placement + R"(, "layer": "Water")")}));
  }

  bool CastAt(const char* layer, RaycastHit& hit) {
    const Cast& c = std::get<1>(GetParam());
    int mask = Engine::LayerMask::GetMask({layer});
    if (c.halfExtents == Vector3(0.0f)) return Physics::Raycast(c.origin, c.direction, hit, 20, mask);
    return Physics::BoxCast(c.origin, c.halfExtents, c.direction, hit, Engine::Math::Euler(c.orientation), 20, mask);
  }
};

TEST_P(ExactCastTest, AgreesWithBulletOnTheSameBox) {
  RaycastHit exact, bullet;
  // Some casts pass beside some boxes (Beside, Rolled): missing must agree too.
  bool bulletHit = CastAt("Water", bullet);
  ASSERT_EQ(CastAt("Default", exact), bulletHit);
  if (!bulletHit) return;
  EXPECT_EQ(exact.collider->gameObject().Name(), "Box");
  EXPECT_EQ(bullet.collider->gameObject().Name(), "Mesh");
  EXPECT_NEAR(exact.distance, bullet.distance, DistanceTolerance);
  EXPECT_GT(glm::dot(exact.normal, bullet.normal), 0.999f) << "normals differ";
  EXPECT_NEAR(glm::length(exact.normal), 1, 1e-5);
  // The point is on the box's surface: inside it, but not by more than a hair.
  auto* collider = exact.collider;
  EXPECT_TRUE(collider->ContainsPoint(exact.point - exact.normal * 1e-3f));
  EXPECT_FALSE(collider->ContainsPoint(exact.point + exact.normal * 1e-3f));
}

INSTANTIATE_TEST_SUITE_P(Table, ExactCastTest, ::testing::Combine(::testing::ValuesIn(Placements), ::testing::ValuesIn(Casts)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
                         });

class ExactCastRulesTest : public Test::EngineFixture {};

TEST_F(ExactCastRulesTest, ABoxTheSweepStartsTouchingIsLeftOutAndTheNextOneHit) {
  // Car touches the probe at its back face; the wall further on is the hit.
  LoadScene(Scene({Object("Car", "[0, 0, -1]", Box),
                   Object("Wall", "[0, 0, 5]", R"({"type": "Engine.BoxCollider", "size": [2, 2, 2]})")}));
  RaycastHit hit;
  ASSERT_TRUE(Physics::BoxCast({0, 0, 0}, Vector3(0.5f), {0, 0, 1}, hit));
  EXPECT_EQ(hit.collider->gameObject().Name(), "Wall");
  EXPECT_NEAR(hit.distance, 3.5f, 1e-4);
  EXPECT_NEAR(hit.point.z, 4, 1e-4);
}

TEST_F(ExactCastRulesTest, TheNearestOfOverlappingCandidatesWins) {
  LoadScene(Scene({Object("Far", "[0, 0, 9]", Box), Object("Near", "[0.3, 0, 4]", Box), Object("Mid", "[-0.2, 0, 6]", Box)}));
  RaycastHit ray, box;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, ray));
  ASSERT_TRUE(Physics::BoxCast({0, 0, 0}, Vector3(0.5f), {0, 0, 1}, box));
  EXPECT_EQ(ray.collider->gameObject().Name(), "Near");
  EXPECT_EQ(box.collider->gameObject().Name(), "Near");
  EXPECT_NEAR(ray.distance, 3.5f, 1e-4);
  EXPECT_NEAR(box.distance, 3, 1e-4);
}

TEST_F(ExactCastRulesTest, AHitBeyondMaxDistanceIsNoHit) {
  LoadScene(Scene({Object("Wall", "[0, 0, 5]", Box)}));
  RaycastHit hit;
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 4.4f));
  EXPECT_FALSE(Physics::BoxCast({0, 0, 0}, Vector3(0.5f), {0, 0, 1}, hit, Quaternion(1, 0, 0, 0), 3.9f));
  EXPECT_TRUE(Physics::BoxCast({0, 0, 0}, Vector3(0.5f), {0, 0, 1}, hit, Quaternion(1, 0, 0, 0), 4.1f));
}

TEST_F(ExactCastRulesTest, APartOfABodyIsHitWhereTheBodyHasIt) {
  // A child box below a kinematic body: the cast sees it where the body carries it.
  LoadScene(Scene({Object("Truck", "[0, 0, 3]", Kinematic + ", " + Box,
                          R"("children": [{"name": "Trailer", "position": [0, 0, 3], "components": [)" + Box + "]}]")}));
  Find("/Truck")->transform().SetPosition({2, 0, 3});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({2, 0, 10}, {0, 0, -1}, hit));
  EXPECT_EQ(hit.collider->gameObject().Name(), "Trailer");
  EXPECT_NEAR(hit.distance, 3.5f, 1e-4);
  EXPECT_NEAR(hit.normal.z, 1, 1e-4);
}

}  // namespace
