#include "engine/render/GlMeshBatches.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/render/Mesh.h"

namespace {

using Engine::GlMeshBatches;
using Engine::Matrix4;
using Engine::Vector3;

const Engine::Color Opaque(1, 1, 1, 1);
const Engine::Color SeeThrough(1, 1, 1, 0.5f);

// Makes mesh one triangle spanning a box of the given size around the origin.
void Box(Engine::Mesh& mesh, const Vector3& size) {
  mesh.vertices = {-size * 0.5f, size * 0.5f, Vector3(size.x * 0.5f, -size.y * 0.5f, 0)};
  mesh.triangles = {0, 1, 2};
  mesh.RecalculateBounds();
}

Matrix4 At(float x, float y, float z) { return glm::translate(Matrix4(1.0f), Vector3(x, y, z)); }

// The distance along z of every instance, in the order the groups draw them.
std::vector<float> DrawnDepths(const GlMeshBatches& batches) {
  std::vector<float> depths;
  for (const GlMeshBatches::Group& group : batches.Groups())
    for (int i = group.first; i < group.first + group.count; ++i)
      depths.push_back(batches.Instances()[static_cast<size_t>(i)].localToWorld[3].z);
  return depths;
}

std::vector<const Engine::Mesh*> MeshOrder(const GlMeshBatches& batches) {
  std::vector<const Engine::Mesh*> order;
  for (const GlMeshBatches::Group& group : batches.Groups()) order.push_back(group.mesh);
  return order;
}

class GlMeshBatchesTest : public testing::Test {
 protected:
  void SetUp() override {
    for (Engine::Mesh* small : {&cube, &sphere, &glass}) Box(*small, Vector3(1));
    Box(road, Vector3(4, 0.1f, 200));
  }

  Engine::Mesh cube;
  Engine::Mesh sphere;
  Engine::Mesh glass;
  // A long strip of road, its middle far ahead but its near end under the eye.
  Engine::Mesh road;
  GlMeshBatches batches;
};

TEST_F(GlMeshBatchesTest, OpaqueGroupsAndTheirInstancesGoNearestFirstWhateverTheOrderAdded) {
  batches.Add(cube, At(0, 0, 30), Opaque);
  batches.Add(sphere, At(0, 0, 50), Opaque);
  batches.Add(cube, At(0, 0, 10), Opaque);
  batches.Add(sphere, At(0, 0, 5), Opaque);
  batches.Add(cube, At(0, 0, 20), Opaque);
  batches.Build(Vector3(0));

  EXPECT_EQ(MeshOrder(batches), (std::vector<const Engine::Mesh*>{&sphere, &cube}));
  EXPECT_EQ(DrawnDepths(batches), (std::vector<float>{5, 50, 10, 20, 30}));

  batches.Clear();
  batches.Add(cube, At(0, 0, 30), Opaque);
  batches.Add(sphere, At(0, 0, 50), Opaque);
  batches.Build(Vector3(0, 0, 60));
  EXPECT_EQ(MeshOrder(batches), (std::vector<const Engine::Mesh*>{&sphere, &cube})) << "measured from the eye";
}

TEST_F(GlMeshBatchesTest, DistanceIsToTheNearestPointOfThePlacedBoxNotItsCentre) {
  batches.Add(cube, At(0, 0, 3), Opaque);
  batches.Add(road, At(0, -1, 100), Opaque);
  batches.Build(Vector3(0));
  EXPECT_EQ(MeshOrder(batches), (std::vector<const Engine::Mesh*>{&road, &cube}));

  batches.Clear();
  // Turned a quarter round, the strip runs sideways and its near end is 100 away.
  batches.Add(cube, At(0, 0, 3), Opaque);
  batches.Add(road, At(0, -1, 100) * glm::rotate(Matrix4(1.0f), glm::radians(90.0f), Vector3(0, 1, 0)), Opaque);
  batches.Build(Vector3(0));
  EXPECT_EQ(MeshOrder(batches), (std::vector<const Engine::Mesh*>{&cube, &road}));
}

TEST_F(GlMeshBatchesTest, SeeThroughGroupsFollowTheOpaqueOnesWithTheirInstancesInTheOrderAdded) {
  batches.Add(glass, At(0, 0, 1), SeeThrough);
  batches.Add(glass, At(0, 0, 40), SeeThrough);
  batches.Add(glass, At(0, 0, 2), SeeThrough);
  batches.Add(cube, At(0, 0, 90), Opaque);
  batches.Build(Vector3(0));

  ASSERT_EQ(batches.Groups().size(), 2u);
  EXPECT_FALSE(batches.Groups()[0].blended);
  EXPECT_TRUE(batches.Groups()[1].blended);
  EXPECT_EQ(DrawnDepths(batches), (std::vector<float>{90, 1, 40, 2}));
}

TEST_F(GlMeshBatchesTest, EquallyNearGroupsKeepTheOrderTheyWereAddedIn) {
  // Whichever mesh sits lower in memory, the one added first is drawn first.
  for (const bool cubeFirst : {true, false}) {
    batches.Clear();
    Engine::Mesh& first = cubeFirst ? cube : sphere;
    Engine::Mesh& second = cubeFirst ? sphere : cube;
    batches.Add(first, At(0, 0, 10), Opaque);
    batches.Add(second, At(0, 0, 10), Opaque);
    batches.Build(Vector3(0));
    EXPECT_EQ(MeshOrder(batches), (std::vector<const Engine::Mesh*>{&first, &second}));
  }
}

}  // namespace
