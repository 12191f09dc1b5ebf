/*
 * Checks the transform hierarchy: sibling order, local and world placement, reparenting, move
 * notices and the Euler angle convention. Most tests build a small tree through the fixture's
 * Make, change local or world values and compare the result with numbers worked out by hand. One
 * test composes the world matrix anew from the local values and so catches a placement that was
 * remembered too long. Watchers count the notices a transform sends, both when something moves and
 * when it must not. The last groups need no scene and test Euler angles as plain maths.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "support/EngineFixture.h"

namespace {

using Engine::Quaternion;
using Engine::Vector3;
namespace Math = Engine::Math;

constexpr float Tolerance = 1e-4f;

// Comparing axis by axis lets a failure show which coordinate is off.
void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = Tolerance) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

void ExpectSameRotation(const Quaternion& actual, const Quaternion& expected) {
  // Compares the angle between the two and not their components, because q and -q stand for the
  // same rotation.
  EXPECT_LT(Math::Angle(actual, expected), 0.01f);
}

// Counts the moves it hears of.
class MoveCounter final : public Engine::TransformWatcher {
 public:
  int moves = 0;

 private:
  // The transform calls this through the base class, so it can stay private here.
  void TransformMoved() override { ++moves; }
};

class TransformTest : public Test::EngineFixture {
 protected:
  // The runtime owns the object, and the reference holds until the object is destroyed. Without a
  // parent the object becomes a root of the active scene.
  Engine::Transform& Make(const std::string& name, Engine::Transform* parent = nullptr) {
    return runtime->CreateGameObject(name, parent)->transform();
  }
  static std::vector<std::string> ChildNames(const Engine::Transform& parent) {
    std::vector<std::string> names;
    for (const Engine::Transform* child : parent.Children()) names.push_back(child->gameObject().Name());
    return names;
  }
  // At (1, 2, 3), yawed by 90 degrees, scaled by 2.
  Engine::Transform& TurnedParent() {
    // The awkward mix of offset, turn and scale is deliberate: leaving one of them out, or
    // applying them in the wrong order, changes the numbers the tests expect.
    Engine::Transform& parent = Make("Parent");
    parent.SetLocalPosition({1, 2, 3});
    parent.SetLocalEulerAngles({0, 90, 0});
    parent.SetLocalScale(Vector3(2.0f));
    return parent;
  }
};

TEST_F(TransformTest, ChildrenKeepTheirOrderAndSiblingIndex) {
  Engine::Transform& root = Make("Root");
  Engine::Transform& a = Make("A", &root);
  Make("B", &root);
  Engine::Transform& c = Make("C", &root);
  Make("Deep", &c);
  EXPECT_EQ(ChildNames(root), (std::vector<std::string>{"A", "B", "C"}));
  EXPECT_EQ(c.GetSiblingIndex(), 2);
  // Moving a child shifts the others without swapping: A, B, C becomes C, A, B. Sending A to the
  // end then gives C, B, A, so A has index 2.
  c.SetSiblingIndex(0);
  EXPECT_EQ(ChildNames(root), (std::vector<std::string>{"C", "A", "B"}));
  a.SetAsLastSibling();
  EXPECT_EQ(ChildNames(root), (std::vector<std::string>{"C", "B", "A"}));
  EXPECT_EQ(a.GetSiblingIndex(), 2);
  EXPECT_EQ(root.Find("C/Deep")->gameObject().Path(), "/Root/C/Deep");
  // A path starts at the transform it is asked of, and ".." climbs to the parent, so siblings can
  // be reached. A name that is not found gives null.
  EXPECT_EQ(c.Find("../A"), &a);
  EXPECT_EQ(root.Find("Nobody"), nullptr);
  // Root climbs to the top of the tree, past the direct parent C. IsChildOf likewise accepts an
  // ancestor further up, but not a descendant.
  EXPECT_EQ(c.GetChild(0)->Root(), &root);
  EXPECT_TRUE(c.GetChild(0)->IsChildOf(&root));
  EXPECT_FALSE(root.IsChildOf(&c));
}

TEST_F(TransformTest, RootObjectsHaveASiblingIndexInTheirScene) {
  Engine::Transform& first = Make("First");
  Engine::Transform& second = Make("Second");
  EXPECT_EQ(first.GetSiblingIndex(), 0);
  EXPECT_EQ(second.GetSiblingIndex(), 1);
  // For a root the index is its place in the scene's list of roots, so the call has to reorder
  // that list too.
  second.SetSiblingIndex(0);
  EXPECT_EQ(runtime->ActiveScene().roots.front(), &second.gameObject());
}

TEST_F(TransformTest, WorldPlacementFollowsARotatedAndScaledParent) {
  Engine::Transform& parent = TurnedParent();
  Engine::Transform& child = Make("Child", &parent);
  child.SetLocalPosition({1, 0, 0});
  child.SetLocalEulerAngles({0, 45, 0});
  child.SetLocalScale({1, 2, 3});
  // (1, 0, 0) scaled to (2, 0, 0), turned to (0, 0, -2), moved by (1, 2, 3).
  ExpectNear(child.Position(), {1, 2, 1});
  // Turns about the same axis add up, 90 + 45 = 135, and the scales multiply axis by axis, 2 times
  // (1, 2, 3).
  ExpectSameRotation(child.Rotation(), Math::Euler(0, 135, 0));
  ExpectNear(child.LossyScale(), {2, 4, 6});
  ExpectNear(parent.InverseTransformPoint(child.Position()), child.LocalPosition());
  // The way back: less the parent's position this is (2, 0, 0), turned back by 90 degrees it is
  // (0, 0, 2), and divided by the scale it is (0, 0, 1).
  child.SetPosition({3, 2, 3});
  ExpectNear(child.LocalPosition(), {0, 0, 1});
  // To face along the world axes, the child has to undo its parent's turn of 90 degrees.
  child.SetRotation(Math::Euler(0, 0, 0));
  ExpectSameRotation(child.LocalRotation(), Math::Euler(0, -90, 0));
  ExpectNear(child.TransformPoint({0, 0, 0}), child.Position());
}

// A root reads its placement without the world matrix; what it reads is the matrix's to the bit.
TEST_F(TransformTest, ARootsPlacementIsItsWorldMatrixsExactly) {
  struct Placement {
    Vector3 position;
    Vector3 degrees;
    Vector3 scale;
  };
  // The rows pick values where a shortcut could differ from the matrix: negative zeros, very large
  // and very small numbers, a pitch of 90 degrees, and a scale of zero or below zero.
  const Placement placements[] = {
      {{0, 0, 0}, {0, 0, 0}, {1, 1, 1}},          {{-0.0f, 0, -0.0f}, {0, 180, 0}, {1, 1, 1}},
      {{-0.0f, -0.0f, -0.0f}, {-30, 90, 10}, {2, 0.5f, 3}}, {{1.5f, -2.25f, 1e6f}, {0, 270, 0}, {1, 1, 1}},
      {{-1e-30f, 3, -7}, {12, 34, 56}, {0, 1, 1}},  {{0.1f, 0.2f, 0.3f}, {90, 0, 0}, {-1, 1, 1}},
  };
  Engine::Transform& root = Make("Root");
  for (const Placement& p : placements) {
    root.SetLocalPosition(p.position);
    root.SetLocalEulerAngles(p.degrees);
    root.SetLocalScale(p.scale);
    Vector3 position = root.Position();
    Quaternion rotation = root.Rotation();
    // The fourth column of the matrix holds the translation.
    Vector3 fromMatrix(root.LocalToWorldMatrix()[3]);
    // The bytes are compared because == would take -0 and +0 as equal.
    EXPECT_EQ(std::memcmp(&position, &fromMatrix, sizeof position), 0)
        << p.position.x << " " << p.position.y << " " << p.position.z << " read " << position.x << " " << position.y
        << " " << position.z;
    // A root has no parent to turn it, so its world rotation must be the local one, unchanged to
    // the last bit.
    EXPECT_EQ(std::memcmp(&rotation, &root.LocalRotation(), sizeof rotation), 0);
  }
  // The matrix product gives a -0 position back as +0.
  root.SetLocalPosition({-0.0f, -0.0f, -0.0f});
  // A root that simply returned its local position would fail here, as that one still holds the
  // -0.
  EXPECT_FALSE(std::signbit(root.Position().x));
}

TEST_F(TransformTest, SetParentKeepingTheWorldPlacement) {
  Engine::Transform& parent = TurnedParent();
  Engine::Transform& child = Make("Child");
  child.SetPosition({5, 0, 0});
  child.SetEulerAngles({0, 30, 0});
  // With true the world placement stays and the local values are worked out anew. Under a parent
  // scaled by 2, a world scale of 1 needs a local scale of 0.5.
  child.SetParent(&parent, true);
  ExpectNear(child.Position(), {5, 0, 0});
  ExpectSameRotation(child.Rotation(), Math::Euler(0, 30, 0));
  ExpectNear(child.LossyScale(), Vector3(1.0f));
  ExpectNear(child.LocalScale(), Vector3(0.5f));
  EXPECT_EQ(parent.GetChild(0), &child);
  // An object is listed among the scene's roots only while it has no parent. Left in both places,
  // it would be reached twice by a walk over the scene.
  EXPECT_EQ(std::count(runtime->ActiveScene().roots.begin(), runtime->ActiveScene().roots.end(), &child.gameObject()), 0);
  // Back to the root: the world placement still stays.
  child.SetParent(nullptr);
  ExpectNear(child.Position(), {5, 0, 0});
  ExpectNear(child.LocalScale(), Vector3(1.0f));
  // A detached object joins the end of the list and does not return to an earlier place.
  EXPECT_EQ(runtime->ActiveScene().roots.back(), &child.gameObject());
}

TEST_F(TransformTest, SetParentKeepingTheLocalPlacement) {
  Engine::Transform& parent = TurnedParent();
  Engine::Transform& child = Make("Child");
  child.SetPosition({1, 0, 0});
  // With false the local values stay and the object jumps in the world: (1, 0, 0) is scaled to 2,
  // turned to point along -z and moved by the parent's position.
  child.SetParent(&parent, false);
  ExpectNear(child.LocalPosition(), {1, 0, 0});
  ExpectNear(child.Position(), {1, 2, 1});
  ExpectNear(child.LossyScale(), Vector3(2.0f));
}

TEST_F(TransformTest, AParentCannotBecomeItsOwnDescendant) {
  Engine::Transform& root = Make("Root");
  Engine::Transform& child = Make("Child", &root);
  // The call is refused and changes nothing. A loop of parents would leave no root, and a walk up
  // the chain, like the one in ComposedChain, would not end.
  root.SetParent(&child);
  EXPECT_EQ(root.Parent(), nullptr);
  EXPECT_EQ(child.Parent(), &root);
}

TEST_F(TransformTest, DirectionsFollowTheRotation) {
  Engine::Transform& t = Make("T");
  t.SetEulerAngles({0, 90, 0});
  // A yaw of 90 degrees takes +z to +x and +x to -z, and leaves the up axis alone.
  ExpectNear(t.Forward(), {1, 0, 0});
  ExpectNear(t.Right(), {0, 0, -1});
  ExpectNear(t.Up(), {0, 1, 0});
  ExpectNear(t.TransformDirection({0, 0, 2}), {2, 0, 0});
}

// The world matrix and rotation composed afresh from the local values up the chain.
Engine::Matrix4 ComposedChain(const Engine::Transform& t) {
  // Read from right to left: scale first, then turn, then move. Another order would let the local
  // position be scaled or turned by the object's own values.
  Engine::Matrix4 local = glm::translate(Engine::Matrix4(1.0f), t.LocalPosition()) * glm::mat4_cast(t.LocalRotation()) *
                          glm::scale(Engine::Matrix4(1.0f), t.LocalScale());
  // The recursion reads only local values, so the result does not depend on a world placement that
  // the transforms may have kept.
  return t.Parent() ? ComposedChain(*t.Parent()) * local : local;
}

// The parent's rotation stands on the left because it is applied after the child's own. Scale is
// left out on purpose.
Quaternion ComposedRotation(const Engine::Transform& t) {
  return t.Parent() ? ComposedRotation(*t.Parent()) * t.LocalRotation() : t.LocalRotation();
}

TEST_F(TransformTest, AGrandchildReadBeforeAChangeUpTheChainSeesTheChange) {
  Engine::Transform& grandparent = TurnedParent();
  Engine::Transform& parent = Make("Middle", &grandparent);
  Engine::Transform& other = Make("Other");
  Engine::Transform& grandchild = Make("Grandchild", &parent);
  parent.SetLocalPosition({0, 1, 0});
  grandchild.SetLocalPosition({1, 0, 2});
  other.SetLocalPosition({-4, 0, 0});
  struct Change {
    const char* what;
    // A plain function pointer is enough, since the lambdas below capture nothing and get their
    // transforms as arguments.
    void (*apply)(Engine::Transform& grandparent, Engine::Transform& parent, Engine::Transform& other);
  };
  // The changes build on one another and are not undone: the parent moves under the other object,
  // then back, then to the root. A new row therefore has to fit the state left by the one before
  // it.
  const Change changes[] = {
      {"grandparent moved", [](auto& g, auto&, auto&) { g.SetLocalPosition({7, 0, -3}); }},
      {"grandparent turned", [](auto& g, auto&, auto&) { g.SetLocalEulerAngles({10, -60, 5}); }},
      {"grandparent scaled", [](auto& g, auto&, auto&) { g.SetLocalScale({1, 3, 0.5f}); }},
      {"parent moved in the world", [](auto&, auto& p, auto&) { p.SetPosition({0, 0, 9}); }},
      {"parent under another, keeping the world placement", [](auto&, auto& p, auto& o) { p.SetParent(&o, true); }},
      {"parent back, keeping the local placement", [](auto& g, auto& p, auto&) { p.SetParent(&g, false); }},
      {"parent to the root", [](auto&, auto& p, auto&) { p.SetParent(nullptr); }},
  };
  MoveCounter watcher;
  watcher.Watch(grandchild);
  for (const Change& change : changes) {
    (void)grandchild.Position();  // the world placement is now known
    // The count is taken just before the change, so notices from earlier rows don't help this one
    // to pass.
    int movesBefore = watcher.moves;
    change.apply(grandparent, parent, other);
    // Composed after the change, so it holds the new placement, while the grandchild was last read
    // before it.
    Engine::Matrix4 expected = ComposedChain(grandchild);
    for (int column = 0; column < 4; ++column)
      for (int row = 0; row < 4; ++row)
        EXPECT_NEAR(grandchild.LocalToWorldMatrix()[column][row], expected[column][row], Tolerance) << change.what;
    ExpectNear(grandchild.Position(), Vector3(expected[3]));
    // The fourth component 1 marks a point, so the translation counts too.
    ExpectNear(grandchild.TransformPoint({0, 0, 1}), Vector3(expected * Engine::Vector4(0, 0, 1, 1)));
    ExpectSameRotation(grandchild.Rotation(), ComposedRotation(grandchild));
    // At least one notice must come, though the grandchild's own local values have not changed.
    // The exact number is left open, as a change may send more than one.
    EXPECT_GT(watcher.moves, movesBefore) << change.what;
  }
}

TEST_F(TransformTest, SettingThePlacementItHasMovesNothing) {
  Engine::Transform& parent = Make("Parent");
  parent.SetLocalPosition({1, 2, 3});
  Engine::Transform& child = Make("Child", &parent);
  child.SetLocalPosition({1, 0, 2});
  // The components give 0.36 + 0.64 = 1, a rotation of unit length.
  child.SetLocalRotation(Quaternion(0.6f, 0, 0.8f, 0));
  child.SetLocalScale({1, 2, 1});
  struct Same {
    const char* what;
    void (*apply)(Engine::Transform& parent, Engine::Transform& child);
  };
  // The parent is neither turned nor scaled and the positions are whole numbers, so the child's
  // local (1, 0, 2) and world (2, 2, 5) convert into each other exactly. With rounding on the way,
  // setting the same world position could count as a tiny move.
  const Same sames[] = {
      {"local position", [](auto&, auto& c) { c.SetLocalPosition(c.LocalPosition()); }},
      {"local rotation", [](auto&, auto& c) { c.SetLocalRotation(c.LocalRotation()); }},
      {"local scale", [](auto&, auto& c) { c.SetLocalScale(c.LocalScale()); }},
      {"world position", [](auto&, auto& c) { c.SetPosition(c.Position()); }},
      {"world rotation", [](auto&, auto& c) { c.SetRotation(c.Rotation()); }},
      {"both at once", [](auto&, auto& c) { c.SetPositionAndRotation(c.Position(), c.Rotation()); }},
      {"the parent's position", [](auto& p, auto&) { p.SetPosition(p.Position()); }},
  };
  MoveCounter watcher;
  watcher.Watch(child);
  for (const Same& same : sames) {
    // The setup above has moved the child, so the flag is cleared before each row to show only
    // what that row does.
    child.hasChanged = false;
    same.apply(parent, child);
    EXPECT_EQ(watcher.moves, 0) << same.what;
    EXPECT_FALSE(child.hasChanged) << same.what;
  }
  parent.SetPosition({1, 2, 4});
  // The count covers the whole test: no notice from the rows above, and one for the parent's real
  // move, which reaches the child as well.
  EXPECT_EQ(watcher.moves, 1);
  EXPECT_TRUE(child.hasChanged);
}

TEST_F(TransformTest, AWatcherAndItsTransformEndInEitherOrder) {
  Engine::Transform& t = Make("Watched");
  MoveCounter staying;
  staying.Watch(t);
  {
    MoveCounter leaving;
    leaving.Watch(t);
    t.SetLocalPosition({1, 0, 0});
    // Two watchers can follow one transform, and each hears the move. The inner one then ends
    // first and must take itself off the transform, or the next move would call an object that is
    // gone.
    EXPECT_EQ(leaving.moves, 1);
  }
  t.SetLocalPosition({2, 0, 0});  // heard by the one still there only
  EXPECT_EQ(staying.moves, 2);
  // Stopping early leaves the transform alive, and the move to 3 is no longer counted.
  staying.StopWatching();
  t.SetLocalPosition({3, 0, 0});
  EXPECT_EQ(staying.moves, 2);

  MoveCounter outliving;
  outliving.Watch(t);
  EXPECT_EQ(outliving.Watched(), &t);
  // Now the transform goes first. It has to tell its watcher, whose pointer turns null, and the
  // reference t must not be used from here on.
  runtime->DestroyImmediate(&t.gameObject());
  EXPECT_EQ(outliving.Watched(), nullptr);
}

struct TurnCase {
  // This becomes part of the test's name, for which GoogleTest takes only letters and digits, each
  // name once.
  const char* what;
  Vector3 euler;
  Vector3 input;
  Vector3 expected;
};

class EulerConventionTest : public ::testing::TestWithParam<TurnCase> {};

TEST_P(EulerConventionTest, TurnsAsTheWorldFrameSays) {
  // The product turns the input vector. In RollBeforeYaw, (1, 0, 0) rolls up to (0, 1, 0), which
  // the yaw leaves alone; with the yaw first it would end at (0, 0, -1).
  ExpectNear(Math::Euler(GetParam().euler) * GetParam().input, GetParam().expected);
}

// z first, then x, then y: the two-axis cases tell the order apart.
INSTANTIATE_TEST_SUITE_P(
    Turns, EulerConventionTest,
    ::testing::Values(TurnCase{"YawTurnsForwardToRight", {0, 90, 0}, {0, 0, 1}, {1, 0, 0}},
                      TurnCase{"PitchTurnsForwardDown", {90, 0, 0}, {0, 0, 1}, {0, -1, 0}},
                      TurnCase{"RollTurnsRightUp", {0, 0, 90}, {1, 0, 0}, {0, 1, 0}},
                      TurnCase{"RollBeforeYaw", {0, 90, 90}, {1, 0, 0}, {0, 1, 0}},
                      TurnCase{"PitchBeforeYaw", {90, 90, 0}, {0, 0, 1}, {0, -1, 0}},
                      TurnCase{"RollBeforePitch", {90, 0, 90}, {1, 0, 0}, {0, 0, 1}}),
    [](const ::testing::TestParamInfo<TurnCase>& info) { return std::string(info.param.what); });

class EulerRoundTripTest : public ::testing::TestWithParam<Vector3> {};

TEST_P(EulerRoundTripTest, EulerAnglesGiveBackTheSameRotation) {
  Quaternion rotation = Math::Euler(GetParam());
  Vector3 angles = Math::EulerAngles(rotation);
  // Rotations are compared here because at a pitch of 90 or -90 degrees many sets of angles
  // describe the same one, and another set than the input may come back.
  ExpectSameRotation(Math::Euler(angles), rotation);
  for (int axis = 0; axis < 3; ++axis) {
    EXPECT_GE(angles[axis], 0.0f);
    EXPECT_LT(angles[axis], 360.0f);
  }
  // Away from the poles the angles themselves come back (modulo 360).
  if (std::fabs(GetParam().x) < 90.0f) {
    for (int axis = 0; axis < 3; ++axis) {
      // Adding two full turns makes the angle positive before fmod, which keeps the sign of its
      // input. So -120 becomes 600 and then 240, while 300 becomes 1020 and then 300 again.
      float expected = std::fmod(GetParam()[axis] + 720.0f, 360.0f);
      float difference = std::fabs(angles[axis] - expected);
      // The shorter way round the circle counts: 359.995 against an expected 0 is 0.005 off, not
      // 359.995.
      EXPECT_LT(std::min(difference, 360.0f - difference), 0.01f) << "axis " << axis;
    }
  }
}

// Pitches of 89.5 and -89.5 sit just inside the poles, where the angles themselves must still come
// back. At 90 and -90 only the rotation and the range of the angles are checked.
INSTANTIATE_TEST_SUITE_P(Angles, EulerRoundTripTest,
                         ::testing::Values(Vector3(0, 0, 0), Vector3(10, 20, 30), Vector3(-30, 45, 170),
                                           Vector3(80, -120, 60), Vector3(45, 300, -15), Vector3(89.5f, 10, 20),
                                           Vector3(-89.5f, 200, -40), Vector3(90, 30, 0), Vector3(-90, 0, 70),
                                           Vector3(0, 180, 0), Vector3(0, 0, 359.5f)));

}  // namespace
