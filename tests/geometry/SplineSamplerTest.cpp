/*
 * Builds road strips from splines and checks the sampled edges, the mesh and the reaction to edits
 * of the spline. The fixture writes a road object with a container, a filter and a sampler that
 * refers to both on its own object. One sampler at a time is registered as the instance, so tests
 * that load several roads in turn must destroy the old one first. The last test covers the reader,
 * which logs the length of a spline.
 */
#include <gtest/gtest.h>

#include <string>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/render/MeshFilter.h"
#include "geometry/SplineReader.h"
#include "geometry/SplineSampler.h"
#include "support/EngineFixture.h"

namespace {

using Engine::Vector2;
using Engine::Vector3;
using Zolta::SplineSampler;

// A straight 30 m road along +z at height 0.
constexpr const char* StraightRoad = R"({"type": "Engine.SplineContainer", "splines": [{"knots": [
  {"position": [0, 0, 0], "tangentOut": [0, 0, 10], "rotation": [0, 0, 0]},
  {"position": [0, 0, 30], "tangentIn": [0, 0, -10], "rotation": [0, 0, 0]}]}]})";

class SplineSamplerTest : public Test::EngineFixture {
 protected:
  std::string RoadObject(const std::string& name, const std::string& samplerFields) {
    return R"({"name": ")" + name + R"(", "components": [)" + StraightRoad +
           R"(, {"type": "Engine.MeshFilter"}, {"type": "Zolta.SplineSampler", "spline": "#Engine.SplineContainer",
           "meshFilter": "#Engine.MeshFilter", "useMesh": true)" +
           samplerFields + "}]}";
  }
  // The fields are pasted in behind "useMesh", so a non-empty samplerFields has to begin with a
  // comma.
  SplineSampler& Load(const std::string& samplerFields) {
    LoadScene(R"({"scene": "S", "objects": [)" + RoadObject("Road", samplerFields) + "]}");
    return *FindComponent<SplineSampler>("/Road");
  }
};

TEST_F(SplineSamplerTest, ResolutionNGivesTwoVerticesPerRowAndTwoTrianglesPerQuad) {
  for (int n : {1, 2, 15}) {
    SCOPED_TRACE(n);
    SplineSampler& sampler = Load(R"(, "width": 3, "resolution": )" + std::to_string(n));
    const Engine::Mesh* mesh = FindComponent<Engine::MeshFilter>("/Road")->SharedMesh();
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh, sampler.BuiltMesh());
    EXPECT_EQ(mesh->Name(), "Mesh");
    EXPECT_EQ(mesh->Vertices().size(), static_cast<size_t>(2 * (n + 1)));
    EXPECT_EQ(mesh->TriangleCount(), static_cast<size_t>(2 * n));
    EXPECT_EQ(mesh->Uv().size(), mesh->Vertices().size());
    for (const Vector3& normal : mesh->Normals()) EXPECT_GT(normal.y, 0.99f);  // the surface faces up
    // A sampler that finds another one registered destroys its own object, so the road of the next
    // round would not survive if this one stayed.
    runtime->DestroyImmediate(Find("/Road"));
  }
}

TEST_F(SplineSamplerTest, TheLeftEdgeComesFirstAtUZeroAndVRunsAlongTheRoad) {
  SplineSampler& sampler = Load(R"(, "width": 3, "resolution": 3, "uvTiling": [2, 5])");
  const auto& verts = sampler.Verts();
  const auto& uvs = sampler.Uvs();
  for (int i = 0; i <= 3; ++i) {
    SCOPED_TRACE(i);
    // The width counts from the centre to one edge: 3 gives edges at -3 and 3, a strip 6 m wide.
    EXPECT_NEAR(verts[2 * i].x, -3, 1e-5f);
    EXPECT_NEAR(verts[2 * i + 1].x, 3, 1e-5f);
    EXPECT_NEAR(verts[2 * i].z, 10.0f * i, 1e-3f);
    EXPECT_NEAR(uvs[2 * i].x, 0, 0);
    EXPECT_NEAR(uvs[2 * i + 1].x, 2, 0);
    // v grows with the row's share of the road times the tiling, so row 1 of 3 has 5 / 3.
    EXPECT_NEAR(uvs[2 * i].y, 5.0f * i / 3, 1e-5f);
  }
  // Quad i uses the triangles (2i, 2i+2, 2i+1) and (2i+1, 2i+2, 2i+3). This order makes the
  // normals point up; swapping two indices would turn a face over.
  EXPECT_EQ(sampler.Tris(), (std::vector<int>{0, 2, 1, 1, 2, 3, 2, 4, 3, 3, 4, 5, 4, 6, 5, 5, 6, 7}));
  EXPECT_NEAR(sampler.TotalSplineLength(), 30, 1e-3f);
  EXPECT_TRUE(log.Contains(fmt::format("Total spline length: {}", sampler.TotalSplineLength())));
}

