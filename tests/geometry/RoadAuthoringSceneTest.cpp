/*
 * Loads the authored road scene from the source content, runs it for one step and checks that the
 * mesh shown on the road object matches its sampler's resolution, length and edges.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "engine/render/MeshFilter.h"
#include "geometry/SplineSampler.h"
#include "support/EngineFixture.h"

namespace {

class RoadAuthoringSceneTest : public Test::EngineFixture {};

// The workshop's road is one section long (30 m) and as wide as the road's four lanes.
TEST_F(RoadAuthoringSceneTest, TheRoadObjectShowsTheStripItsSamplerBuilds) {
  std::ifstream file(std::string(ZOLTA_SOURCE_CONTENT_DIR) + "/scenes/road_authoring.json");
  std::stringstream text;
  text << file.rdbuf();
  LoadScene(text.str());
  Step();
  const Zolta::SplineSampler& sampler = *FindComponent<Zolta::SplineSampler>("/Road");
  const Engine::Mesh* mesh = FindComponent<Engine::MeshFilter>("/Road")->SharedMesh();
  ASSERT_NE(mesh, nullptr);
  // A row is a left and a right vertex, and resolution quads need resolution + 1 rows. So the
  // first vertex is the left edge at the start and the last one the right edge at the end.
  EXPECT_EQ(mesh->Vertices().size(), static_cast<size_t>(2 * (sampler.resolution + 1)));
  EXPECT_EQ(mesh->TriangleCount(), static_cast<size_t>(2 * sampler.resolution));
  EXPECT_NEAR(sampler.TotalSplineLength(), 30, 1e-3f);
  EXPECT_EQ(mesh->Vertices().front(), Engine::Vector3(-3, 0, 0));
  EXPECT_NEAR(mesh->Vertices().back().x, 3, 1e-5f);
  EXPECT_NEAR(mesh->Vertices().back().z, 30, 1e-3f);
}

}  // namespace
