/*
 * Checks what a frame costs the GL renderer: draw calls, triangles and mesh uploads. Each test
 * loads the same level of 1200 objects sharing three meshes plus a particle burst, draws it, and
 * reads the renderer's counters. The tests then change one object or mesh and draw again to see
 * which counters move.
 */
#include <gtest/gtest.h>

#include <string>

#include "GlFixture.h"
#include "engine/render/BuiltinShapes.h"
#include "engine/render/MeshFilter.h"

namespace {

// A level's worth of static scenery: many objects sharing a few meshes.
std::string Grid(const char* mesh, int count, float z, const char* colour) {
  std::string objects;
  // Objects fill rows of 20: number 47 gets x = 47 % 20 - 10 = -3 and y = 47 / 20 - 5 = -3. Each
  // entry starts with a comma, so the text can only follow an existing entry in the array.
  for (int i = 0; i < count; ++i) {
    objects += R"(, {"name": ")" + std::string(mesh) + std::to_string(i) + R"(", "position": [)" +
               std::to_string(i % 20 - 10) + ", " + std::to_string(i / 20 - 5) + ", " + std::to_string(z) +
               R"(], "components": [{"type": "Engine.MeshFilter", "mesh": "builtin:)" + mesh +
               R"("}, {"type": "Engine.MeshRenderer", "color": )" + colour + "}]}";
  }
  return objects;
}

class GlBatchingTest : public Test::GlFixture {
 protected:
  static constexpr int PerMesh = 400;
  static constexpr int LevelFrameBound = 200;
  static constexpr int Sparks = 50;

  void LoadLevel() {
    // The long startLifetime keeps the whole burst alive over the few frames a test draws, so the
    // particle count stays at Sparks.
    LoadScene(R"({"scene": "S", "objects": [{"name": "Camera", "position": [0, 0, -20],
      "components": [{"type": "Engine.Camera", "main": true}]},
      {"name": "Sparks", "components": [{"type": "Engine.ParticleSystem", "burstCount": )" +
              std::to_string(Sparks) + R"(, "startLifetime": 100}]})" +
              Grid("cube", PerMesh, 0, "[1, 0, 0]") + Grid("sphere", PerMesh, 3, "[0, 1, 0]") +
              Grid("cylinder", PerMesh, 6, "[0, 0, 1, 0.5]") + "]}");
  }
};

TEST_F(GlBatchingTest, ObjectsSharingAMeshCostOneDrawCallPerMeshAndBlendMode) {
  LoadLevel();
  Draw();
  // Cubes, spheres, see-through cylinders, and every particle together.
  EXPECT_EQ(renderer->DrawCalls(), 4);
  EXPECT_LE(renderer->DrawCalls(), LevelFrameBound);
  Find("/cube0")->transform().SetLocalScale(Engine::Vector3(-1, 1, 1));
  Draw();
  // The count covers the last frame alone; a running total would be 9.
  EXPECT_EQ(renderer->DrawCalls(), 5);  // a mirrored placement winds the other way
}

long Triangles(const char* shape) {
  Engine::Mesh mesh;
  EXPECT_TRUE(Engine::BuiltinShapes::Build(shape, mesh));
  return static_cast<long>(mesh.TriangleCount());
}

TEST_F(GlBatchingTest, AFrameCountsTheTrianglesOfEveryInstanceAndTwoPerParticle) {
  LoadLevel();
  Draw();
  // Counts come from fresh builds, so they follow the shapes if their detail changes. With 12, 120
  // and 44 triangles this is 400 * 176 = 70400, and the particles add 100.
  const long meshes = PerMesh * (Triangles("cube") + Triangles("sphere") + Triangles("cylinder"));
  EXPECT_EQ(renderer->LastFrame().triangles, meshes + 2 * Sparks);
  EXPECT_EQ(renderer->LastFrame().drawCalls, renderer->DrawCalls());
  Find("/cube0")->SetActive(false);
  Draw();
  EXPECT_EQ(renderer->LastFrame().triangles, meshes - Triangles("cube") + 2 * Sparks) << "counted afresh each frame";
}

TEST_F(GlBatchingTest, MeshesAreUploadedOnceAndAgainOnlyAfterAChange) {
  LoadLevel();
  Draw();
  Draw();
  Draw();
  // One upload for each distinct mesh, however many objects use it and however many frames are
  // drawn.
  EXPECT_EQ(renderer->Meshes().Uploads(), 3);
  EXPECT_EQ(renderer->Meshes().Count(), 3u);
  // The mesh is shared by every cube, yet one change costs one upload, and the second Draw must
  // not repeat it.
  FindComponent<Engine::MeshFilter>("/cube0")->SharedMesh()->MarkChanged();
  Draw();
  Draw();
  EXPECT_EQ(renderer->Meshes().Uploads(), 4);
}

}  // namespace
