// Casts see the placements of objects moved since the last one, and only those are synced:
// a move up the hierarchy counts, and an object that leaves while moved leaves nothing behind.
#include <gtest/gtest.h>

#include <string>

#include "PhysicsTestScene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"

namespace {

using namespace PhysicsTest;
using Engine::Physics;
using Engine::Quaternion;
using Engine::RaycastHit;
using Engine::Vector3;

class MovedPlacementTest : public ContactFixture {
 protected:
  // The name of what a ray straight down onto (x, 0) meets first, or "" for nothing.
  static std::string RayDownAt(float x) {
    RaycastHit hit;
    return Physics::Raycast({x, 5, 0}, {0, -1, 0}, hit) ? hit.collider->gameObject().Name() : "";
  }
  static std::string BoxDownAt(float x) {
    RaycastHit hit;
    return Physics::BoxCast({x, 5, 0}, Vector3(0.1f), {0, -1, 0}, hit, Quaternion(1, 0, 0, 0), 20)
               ? hit.collider->gameObject().Name()
               : "";
  }
};

struct Holder {
  const char* what;
  std::string components;  // on the moved parent's child
};

class ChildOfMovedParentTest : public MovedPlacementTest, public ::testing::WithParamInterface<Holder> {};

TEST_P(ChildOfMovedParentTest, IsHitWhereTheParentTookIt) {
  LoadScene(Scene({Object("Carrier", "[0, 0, 0]", "",
                          R"("children": [{"name": "Load", "position": [0, 0, 0], "components": [)" +
                              GetParam().components + "]}]")}));
  ASSERT_EQ(RayDownAt(0), "Load");
  // Each cast comes right after a move, with no step between to sync the world.
  for (float x : {4.0f, -3.0f, 8.0f}) {
    Find("/Carrier")->transform().SetPosition({x, 0, 0});
    EXPECT_EQ(RayDownAt(x), "Load") << "ray, carrier at " << x;
    EXPECT_EQ(BoxDownAt(x), "Load") << "box, carrier at " << x;
    EXPECT_EQ(RayDownAt(0), "") << "where the carrier started";
  }
}

INSTANTIATE_TEST_SUITE_P(Holders, ChildOfMovedParentTest,
                         ::testing::Values(Holder{"static box", Box}, Holder{"kinematic body", Kinematic + ", " + Box}),
                         [](const auto& info) {
                           std::string name = info.param.what;
                           for (char& c : name)
                             if (c == ' ') c = '_';
                           return name;
                         });

TEST_F(MovedPlacementTest, AnObjectGoneWhileMovedIsNotSynced) {
  LoadScene(Scene({Object("Crate", "[0, 0, 0]", Box), Object("Cart", "[2, 0, 0]", Kinematic + ", " + Box),
                   Object("Floor", "[0, -4, 0]", Box, R"("scale": [40, 1, 1])")}));
  // Moved and gone before any cast took the move: destroyed, and disabled then back elsewhere.
  Find("/Crate")->transform().SetPosition({6, 0, 0});
  runtime->DestroyImmediate(Find("/Crate"));
  Engine::GameObject& cart = *Find("/Cart");
  cart.transform().SetPosition({-5, 0, 0});
  cart.SetActive(false);
  EXPECT_EQ(RayDownAt(6), "Floor");
  EXPECT_EQ(RayDownAt(-5), "Floor");
  cart.transform().SetPosition({-7, 0, 0});
  cart.SetActive(true);
  EXPECT_EQ(BoxDownAt(-7), "Cart");
  cart.transform().SetPosition({3, 0, 0});
  EXPECT_EQ(BoxDownAt(3), "Cart");
  EXPECT_EQ(BoxDownAt(-7), "Floor");
  Advance(0.1);
  EXPECT_EQ(RayDownAt(3), "Cart");
}

// Steps with no cast between them: a cast sees where the last step left each box, whether the
// game moved it (kinematic, static) or the simulation did (a falling crate).
TEST_F(MovedPlacementTest, ACastAfterStepsWithoutCastsSeesTheLastPlacement) {
  LoadScene(Scene({Object("Cart", "[0, 0, 0]", Kinematic + ", " + Box), Object("Sign", "[-10, 0, 0]", Box),
                   Object("Crate", "[20, 3, 0]", Dynamic + ", " + Box)}));
  ASSERT_EQ(RayDownAt(0), "Cart");
  for (float x : {1.0f, 2.0f, 3.0f}) {
    Find("/Cart")->transform().SetPosition({x, 0, 0});
    Find("/Sign")->transform().SetPosition({-10 - x, 0, 0});
    Step();
  }
  Advance(0.3);
  EXPECT_EQ(RayDownAt(3), "Cart");
  EXPECT_EQ(RayDownAt(0), "");
  EXPECT_EQ(BoxDownAt(-13), "Sign");
  EXPECT_EQ(RayDownAt(-10), "");
  const float crateY = Find("/Crate")->transform().Position().y;
  ASSERT_LT(crateY, 2.8f) << "the crate should have fallen";
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({20, 5, 0}, {0, -1, 0}, hit));
  EXPECT_NEAR(hit.point.y, crateY + 0.5f, 1e-3);
}

