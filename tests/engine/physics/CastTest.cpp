/*
 * Runs the same checks on ray casts and box casts through one helper, CastForward, so both kinds
 * must agree on hits, layer masks, starting inside a collider and objects moved between steps. The
 * expected distances differ only by the half extent of the cube, which WallDistance accounts for.
 * A last test checks how layer names turn into numbers and mask bits.
 */
#include <gtest/gtest.h>

#include "PhysicsTestScene.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"

namespace {

using namespace PhysicsTest;
using Engine::Physics;
using Engine::RaycastHit;
using Engine::Vector3;

enum class Cast { Ray, Box };

// Casts along +z from origin; the box cast is a cube of half extent 0.5.
bool CastForward(Cast kind, const Vector3& origin, RaycastHit& hit, int mask = Physics::AllLayers) {
  if (kind == Cast::Ray) return Physics::Raycast(origin, {0, 0, 1}, hit, Physics::Infinity, mask);
  return Physics::BoxCast(origin, Vector3(0.5f), {0, 0, 1}, hit, Engine::Quaternion(1, 0, 0, 0), Physics::Infinity, mask);
}

class CastTest : public Test::EngineFixture, public ::testing::WithParamInterface<Cast> {
 protected:
  // The front face of /Wall (2 deep, at z = 5) is at z = 4; a box cast stops half a box short.
  float WallDistance() const { return GetParam() == Cast::Ray ? 4.0f : 3.5f; }
  std::string Wall(const std::string& extra = "") { return Object("Wall", "[0, 0, 5]", R"({"type": "Engine.BoxCollider", "size": [2, 2, 2]})", extra); }
};

TEST_P(CastTest, HitsTheBoxAtItsFrontFace) {
  LoadScene(Scene({Wall()}));
  RaycastHit hit;
  ASSERT_TRUE(CastForward(GetParam(), {0, 0, 0}, hit));
  EXPECT_EQ(hit.collider->gameObject().Name(), "Wall");
  EXPECT_NEAR(hit.distance, WallDistance(), 1e-3);
  EXPECT_NEAR(hit.point.z, 4, 1e-3);
  EXPECT_NEAR(hit.normal.z, -1, 1e-3);
  // The wall spans x from -1 to 1, and the cube cast from x = 5 only reaches down to 4.5, so both
  // kinds miss.
  EXPECT_FALSE(CastForward(GetParam(), {5, 0, 0}, hit));
}

TEST_P(CastTest, LayersLeftOutOfTheMaskAreNotHit) {
  LoadScene(Scene({Object("Water", "[0, 0, 2]", Trigger, R"("layer": "Water")"), Wall()}));
  RaycastHit hit;
  ASSERT_TRUE(CastForward(GetParam(), {0, 0, 0}, hit));
  EXPECT_EQ(hit.collider->gameObject().Name(), "Water");  // triggers are hit too
  ASSERT_TRUE(CastForward(GetParam(), {0, 0, 0}, hit, Engine::LayerMask::GetMask({"Default"})));
  EXPECT_EQ(hit.collider->gameObject().Name(), "Wall");
  EXPECT_FALSE(CastForward(GetParam(), {0, 0, 0}, hit, Engine::LayerMask::GetMask({"Player", "UI"})));
}

TEST_P(CastTest, TheColliderTheCastStartsInIsNotHit) {
  // The car spans z from -1 to 1 round the origin, so the cast starts inside it and must pass on
  // to the wall.
  LoadScene(Scene({Object("Car", "[0, 0, 0]", Kinematic + ", " + R"({"type": "Engine.BoxCollider", "size": [2, 2, 2]})"), Wall()}));
  RaycastHit hit;
  ASSERT_TRUE(CastForward(GetParam(), {0, 0, 0}, hit));
  EXPECT_EQ(hit.collider->gameObject().Name(), "Wall");
  EXPECT_NEAR(hit.distance, WallDistance(), 1e-3);
}

TEST_P(CastTest, SeesAnObjectMovedSinceTheLastStep) {
  LoadScene(Scene({Wall()}));
  Step();
  // No step follows the move, so the cast itself has to take up the new position: the front face
  // is now at 8, giving 8 for the ray and 7.5 for the box.
  Find("/Wall")->transform().SetPosition({0, 0, 9});
  RaycastHit hit;
  ASSERT_TRUE(CastForward(GetParam(), {0, 0, 0}, hit));
  EXPECT_NEAR(hit.distance, WallDistance() + 4, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Kinds, CastTest, ::testing::Values(Cast::Ray, Cast::Box),
                         [](const auto& info) { return info.param == Cast::Ray ? "Ray" : "Box"; });

class LayerMaskTest : public Test::EngineFixture {};

TEST_F(LayerMaskTest, LayerNamesComeFromTheProject) {
  EXPECT_EQ(Engine::LayerMask::NameToLayer("Water"), 4);
  EXPECT_EQ(Engine::LayerMask::NameToLayer("Lava"), -1);
  // Default is bit 0 and Player bit 3, which makes 9; the unknown Lava adds no bit.
  EXPECT_EQ(Engine::LayerMask::GetMask({"Default", "Player", "Lava"}), 0b1001);
}

}  // namespace
