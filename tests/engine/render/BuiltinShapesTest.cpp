/*
 * Checks the geometry of the built-in shapes and how scenes refer to them. The parameterised tests
 * run over a table of expected counts and sizes, once on a freshly built mesh and once comparing
 * that build with the shared copy. Separate tests pin the orientation of the plane, quad and
 * wedge, which the table can't express. The last ones load scenes, where a "builtin:" name must
 * resolve to the shared mesh or raise a content error.
 */
#include <gtest/gtest.h>

#include "engine/content/ContentError.h"
#include "engine/render/BuiltinShapes.h"
#include "engine/render/MeshFilter.h"
#include "support/EngineFixture.h"

namespace {

using Engine::Mesh;
using Engine::Vector3;

// What one shape must measure. Counts follow from unshared corners: the cylinder has 12 side quads
// of 4 corners plus two caps of 12, so 72 vertices, and 12 * 2 side triangles plus 10 for each
// 12-sided cap, so 44.
struct ShapeCase {
  const char* name;
  size_t vertices;
  size_t triangles;
  Vector3 size;
  bool closed;  // every face looks away from the inside point
  // Must lie strictly inside a closed shape. The origin serves unless a face passes through it,
  // where the outward test would give 0 and fail.
  Vector3 inside{0.0f};
};

// Flat-shaded: each face has its own corners; round shapes have 12 sides, the sphere 6 rings.
const ShapeCase Shapes[] = {
    {"cube", 24, 12, {1, 1, 1}, true},
    {"plane", 4, 2, {1, 0, 1}, false},
    {"quad", 4, 2, {1, 1, 0}, false},
    {"sphere", 2 * 12 * 3 + 4 * 12 * 4, 2 * 12 + 4 * 12 * 2, {1, 1, 1}, true},
    {"cylinder", 12 * 4 + 2 * 12, 12 * 2 + 2 * 10, {1, 1, 1}, true},
    {"cone", 12 * 3 + 12, 12 + 10, {1, 1, 1}, true},
    {"wedge", 4 + 4 + 4 + 3 + 3, 8, {1, 1, 1}, true, {0, -0.2f, 0.2f}},  // the slope passes the origin
};

class BuiltinShapeTest : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(BuiltinShapeTest, HasItsFlatLayoutUnitBoundsAndOutwardFaces) {
  const ShapeCase& shape = GetParam();
  Mesh mesh;
  ASSERT_TRUE(Engine::BuiltinShapes::Build(shape.name, mesh));
  EXPECT_EQ(mesh.Vertices().size(), shape.vertices);
  EXPECT_EQ(mesh.TriangleCount(), shape.triangles);
  EXPECT_EQ(mesh.Normals().size(), mesh.Vertices().size());
  EXPECT_EQ(mesh.Uv().size(), mesh.Vertices().size());
  EXPECT_NEAR(glm::length(mesh.Bounds().size - shape.size), 0.0f, 1e-5f) << shape.name;
  EXPECT_NEAR(glm::length(mesh.Bounds().center), 0.0f, 1e-5f);
  for (size_t t = 0; t < mesh.Triangles().size(); t += 3) {
    const Vector3 a = mesh.Vertices()[mesh.Triangles()[t]];
    const Vector3 b = mesh.Vertices()[mesh.Triangles()[t + 1]];
    const Vector3 c = mesh.Vertices()[mesh.Triangles()[t + 2]];
    // The winding order sets the direction of this vector, and its length is twice the triangle's
    // area.
    const Vector3 face = glm::cross(b - a, c - a);
    // Stops here because normalising a zero-length vector below would give no usable direction.
    ASSERT_GT(glm::length(face), 1e-6f) << shape.name << " triangle " << t / 3 << " is degenerate";
    // Flat shading: every corner carries the face's own normal.
    for (size_t k = 0; k < 3; ++k)
      EXPECT_GT(glm::dot(mesh.Normals()[mesh.Triangles()[t + k]], glm::normalize(face)), 0.999f) << shape.name;
    if (shape.closed) {
      // Only the sign matters, so the vector isn't normalised. For the cube's top, the vector from
      // the inside point to the triangle's centre has y = 0.5 and the face vector points along +y,
      // so the product is positive.
      EXPECT_GT(glm::dot(face, (a + b + c) / 3.0f - shape.inside), 0.0f) << shape.name << " triangle " << t / 3;
    }
  }
}

// Recipes place the shared copy: it must be the very shape a fresh build makes.
TEST_P(BuiltinShapeTest, SharedCopyIsOneMeshEqualToAFreshBuild) {
  const ShapeCase& shape = GetParam();
  const Mesh* shared = Engine::BuiltinShapes::Shared(shape.name);
  ASSERT_NE(shared, nullptr);
  // Compares addresses: a second request must return the same object, not an equal copy.
  EXPECT_EQ(Engine::BuiltinShapes::Shared(shape.name), shared);
  Mesh fresh;
  ASSERT_TRUE(Engine::BuiltinShapes::Build(shape.name, fresh));
  EXPECT_EQ(shared->Vertices(), fresh.Vertices());
  EXPECT_EQ(shared->Normals(), fresh.Normals());
  EXPECT_EQ(shared->Uv(), fresh.Uv());
  EXPECT_EQ(shared->Triangles(), fresh.Triangles());
}

// The shape's name becomes the test's suffix, so names in the table must be unique and hold only
// characters GoogleTest accepts.
INSTANTIATE_TEST_SUITE_P(Shapes, BuiltinShapeTest, ::testing::ValuesIn(Shapes),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BuiltinShapesTest, FlatShapesFaceTheirDocumentedSides) {
  Mesh plane, quad;
  ASSERT_TRUE(Engine::BuiltinShapes::Build("plane", plane));
  ASSERT_TRUE(Engine::BuiltinShapes::Build("quad", quad));
  // The outward check skips open shapes, so this is where their facing is fixed: the plane looks
  // up along +y, the quad along -z.
  EXPECT_NEAR(plane.Normals()[0].y, 1.0f, 1e-5f);
  EXPECT_NEAR(quad.Normals()[0].z, -1.0f, 1e-5f);
}

TEST(BuiltinShapesTest, WedgeRisesTowardsForward) {
  Mesh wedge;
  ASSERT_TRUE(Engine::BuiltinShapes::Build("wedge", wedge));
  // The bounds are centred on the origin, so a positive y means the raised edge, which must lie
  // wholly at the +z end.
  for (const Vector3& v : wedge.Vertices()) {
    if (v.y > 0) {
      EXPECT_FLOAT_EQ(v.z, 0.5f);
    }
  }
}

class BuiltinLoadTest : public Test::EngineFixture {};

TEST_F(BuiltinLoadTest, SceneReferencesShareOneBuiltinMesh) {
  LoadScene(R"({"scene": "S", "objects": [
    {"name": "A", "components": [{"type": "Engine.MeshFilter", "mesh": "builtin:cube"}]},
    {"name": "B", "components": [{"type": "Engine.MeshFilter", "mesh": "builtin:cube"}]}]})");
  Mesh* a = FindComponent<Engine::MeshFilter>("/A")->SharedMesh();
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->Vertices().size(), 24u);
  EXPECT_EQ(a, FindComponent<Engine::MeshFilter>("/B")->SharedMesh());
}

TEST_F(BuiltinLoadTest, UnknownShapeIsAContentErrorNamingIt) {
  EXPECT_EQ(Engine::BuiltinShapes::Shared("teapot"), nullptr);
  // Caught by hand rather than with EXPECT_THROW so that the message can be examined: it must name
  // the unknown shape and also mention one that exists.
  try {
    LoadScene(R"({"scene": "S", "objects": [{"name": "A", "components": [{"type": "Engine.MeshFilter", "mesh": "builtin:teapot"}]}]})");
    FAIL() << "expected a content error";
  } catch (const Engine::ContentError& e) {
    EXPECT_NE(std::string(e.what()).find("builtin:teapot"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("cube"), std::string::npos) << e.what();
  }
}

}  // namespace