TEST_F(SplineSamplerTest, WhereTheTangentRunsAlongUpBothEdgesSitOnTheCentre) {
  // Knots turned 90° about x: their up is the road's direction.
  LoadScene(R"({"scene": "S", "objects": [{"name": "Road", "components": [
    {"type": "Engine.SplineContainer", "splines": [{"knots": [
      {"position": [0, 0, 0], "tangentOut": [0, 0, 10], "rotation": [90, 0, 0]},
      {"position": [0, 0, 30], "tangentIn": [0, 0, -10], "rotation": [90, 0, 0]}]}]},
    {"type": "Zolta.SplineSampler", "spline": "#Engine.SplineContainer", "useMesh": false, "width": 3}]}]})");
  SplineSampler& sampler = *FindComponent<SplineSampler>("/Road");
  Vector3 p1;
  Vector3 p2;
  // The edges are offset along the cross product of up and tangent. Here the two are parallel, so
  // the product is zero and both points stay at the middle of the road, z = 15.
  sampler.SampleSplineWidth(0.5f, p1, p2);
  EXPECT_NEAR(glm::length(p1 - Vector3(0, 0, 15)), 0, 1e-3f);
  EXPECT_EQ(p1, p2);
}

TEST_F(SplineSamplerTest, ASecondSamplerDestroysItsObjectAndTheFirstStaysRegistered) {
  LoadScene(R"({"scene": "S", "objects": [)" + RoadObject("Road", R"(, "resolution": 2)") + ", " +
            RoadObject("Second Road", R"(, "resolution": 2)") + "]}");
  // Gives the destruction of the second object time to take effect before the look-up.
  Step();
  EXPECT_EQ(Find("/Second Road"), nullptr);
  EXPECT_EQ(SplineSampler::Instance.Get(), FindComponent<SplineSampler>("/Road"));
  // The text is matched letter for letter, so a change to the sampler's message has to be made
  // here too.
  EXPECT_EQ(log.Count("Spline sampler already exists. Destroy8hg self"), 1u);
}

TEST_F(SplineSamplerTest, AnEditOfTheSplineRebuildsTheStrip) {
  SplineSampler& sampler = Load(R"(, "width": 3, "resolution": 4)");
  const Engine::Mesh* before = sampler.BuiltMesh();
  Engine::SplineContainer& container = *FindComponent<Engine::SplineContainer>("/Road");
  // Moves the end knot from 30 to 60 m. The handle grows to 20, a third of the new length, which
  // keeps the curve evenly spaced.
  container.SetKnot(0, 1, Engine::BezierKnot{{0, 0, 60}, {0, 0, -20}, {0, 0, 20}, {}});
  const Engine::Mesh* after = FindComponent<Engine::MeshFilter>("/Road")->SharedMesh();
  ASSERT_NE(after, nullptr);
  // An edit builds a new mesh instead of refilling the old one. The old pointer is only compared,
  // never followed, since its mesh may be gone.
  EXPECT_NE(after, before);
  EXPECT_NEAR(after->Vertices().back().z, 60, 1e-3f);
  EXPECT_EQ(after->Vertices().size(), 10u);
  EXPECT_EQ(Engine::SplineContainer::Changed.Count(), 1u);
  runtime->DestroyImmediate(Find("/Road"));
  // The event is shared by all containers. A subscription left behind would call into a destroyed
  // sampler at the next edit.
  EXPECT_EQ(Engine::SplineContainer::Changed.Count(), 0u);
}

TEST_F(SplineSamplerTest, TheReaderLogsItsObjectsSplineLength) {
  LoadScene(R"({"scene": "S", "objects": [{"name": "Track", "components": [)" + std::string(StraightRoad) +
            R"(, {"type": "Zolta.SplineReader"}]}]})");
  const float length = FindComponent<Zolta::SplineReader>("/Track")->Length();
  EXPECT_NEAR(length, 30, 1e-3f);
  EXPECT_TRUE(log.Contains(fmt::format("Track length: {}", length)));
}

}  // namespace
