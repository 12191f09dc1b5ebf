/*
 * Checks the mesh container: the normals and bounds it works out, clearing, appending under a
 * transform, and builds put off until the first read. Most tests fill a mesh with the same small
 * roof through Edit(), ask for the derived data explicitly, then compare against values worked out
 * by hand. The later tests hand the mesh a build function instead and count how often it runs.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/render/BuiltinShapes.h"
#include "engine/render/Mesh.h"

namespace {

using Engine::Mesh;
using Engine::Vector3;

void ExpectNear(const Vector3& actual, const Vector3& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-5f);
  EXPECT_NEAR(actual.y, expected.y, 1e-5f);
  EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

// A roof of two triangles sharing the ridge: a slope facing -z and one facing +z.
void MakeRoof(Mesh& mesh) {
  // Edit() gives direct access to the stored arrays. Normals and bounds are not asked for here, so
  // a test that needs them must call the Recalculate methods itself.
  Engine::MeshGeometry& roof = mesh.Edit();
  roof.vertices = {{-1, 0, -1}, {-1, 1, 0}, {1, 1, 0}, {1, 0, -1}, {-1, 0, 1}, {1, 0, 1}};
  roof.triangles = {0, 1, 2, 1, 4, 5};
}

// Slope 0, 1, 2 has edges (0, 1, 1) and (2, 1, 1), whose cross product (0, 2, -2) normalizes to
// (0, s, -s). The other slope gives (0, 2, 2), so the sum at vertex 1 is (0, 4, 0), or straight
// up.
TEST(MeshTest, NormalsFollowClockwiseFrontsAndAverageSharedVertices) {
  Mesh mesh;
  MakeRoof(mesh);
  mesh.RecalculateNormals();
  ASSERT_EQ(mesh.Normals().size(), 6u);
  const float s = std::sqrt(0.5f);
  ExpectNear(mesh.Normals()[0], {0, s, -s});
  ExpectNear(mesh.Normals()[4], {0, s, s});
  // Vertex 1 belongs to both slopes of equal area: the mean points straight up.
  ExpectNear(mesh.Normals()[1], {0, 1, 0});
  // Unused vertex 3 gets no direction.
  ExpectNear(mesh.Normals()[3], {0, 0, 0});
}

TEST(MeshTest, BoundsEncloseAllVertices) {
  Mesh mesh;
  MakeRoof(mesh);
  mesh.RecalculateBounds();
  ExpectNear(mesh.Bounds().center, {0, 0.5f, 0});
  ExpectNear(mesh.Bounds().size, {2, 1, 2});
  ExpectNear(mesh.Bounds().Min(), {-1, 0, -1});
  ExpectNear(mesh.Bounds().Max(), {1, 1, 1});
}

TEST(MeshTest, ClearEmptiesEverythingAndCountsAsAChange) {
  Mesh mesh;
  MakeRoof(mesh);
  mesh.RecalculateNormals();
  mesh.RecalculateBounds();
  const unsigned before = mesh.Revision();
  mesh.Clear();
  EXPECT_TRUE(mesh.Vertices().empty());
  EXPECT_TRUE(mesh.Normals().empty());
  EXPECT_TRUE(mesh.Triangles().empty());
  ExpectNear(mesh.Bounds().size, {0, 0, 0});
  EXPECT_GT(mesh.Revision(), before);
}

// The x mirror reverses the winding of each triangle, so Append has to turn the indices round as
// well as the normals.
TEST(MeshTest, AppendPlacesTintsAndKeepsMirroredFacesOutward) {
  Mesh cube;
  ASSERT_TRUE(Engine::BuiltinShapes::Build("cube", cube));
  Mesh merged;
  const Engine::Matrix4 mirror = glm::scale(Engine::Matrix4(1.0f), Vector3(-1, 1, 1));
  merged.Append(cube, mirror, Engine::Color(1, 0, 0));
  ASSERT_EQ(merged.Vertices().size(), cube.Vertices().size());
  ASSERT_EQ(merged.Colors().size(), merged.Vertices().size());
  EXPECT_EQ(merged.Colors()[0], Engine::Color(1, 0, 0));
  // A copy, because RecalculateNormals overwrites the array. The recalculated normals come from
  // the winding alone, so they match the carried ones only if both were mirrored consistently.
  const std::vector<Vector3> carried = merged.Normals();
  merged.RecalculateNormals();
  for (size_t i = 0; i < carried.size(); ++i) ExpectNear(merged.Normals()[i], carried[i]);
  for (size_t i = 0; i < merged.Vertices().size(); ++i)
    EXPECT_GT(glm::dot(merged.Normals()[i], merged.Vertices()[i]), 0.0f);
}

// Every way to read a mesh runs its pending build first, and only the first read runs it.
TEST(MeshTest, PendingBuildRunsOnceOnTheFirstReadOfAnyKind) {
  struct Reader {
    const char* name;
    std::function<void(Mesh&)> read;
  };
  const Reader readers[] = {
      {"Vertices", [](Mesh& m) { m.Vertices(); }},
      {"Normals", [](Mesh& m) { m.Normals(); }},
      {"Uv", [](Mesh& m) { m.Uv(); }},
      {"Colors", [](Mesh& m) { m.Colors(); }},
      {"Triangles", [](Mesh& m) { m.Triangles(); }},
      {"Bounds", [](Mesh& m) { m.Bounds(); }},
      {"TriangleCount", [](Mesh& m) { m.TriangleCount(); }},
      {"Revision", [](Mesh& m) { m.Revision(); }},
      {"Edit", [](Mesh& m) { m.Edit(); }},
      {"AppendedElsewhere", [](Mesh& m) { Mesh().Append(m, Engine::Matrix4(1.0f), Engine::Color()); }},
      {"EnsureBuilt", [](Mesh& m) { m.EnsureBuilt(); }},
  };
  for (const Reader& reader : readers) {
    Mesh mesh;
    int builds = 0;
    // The builder calls Edit(), itself one of the reads listed above, so that nested call must not
    // start the build again. The counter is captured by reference and lives in the same loop pass
    // as the mesh.
    mesh.SetPendingBuild([&builds](Mesh& out) {
      ++builds;
      MakeRoof(out);
      out.RecalculateBounds();
    });
    EXPECT_TRUE(mesh.HasPendingBuild()) << reader.name;
    EXPECT_EQ(builds, 0) << reader.name;
    reader.read(mesh);
    EXPECT_EQ(builds, 1) << reader.name;
    EXPECT_FALSE(mesh.HasPendingBuild()) << reader.name;
    EXPECT_EQ(mesh.Vertices().size(), 6u) << reader.name;
    EXPECT_EQ(mesh.TriangleCount(), 2u) << reader.name;
    ExpectNear(mesh.Bounds().size, {2, 1, 2});
    EXPECT_EQ(builds, 1) << reader.name;
  }
}

TEST(MeshTest, PendingBuildReplacesHeldGeometryAndClearDropsIt) {
  Mesh mesh;
  MakeRoof(mesh);
  const unsigned before = mesh.Revision();
  // An ASSERT inside the lambda leaves only the lambda, not the test. The 24 vertices expected
  // next are the cube's alone; joined to the roof's 6 there would be 30.
  mesh.SetPendingBuild([](Mesh& out) { ASSERT_TRUE(Engine::BuiltinShapes::Build("cube", out)); });
  EXPECT_EQ(mesh.Vertices().size(), 24u);
  EXPECT_GT(mesh.Revision(), before) << "a GPU copy of the old geometry must be refreshed";

  mesh.SetPendingBuild([](Mesh& out) { MakeRoof(out); });
  mesh.Clear();
  EXPECT_FALSE(mesh.HasPendingBuild());
  EXPECT_TRUE(mesh.Vertices().empty());
}

}  // namespace
