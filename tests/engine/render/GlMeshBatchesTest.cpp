#include "engine/render/GlMeshBatches.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/Mesh.h"

namespace {

using Engine::Color;
using Engine::GlMeshBatches;
using Engine::Matrix4;
using Engine::Vector3;

Matrix4 At(float z) { return glm::translate(Matrix4(1.0f), Vector3(0, 0, z)); }

// Opaque draws go nearest first so the depth test spares shading what they hide; blended
// ones keep coming after, in the order they were asked for.
TEST(GlMeshBatchesTest, OpaqueGroupsAndTheirInstancesGoNearestFirstAndBlendedOnesLast) {
  Engine::Mesh far, near, glass;
  GlMeshBatches batches;
  batches.Clear();
  const Color opaque(1, 1, 1, 1), seeThrough(1, 1, 1, 0.5f);
  batches.Add(far, At(50), opaque);
  batches.Add(glass, At(1), seeThrough);
  batches.Add(near, At(30), opaque);
  batches.Add(far, At(40), opaque);
  batches.Add(near, At(5), opaque);
  batches.Add(glass, At(90), seeThrough);
  batches.Build(Vector3(0, 0, -10), Vector3(0, 0, 1));

  struct Expected {
    const Engine::Mesh* mesh;
    bool blended;
    std::vector<float> z;  // of its instances, in drawing order
  };
  const Expected expected[] = {{&near, false, {5, 30}}, {&far, false, {40, 50}}, {&glass, true, {1, 90}}};
  ASSERT_EQ(batches.Groups().size(), std::size(expected));
  for (size_t g = 0; g < std::size(expected); ++g) {
    const GlMeshBatches::Group& group = batches.Groups()[g];
    EXPECT_EQ(group.mesh, expected[g].mesh) << "group " << g;
    EXPECT_EQ(group.blended, expected[g].blended) << "group " << g;
    ASSERT_EQ(group.count, static_cast<int>(expected[g].z.size())) << "group " << g;
    for (int i = 0; i < group.count; ++i)
      EXPECT_EQ(batches.Instances()[static_cast<size_t>(group.first + i)].localToWorld[3].z, expected[g].z[i])
          << "group " << g << ", instance " << i;
  }
}

// Looking back down the road turns the order round.
TEST(GlMeshBatchesTest, TheNearestIsTakenAlongTheView) {
  Engine::Mesh a, b;
  GlMeshBatches batches;
  batches.Clear();
  batches.Add(a, At(10), Color(1, 1, 1, 1));
  batches.Add(b, At(20), Color(1, 1, 1, 1));
  batches.Build(Vector3(0, 0, 100), Vector3(0, 0, -1));
  ASSERT_EQ(batches.Groups().size(), 2u);
  EXPECT_EQ(batches.Groups()[0].mesh, &b);
  EXPECT_EQ(batches.Groups()[1].mesh, &a);
}

}  // namespace
