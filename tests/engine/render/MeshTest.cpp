#include <gtest/gtest.h>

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
  mesh.vertices = {{-1, 0, -1}, {-1, 1, 0}, {1, 1, 0}, {1, 0, -1}, {-1, 0, 1}, {1, 0, 1}};
  mesh.triangles = {0, 1, 2, 1, 4, 5};
}

TEST(MeshTest, NormalsFollowClockwiseFrontsAndAverageSharedVertices) {
  Mesh mesh;
  MakeRoof(mesh);
  mesh.RecalculateNormals();
  ASSERT_EQ(mesh.normals.size(), 6u);
  const float s = std::sqrt(0.5f);
  ExpectNear(mesh.normals[0], {0, s, -s});
  ExpectNear(mesh.normals[4], {0, s, s});
  // Vertex 1 belongs to both slopes of equal area: the mean points straight up.
  ExpectNear(mesh.normals[1], {0, 1, 0});
  // Unused vertex 3 gets no direction.
  ExpectNear(mesh.normals[3], {0, 0, 0});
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
  EXPECT_TRUE(mesh.vertices.empty());
  EXPECT_TRUE(mesh.normals.empty());
  EXPECT_TRUE(mesh.triangles.empty());
  ExpectNear(mesh.Bounds().size, {0, 0, 0});
  EXPECT_GT(mesh.Revision(), before);
}

TEST(MeshTest, AppendPlacesTintsAndKeepsMirroredFacesOutward) {
  Mesh cube;
  ASSERT_TRUE(Engine::BuiltinShapes::Build("cube", cube));
  Mesh merged;
  const Engine::Matrix4 mirror = glm::scale(Engine::Matrix4(1.0f), Vector3(-1, 1, 1));
  merged.Append(cube, mirror, Engine::Color(1, 0, 0));
  ASSERT_EQ(merged.vertices.size(), cube.vertices.size());
  ASSERT_EQ(merged.colors.size(), merged.vertices.size());
  EXPECT_EQ(merged.colors[0], Engine::Color(1, 0, 0));
  const std::vector<Vector3> carried = merged.normals;
  merged.RecalculateNormals();
  for (size_t i = 0; i < carried.size(); ++i) ExpectNear(merged.normals[i], carried[i]);
  for (size_t i = 0; i < merged.vertices.size(); ++i) EXPECT_GT(glm::dot(merged.normals[i], merged.vertices[i]), 0.0f);
}

}  // namespace