TEST_F(MovedPlacementTest, AnObjectGoneAfterAStepTookItsMoveLeavesNothingToPlace) {
  LoadScene(Scene({Object("Cart", "[0, 0, 0]", Kinematic + ", " + Box), Object("Crate", "[4, 0, 0]", Box),
                   Object("Floor", "[0, -4, 0]", Box, R"("scale": [40, 1, 1])")}));
  Engine::GameObject& crate = *Find("/Crate");
  Find("/Cart")->transform().SetPosition({2, 0, 0});
  crate.transform().SetPosition({6, 0, 0});
  Step();
  runtime->DestroyImmediate(Find("/Cart"));
  crate.SetActive(false);
  EXPECT_EQ(RayDownAt(2), "Floor");
  EXPECT_EQ(RayDownAt(6), "Floor");
  crate.SetActive(true);
  EXPECT_EQ(BoxDownAt(6), "Crate");
}

// A kinematic body that drives without turning, then turns: its parts are hit where the
// transform puts them, for one part off the body's centre and for two parts.
class KinematicDriveTest : public MovedPlacementTest, public ::testing::WithParamInterface<bool> {
 protected:
  static bool RayDownHitsCart(const Vector3& at) {
    RaycastHit hit;
    return Physics::Raycast(at + Vector3(0, 5, 0), {0, -1, 0}, hit) && hit.collider->gameObject().Name().starts_with("Cart");
  }
};

TEST_P(KinematicDriveTest, PartsAreHitWhereTheTransformPutsThem) {
  const bool twoParts = GetParam();
  const std::string trailer = R"("children": [{"name": "CartTrailer", "position": [0, 0, 3], "components": [)" + Box + "]}]";
  LoadScene(Scene({Object("Cart", "[0, 0, 0]", Kinematic + R"(, {"type": "Engine.BoxCollider", "center": [2, 0, 0]})",
                          twoParts ? trailer : "")}));
  Engine::Transform& cart = Find("/Cart")->transform();
  const Vector3 parts[] = {{2, 0, 0}, {0, 0, 3}};
  auto expectPartsAt = [&](const Vector3& position, const Quaternion& rotation, const char* when) {
    for (int i = 0; i < (twoParts ? 2 : 1); ++i) {
      Vector3 at = position + rotation * parts[i];
      EXPECT_TRUE(RayDownHitsCart(at)) << when << ", part " << i << " at " << at.x << " " << at.z;
    }
    EXPECT_FALSE(RayDownHitsCart(position + rotation * Vector3(-2, 0, 0))) << when << ", behind the cart";
  };
  for (float yaw : {90.0f, 200.0f}) {
    const Quaternion rotation = Engine::Math::Euler(0, yaw, 0);
    cart.SetRotation(rotation);
    for (float z : {1.0f, 4.0f, 9.0f}) {
      cart.SetPosition({yaw / 100, 0, z});
      Step();
      expectPartsAt(cart.Position(), rotation, yaw == 90.0f ? "first heading" : "second heading");
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Parts, KinematicDriveTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "TwoParts" : "OnePartOffCentre"; });

TEST_F(MovedPlacementTest, AWorldThatGoesFirstLeavesItsObjectsUnwatched) {
  LoadScene(Scene({Object("Crate", "[0, 0, 0]", Box), Object("Cart", "[2, 0, 0]", Kinematic + ", " + Box)}));
  Find("/Crate")->transform().SetPosition({1, 0, 0});
  runtime->RemoveSystem(physics.get());
  physics.reset();
  EXPECT_FALSE(FindComponent<Engine::BoxCollider>("/Crate")->InWorld());
  EXPECT_FALSE(FindComponent<Engine::BoxCollider>("/Cart")->InWorld());
  // With no world to tell, moves and the objects' end touch nothing that is gone.
  Find("/Crate")->transform().SetPosition({2, 0, 0});
  Find("/Cart")->transform().SetPosition({3, 0, 0});
  runtime->DestroyImmediate(Find("/Crate"));
  runtime->DestroyImmediate(Find("/Cart"));
}

}  // namespace
