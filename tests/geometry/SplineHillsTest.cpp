/*
 * Generates hills beside a straight road and checks the grid, the shading, the noise, the profiles
 * and the collider. The fixture builds the scene text, and the tests then read the mesh from the
 * MeshFilter or call Generate again after changing a field. Expected positions are worked out from
 * the same SignedRandom and EvaluateSection functions that the tests can call directly. Where
 * exact heights matter, both variations are set to 0 so that noise plays no part.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshFilter.h"
#include "geometry/SplineHills.h"
#include "engine/physics/PhysicsTestScene.h"
#include "support/EngineFixture.h"

namespace {

using Engine::Vector3;
using Zolta::SplineHills;

class SplineHillsTest : public Test::EngineFixture {
 protected:
  // A straight road of the given length along +z; the hills on their own object beside it.
  SplineHills& Load(float length, const std::string& hillFields, const std::string& extraObjects = "") {
    // Handles of a third of the length space the four Bezier control points evenly, for example 0,
    // 20, 40 and 60 for a 60 m road. The curve is then straight and runs at constant speed, so
    // distance along it equals z.
    const std::string end = std::to_string(length);
    const std::string handle = std::to_string(length / 3);
    // The extra objects are pasted in between the road and the hills, so a non-empty extraObjects
    // has to end with a comma or the scene is not valid JSON.
    LoadScene(R"({"scene": "S", "objects": [{"name": "Road", "components": [
      {"type": "Engine.SplineContainer", "splines": [{"knots": [
        {"position": [0, 0, 0], "tangentOut": [0, 0, )" + handle + R"(]},
        {"position": [0, 0, )" + end + R"(], "tangentIn": [0, 0, -)" + handle + R"(]}]}]}]},)" + extraObjects +
              R"({"name": "Hills", "layer": "Water", "components": [{"type": "Engine.MeshFilter"},
        {"type": "Zolta.SplineHills", "splineContainer": "/Road#Engine.SplineContainer")" + hillFields + "}]}]}");
    return *FindComponent<SplineHills>("/Hills");
  }
  // Dereferences the mesh without a check, so call it only in scenes where hills were generated.
  const Engine::Mesh& Shown() { return *FindComponent<Engine::MeshFilter>("/Hills")->SharedMesh(); }
};

TEST_F(SplineHillsTest, SignedRandomHashesSeedRowColumnAndChannel) {
  SplineHills hills;
  // Pins the hash for the default seed to a fixed number. A change to the hash would reshape hills
  // in existing scenes, and this line would show it.
  EXPECT_FLOAT_EQ(hills.SignedRandom(0, 1, 0), -0.14981478f);
  hills.seed = 0;
  // All-zero input lands exactly on the lower end of the range, which is included. The upper end,
  // 1, is not.
  EXPECT_EQ(hills.SignedRandom(0, 0, 0), -1.0f);
  hills.seed = 12345;
  for (int z = 0; z < 50; ++z) {
    float value = hills.SignedRandom(z, 3, 1);
    EXPECT_GE(value, -1.0f);
    EXPECT_LT(value, 1.0f);
  }
  // Channel 0 moves a vertex in height and channel 1 moves it sideways, so the two must differ for
  // the same row and column.
  EXPECT_NE(hills.SignedRandom(0, 1, 0), hills.SignedRandom(0, 1, 1));
}

TEST_F(SplineHillsTest, TheGridHasARowPerLengthResolutionAndAColumnPerWidthStep) {
  struct Case {
    float length;
    const char* fields;
    int rows;     // N
    int columns;  // W
  };
  // With the defaults, 100 m in rows of 10 m gives 10 rows and 5 columns, so 11 * 6 = 66 vertices
  // and 100 triangles. A row length of 6 gives 100 / 6 = 16.7, which becomes 17 rows.
  const Case cases[] = {
      {100, R"(, "flatShading": false)", 10, 5},
      {100, R"(, "flatShading": false, "lengthResolution": 6, "widthResolution": 3)", 17, 3},
      {15, R"(, "flatShading": false)", 2, 5},  // shorter than two rows still gets two
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fields);
    Load(c.length, c.fields);
    EXPECT_EQ(Shown().Vertices().size(), static_cast<size_t>((c.rows + 1) * (c.columns + 1)));
    EXPECT_EQ(Shown().TriangleCount(), static_cast<size_t>(2 * c.rows * c.columns));
    EXPECT_EQ(Shown().Uv().size(), Shown().Vertices().size());
    // The next case loads objects with the same names, so the old ones have to go first or the
    // look-up by path could find them.
    runtime->DestroyImmediate(Find("/Hills"));
    runtime->DestroyImmediate(Find("/Road"));
  }
}

TEST_F(SplineHillsTest, FlatShadingGivesEveryTriangleItsOwnVerticesFacingUpOnBothSides) {
  for (const char* side : {"Left", "Right"}) {
    SCOPED_TRACE(side);
    SplineHills& hills = Load(100, std::string(R"(, "side": ")") + side + "\"");
    const Engine::Mesh& mesh = Shown();
    EXPECT_EQ(&mesh, hills.GeneratedMesh());
    EXPECT_EQ(mesh.Name(), std::string("Spline Hills ") + side);
    EXPECT_EQ(mesh.Vertices().size(), 6u * 10 * 5);
    EXPECT_EQ(mesh.TriangleCount(), 2u * 10 * 5);
    // No vertex is shared between triangles, so the index list simply counts up from 0.
    for (size_t k = 0; k < mesh.Triangles().size(); ++k) EXPECT_EQ(mesh.Triangles()[k], static_cast<int>(k));
    // Mirroring a triangle in x reverses its winding, so the two sides need opposite index orders
    // for their faces to look up.
    for (const Vector3& normal : mesh.Normals()) EXPECT_GT(normal.y, 0) << "a face looks down";
    const float sign = std::string(side) == "Right" ? 1.0f : -1.0f;
    // The inner edge lies 8 m from the road's centre, on negative x for Left and positive x for
    // Right. The limit of 7.99 leaves a little room for rounding.
    for (const Vector3& v : mesh.Vertices()) EXPECT_GT(v.x * sign, 7.99f);
    runtime->DestroyImmediate(Find("/Hills"));
    runtime->DestroyImmediate(Find("/Road"));
  }
}

TEST_F(SplineHillsTest, TheInnerEdgeLiesOnTheGroundAtTheOffsetWithoutNoise) {
  SplineHills& hills =
      Load(300, R"(, "side": "Right", "flatShading": false, "roadSections": "/Sections#Zolta.SplineRoadSections")",
           R"({"name": "Sections", "components": [{"type": "Zolta.SplineRoadSections", "sections": [{}]}]},)");
  const Engine::Mesh& mesh = Shown();
  // The vertices are stored row by row, so i * columns is the inner vertex of row i. Five width
  // steps make six vertices per row.
  const int columns = hills.widthResolution + 1;
  for (int i = 0; i <= 30; ++i) {
    SCOPED_TRACE(i);
    const Vector3& inner = mesh.Vertices()[static_cast<size_t>(i * columns)];
    const float distance = 10.0f * static_cast<float>(i);
    EXPECT_NEAR(inner.y, 0, 1e-5f);
    EXPECT_NEAR(inner.z, distance, 2e-3f);
    // The default section pulls the inner edge from 8 m to 4 m between 100 and 150 m, and the edge
    // has to follow it in all 31 rows.
    EXPECT_NEAR(inner.x, Zolta::SplineRoadSections::EvaluateSection(distance, Zolta::RoadSection{}, 8, 4), 1e-3f);
  }
  // Column 1 (v = 0.2) carries 1/17 of the noise, the outer column all of it.
  const Vector3& first = mesh.Vertices()[1];
  const Vector3& outer = mesh.Vertices()[5];
  // The band is 30 m wide in five steps, so column 1 lies 6 m and column 5 lies 30 m beyond the
  // inner edge at 8. Sideways noise has an amplitude of 0.5 and height noise one of 1.25.
  EXPECT_NEAR(first.x, 8 + 6 + 0.5f * hills.SignedRandom(0, 1, 1) / 17, 1e-4f);
  EXPECT_NEAR(outer.x, 8 + 30 + 0.5f * hills.SignedRandom(0, 5, 1), 1e-4f);
  EXPECT_NEAR(outer.y, 0.2f * 8 + 1.25f * hills.SignedRandom(0, 5, 0), 1e-4f);
}

TEST_F(SplineHillsTest, ProfilesReadFromContentAndTheSameSettingsGiveTheSameHills) {
  SplineHills& hills = Load(60, R"(, "lengthProfile": [[0, 1], [1, 1]], "widthProfile": [[0, 0], [1, 0.5]],
    "heightVariation": 0, "horizontalVariation": 0, "maxHeight": 4)");
  EXPECT_EQ(hills.lengthProfile.keys, (std::vector<Engine::Vector2>{{0, 1}, {1, 1}}));
  // This has to be a copy. Generate fills the same mesh again, so a reference would compare the
  // new vertices with themselves.
  const std::vector<Vector3> first = Shown().Vertices();
  float highest = 0;
  for (const Vector3& v : first) highest = std::max(highest, v.y);
  // The peak is maxHeight times both profiles at their highest: 4 * 1 * 0.5 = 2.
  EXPECT_NEAR(highest, 2, 1e-5f);
  hills.Generate();
  EXPECT_EQ(Shown().Vertices(), first);
  EXPECT_EQ(&Shown(), hills.GeneratedMesh());  // reused, not made anew
}

TEST_F(SplineHillsTest, TheColliderFollowsTheMeshAndAnswersOnlyItsLayer) {
  SplineHills& hills = Load(60, R"(, "side": "Right", "heightVariation": 0, "horizontalVariation": 0)");
  ASSERT_NE(hills.Collider(), nullptr);
  EXPECT_EQ(hills.Collider()->mesh.Get(), hills.GeneratedMesh());
  Engine::RaycastHit hit;
  const int water = Engine::LayerMask::GetMask({"Water"});
  const int player = Engine::LayerMask::GetMask({"Player"});
  // Near the outer edge, close to the length profile's peak.
  ASSERT_TRUE(Engine::Physics::Raycast({37.9f, 50, 42}, {0, -1, 0}, hit, 100, water));
  EXPECT_EQ(hit.collider, hills.Collider());
  EXPECT_GT(hit.point.y, 4);
  // The ray misses, yet hit is used again below for its old height. The comparison there relies on
  // a miss leaving the earlier point in place.
  EXPECT_FALSE(Engine::Physics::Raycast({37.9f, 50, 42}, {0, -1, 0}, hit, 100, player));
  // A taller band: the collider is rebuilt from the new triangles.
  hills.maxHeight = 16;
  hills.Generate();
  Engine::RaycastHit higher;
  ASSERT_TRUE(Engine::Physics::Raycast({37.9f, 50, 42}, {0, -1, 0}, higher, 100, water));
  EXPECT_NEAR(higher.point.y, 2 * hit.point.y, 1e-2f);
  hills.generateCollider = false;
  hills.Generate();
  // Turning generation off keeps the collider component but disables it, so it can still be asked
  // for while rays pass through.
  EXPECT_FALSE(hills.Collider()->Enabled());
  EXPECT_FALSE(Engine::Physics::Raycast({37.9f, 50, 42}, {0, -1, 0}, hit, 100, water));
}

// A flat band 4 m high, a crate dropped onto it, a wide kinematic trigger volume through it.
TEST_F(SplineHillsTest, TheBandCarriesFallingBodiesAndMeetsNoKinematicVolume) {
  // The type has to be registered before the scene is loaded, because the scene text names it.
  Engine::TypeRegistry::AddComponent<PhysicsTest::ContactRecorder>();
  Load(60, R"(, "side": "Right", "heightVariation": 0, "horizontalVariation": 0, "maxHeight": 4,
    "lengthProfile": [[0, 1], [1, 1]], "widthProfile": [[0, 1], [1, 1]])",
       R"({"name": "Crate", "position": [25, 8, 30], "components": [)" + PhysicsTest::Dynamic + ", " + PhysicsTest::Box +
           ", " + PhysicsTest::Recorder + R"(]},
         {"name": "Sweeper", "position": [20, 3, 30], "scale": [200, 6, 1], "components": [)" +
           PhysicsTest::Kinematic + ", " + PhysicsTest::Trigger + ", " + PhysicsTest::Recorder + "]},");
  Advance(2);
  // The order matters: the crate falls through the volume before it lands on the band.
  EXPECT_EQ(FindComponent<PhysicsTest::ContactRecorder>("/Crate")->entries,
            (PhysicsTest::Entries{"trigger Sweeper", "collision Hills"}));
  // The band's top is at 4, and the crate's centre rests half its height of 1 above it.
  EXPECT_NEAR(Find("/Crate")->transform().Position().y, 4.5f, 0.05f);
  // The volume also cuts through the band, but the crate is the one contact it may record.
  EXPECT_EQ(FindComponent<PhysicsTest::ContactRecorder>("/Sweeper")->entries, (PhysicsTest::Entries{"trigger Crate"}));
}

TEST_F(SplineHillsTest, WithoutASplineNothingIsGenerated) {
  LoadScene(R"({"scene": "S", "objects": [{"name": "Road", "components": [{"type": "Engine.SplineContainer"}]},
    {"name": "Hills", "components": [{"type": "Engine.MeshFilter"},
      {"type": "Zolta.SplineHills", "splineContainer": "/Road#Engine.SplineContainer"}]}]})");
  // The container exists but holds no spline. No mesh is made, and the filter stays empty instead
  // of receiving an empty mesh.
  EXPECT_EQ(FindComponent<SplineHills>("/Hills")->GeneratedMesh(), nullptr);
  EXPECT_EQ(FindComponent<Engine::MeshFilter>("/Hills")->SharedMesh(), nullptr);
}

}  // namespace
