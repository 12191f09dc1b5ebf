/*
 * Checks spline evaluation, length measuring and knot editing on containers built from scene text
 * or by calls. The loaders put one container at /Road, and the tests read it back through
 * EvaluateLocal and LocalLength, in the container's own space, or through Evaluate and Length,
 * which apply its placement. Expected values come from plain geometry: a 100 m line, a circle, a
 * quarter roll. The last test listens to the static Changed event through a free function and a
 * namespace-level vector, so it clears the vector first and unsubscribes before checking.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <tuple>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/splines/SplineContainer.h"
#include "support/EngineFixture.h"

namespace {

using Engine::BezierKnot;
using Engine::SplineContainer;
using Engine::SplineModification;
using Engine::Vector3;

// The handle length that makes a cubic Bézier follow a quarter circle most closely.
constexpr float QuarterHandle = 0.5522847498f;

// The tolerance is absolute and applies to each axis by itself, so the distance between the points
// may be slightly larger than it. A failing axis does not stop the other two from being reported.
void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class SplineContainerTest : public Test::EngineFixture {
 protected:
  // Both arguments are spliced into the JSON as they stand. The placement follows the closing
  // quote of the name directly, so unless empty it must begin with a comma; splines must be a
  // complete array.
  SplineContainer& Load(const std::string& splines, const std::string& placement = "") {
    LoadScene(R"({"scene": "S", "objects": [{"name": "Road")" + placement +
              R"(, "components": [{"type": "Engine.SplineContainer", "splines": )" + splines + "}]}]}");
    return *FindComponent<SplineContainer>("/Road");
  }
  // A straight 100 m along +z with its handles at the thirds, so t runs evenly along it.
  SplineContainer& LoadStraight(const std::string& placement = "") {
    // The control points along z are 0, 33.33, 66.67 and 100, which reduces the cubic to 100 * t.
    // The handles of length 10 point outwards past the ends and shape no segment of an open
    // spline.
    return Load(R"([{"knots": [
      {"position": [0, 0, 0], "tangentIn": [0, 0, -10], "tangentOut": [0, 0, 33.333333], "rotation": [0, 0, 0]},
      {"position": [0, 0, 100], "tangentIn": [0, 0, -33.333333], "tangentOut": [0, 0, 10], "rotation": [0, 0, 0]}]}])",
                placement);
  }
  // A closed circle of radius r about the origin in the xz plane, one Bézier segment per quarter.
  SplineContainer& LoadCircle(float r) {
    // Starts with no splines, so the one added next gets the index that the tests read as 0.
    SplineContainer& container = Load("[]");
    int spline = container.AddSpline(true);
    float h = QuarterHandle * r;
    const Vector3 points[] = {{r, 0, 0}, {0, 0, r}, {-r, 0, 0}, {0, 0, -r}};
    // Each direction is the way of travel at the point of the same index, at right angles to its
    // radius. The incoming handle is its negative, which keeps the curve smooth through the knot;
    // for r = 50 both are about 27.6 long.
    const Vector3 directions[] = {{0, 0, 1}, {-1, 0, 0}, {0, 0, -1}, {1, 0, 0}};
    for (int k = 0; k < 4; ++k) {
      container.AddKnot(spline, BezierKnot{points[k], -directions[k] * h, directions[k] * h, Vector3(0.0f)});
    }
    return container;
  }
};

TEST_F(SplineContainerTest, AStraightSplineIsALineWithItsLengthAndUpFromContent) {
  SplineContainer& road = LoadStraight();
  for (float t : {0.0f, 0.25f, 0.5f, 0.9f, 1.0f}) {
    SCOPED_TRACE(t);
    Engine::SplineSample sample = road.EvaluateLocal(0, t);
    ExpectNear(sample.position, {0, 0, 100 * t}, 1e-3f);
    // The tangent is the derivative by t and not a unit vector: three times the handle of 33.33
    // gives 100 at every t.
    ExpectNear(sample.tangent, {0, 0, 100}, 1e-3f);
    ExpectNear(sample.up, {0, 1, 0}, 1e-6f);
  }
  // Under a millimetre per hundred metres.
  EXPECT_NEAR(road.LocalLength(0), 100, 1e-3f);
  EXPECT_NEAR(road.Length(0), 100, 1e-3f);
  // Values of t outside 0 to 1 are held at the nearest end instead of extending the line.
  ExpectNear(road.EvaluateLocal(0, -1).position, {0, 0, 0}, 1e-6f);
  ExpectNear(road.EvaluateLocal(0, 2).position, {0, 0, 100}, 1e-3f);
}

TEST_F(SplineContainerTest, TheWorldFrameGoesThroughTheContainersPlacement) {
  SplineContainer& road = LoadStraight(R"(, "position": [5, 1, -10], "rotation": [0, 90, 0], "scale": [2, 2, 2])");
  // The local midpoint (0, 0, 50) is scaled to (0, 0, 100), turned to (100, 0, 0) and moved by (5,
  // 1, -10), which gives (105, 1, -10).
  Engine::SplineSample sample = road.Evaluate(0, 0.5f);
  // Yaw 90 turns +z towards +x; the scale doubles the distances.
  ExpectNear(sample.position, {105, 1, -10}, 1e-3f);
  // Normalized first, since this line is about direction alone; up is compared as it comes and so
  // must already have unit length.
  ExpectNear(glm::normalize(sample.tangent), {1, 0, 0}, 1e-5f);
  ExpectNear(sample.up, {0, 1, 0}, 1e-5f);
  // Length follows the scale while LocalLength ignores it. The tolerance doubles with the
  // distance.
  EXPECT_NEAR(road.Length(0), 200, 2e-3f);
  EXPECT_NEAR(road.LocalLength(0), 100, 1e-3f);
}

TEST_F(SplineContainerTest, FourQuarterSegmentsMakeAClosedCircle) {
  constexpr float R = 50;
  SplineContainer& circle = LoadCircle(R);
  ASSERT_EQ(circle.Splines()[0].SegmentCount(), 4);
  float worst = 0;
  // 400 steps put 100 samples on each quarter, so both the knots and the arcs between them are
  // covered. The error is kept as a fraction of the radius.
  for (int i = 0; i <= 400; ++i) {
    Vector3 p = circle.EvaluateLocal(0, static_cast<float>(i) / 400).position;
    EXPECT_EQ(p.y, 0);
    worst = std::max(worst, std::abs(glm::length(p) - R) / R);
  }
  EXPECT_LT(worst, 1e-3f);
  EXPECT_GT(worst, 0);  // a Bézier only approximates the arc
  // The closing segment ends where the spline began.
  ExpectNear(circle.EvaluateLocal(0, 1).position, {R, 0, 0}, 1e-4f);
  // An eighth of the way round is the middle of the first of four segments, which by symmetry lies
  // at 45 degrees, near (35.36, 0, 35.36).
  ExpectNear(circle.EvaluateLocal(0, 0.125f).position, R * Vector3(std::sqrt(0.5f), 0, std::sqrt(0.5f)), R * 1e-3f);
  const float circumference = 2 * std::numbers::pi_v<float> * R;
  EXPECT_NEAR(circle.LocalLength(0), circumference, circumference * 5e-4f);
}

TEST_F(SplineContainerTest, UpTurnsSmoothlyFromOneKnotsOrientationToTheNext) {
  // The knots differ by a roll of 90 degrees about the direction of travel, so up must have rolled
  // 45 degrees halfway. The handles that no segment uses are left out of the content.
  SplineContainer& road = Load(R"([{"knots": [
      {"position": [0, 0, 0], "tangentOut": [0, 0, 10], "rotation": [0, 0, 0]},
      {"position": [0, 0, 30], "tangentIn": [0, 0, -10], "rotation": [0, 0, 90]}]}])");
  ExpectNear(road.EvaluateLocal(0, 0).up, {0, 1, 0}, 1e-6f);
  ExpectNear(road.EvaluateLocal(0, 0.5f).up, Engine::Math::Up(Engine::Math::Euler(0, 0, 45)), 1e-5f);
  ExpectNear(road.EvaluateLocal(0, 1).up, Engine::Math::Up(Engine::Math::Euler(0, 0, 90)), 1e-5f);
}

// One call of the event. The length is copied during the call because later edits change the
// spline; the pointer serves to check which spline was reported.
struct Change {
  const Engine::Spline* spline;
  int knot;
  SplineModification kind;
  float lengthSeen;
};

// Lives outside the test because Record is a free function with no object to carry state.
std::vector<Change> changes;
void Record(const Engine::Spline& spline, int knot, SplineModification kind) {
  changes.push_back({&spline, knot, kind, spline.Length()});
}

TEST_F(SplineContainerTest, EveryEditRaisesTheChangeWithTheSplineMeasuredAgain) {
  SplineContainer& road = LoadStraight();
  changes.clear();
  SplineContainer::Changed.Subscribe(Engine::Delegate<const Engine::Spline&, int, SplineModification>::Free<&Record>());
  road.SetKnot(0, 1, BezierKnot{{0, 0, 50}, {0, 0, -10}, {0, 0, 10}, {}});
  road.AddKnot(0, BezierKnot{{0, 0, 80}, {0, 0, -10}, {0, 0, 10}, {}});
  // Inserts at index 1: the knots at z = 0, 50, 80 become 0, 20, 50, 80. Removing the first then
  // leaves 20 to 80, hence the final length of 60.
  road.AddKnot(0, BezierKnot{{0, 0, 20}, {0, 0, -5}, {0, 0, 5}, {}}, 1);
  road.RemoveKnot(0, 0);
  road.SetKnot(0, 7, BezierKnot{});  // no such knot: nothing changes
  road.RemoveKnot(3, 0);
  // Changed is static, so a subscription left in place would outlast this test. The delegate is
  // built again from the same function, which is enough to find the earlier one.
  SplineContainer::Changed.Unsubscribe(Engine::Delegate<const Engine::Spline&, int, SplineModification>::Free<&Record>());
  const Engine::Spline* spline = &road.Splines()[0];
  ASSERT_EQ(changes.size(), 4u);
  EXPECT_EQ(std::make_tuple(changes[0].spline, changes[0].knot, changes[0].kind), std::make_tuple(spline, 1, SplineModification::KnotSet));
  // Seeing 50 instead of the old 100 inside the callback shows that the length is measured again
  // before the event is raised.
  EXPECT_NEAR(changes[0].lengthSeen, 50, 1e-3f);
  EXPECT_EQ(std::make_tuple(changes[1].knot, changes[1].kind), std::make_tuple(2, SplineModification::KnotAdded));
  EXPECT_NEAR(changes[1].lengthSeen, 80, 1e-3f);
  EXPECT_EQ(std::make_tuple(changes[2].knot, changes[2].kind), std::make_tuple(1, SplineModification::KnotAdded));
  EXPECT_EQ(std::make_tuple(changes[3].knot, changes[3].kind), std::make_tuple(0, SplineModification::KnotRemoved));
  EXPECT_NEAR(road.LocalLength(0), 60, 1e-3f);
  EXPECT_EQ(road.Splines()[0].knots.front().position, Vector3(0, 0, 20));
}

}  // namespace
