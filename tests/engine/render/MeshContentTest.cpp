/*
 * Checks how mesh files become meshes, both OBJ files and JSON recipes that combine shapes, and
 * how broken ones are reported. The tests write small files into the fixture's content folder,
 * load them through its assets and look at the vertices, colours, names and bounds that come out.
 * Loading and building are separate steps: a load reads and checks the named files, while a
 * recipe's geometry is built on first read or when a mesh filter takes the mesh. The broken files
 * are run from a table, one test for each entry.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "engine/content/ContentError.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/ObjLoader.h"
#include "support/EngineFixture.h"

namespace {

using Engine::Color;
using Engine::Mesh;
using Engine::Vector3;

// Paths given to the helpers are relative to the content folder, and a file has to be written
// before it is loaded.
class MeshContentTest : public Test::EngineFixture {
 protected:
  Mesh* LoadMesh(const std::string& path) { return assets->Assets().Load<Mesh>(path); }
  // The message of the content error loading path throws.
  std::string LoadError(const std::string& path) {
    // Only a ContentError is caught. Another kind of exception passes through and fails the test
    // by itself, so a broken file cannot count as reported properly when something else went
    // wrong.
    try {
      LoadMesh(path);
    } catch (const Engine::ContentError& e) {
      return e.what();
    }
    ADD_FAILURE() << path << " loaded without an error";
    return "";
  }
  // Searches all vertices, so tests don't depend on the order in which parts are merged. Positions
  // may differ by rounding, but colours must match exactly. The mesh must have one colour per
  // vertex, because Colors is indexed alongside Vertices with no check of its own.
  static bool HasVertex(const Mesh& mesh, const Vector3& position, const Color& color) {
    for (size_t i = 0; i < mesh.Vertices().size(); ++i)
      if (glm::length(mesh.Vertices()[i] - position) < 1e-4f && mesh.Colors()[i] == color) return true;
    return false;
  }
};

// Each cube brings 24 vertices, four for each of six faces so that edges stay sharp, and 12
// triangles; two cubes make 48 and 24. The recipe gives no name, so the mesh takes the file's name
// without ".mesh.json".
TEST_F(MeshContentTest, RecipeMergesPartsWithPlacementsAndColours) {
  WriteContent("models/post.mesh.json", R"({"parts": [
    {"shape": "builtin:cube", "color": [1, 0, 0]},
    {"shape": "builtin:cube", "position": [0, 2, 0], "rotation": [0, 45, 0], "scale": [2, 1, 2], "color": [0, 0, 1, 0.5]}]})");
  Mesh* mesh = LoadMesh("models/post.mesh.json");
  ASSERT_NE(mesh, nullptr);
  EXPECT_EQ(mesh->Name(), "post");
  EXPECT_EQ(mesh->Vertices().size(), 48u);
  EXPECT_EQ(mesh->TriangleCount(), 24u);
  ASSERT_EQ(mesh->Colors().size(), 48u);
  EXPECT_TRUE(HasVertex(*mesh, {0.5f, 0.5f, 0.5f}, Color(1, 0, 0)));
  // Corner (1, 0.5, 1) of the scaled cube, turned 45 degrees (+z towards +x), lifted by 2.
  EXPECT_TRUE(HasVertex(*mesh, {std::sqrt(2.0f), 2.5f, 0}, Color(0, 0, 1, 0.5f)));
  // The top is that of the lifted cube, 2 + 0.5, and the bottom that of the one left at the
  // origin, so the bounds must span both parts.
  EXPECT_NEAR(mesh->Bounds().Max().y, 2.5f, 1e-5f);
  EXPECT_NEAR(mesh->Bounds().Min().y, -0.5f, 1e-5f);
}

// Placements add up and colours multiply through both levels. The vertex at x = -1 moves by 1
// along z in the inner recipe and by 5 along x in the outer one, ending at (4, 0, 1). Its colour
// (1, 1, 0) is left alone by the inner part, which names none, and halved by the outer one.
TEST_F(MeshContentTest, RecipeNestsRecipesAndObjFilesMultiplyingColours) {
  WriteContent("models/tri.obj", "v 0 0 0 1 1 0\nv 0 1 0 1 1 0\nv 1 0 0 1 1 0\nf 1 2 3\n");
  WriteContent("models/inner.mesh.json", R"({"parts": [{"shape": "models/tri.obj", "position": [0, 0, 1]}]})");
  WriteContent("models/outer.mesh.json", R"({"name": "Outer", "parts": [
    {"shape": "models/inner.mesh.json", "position": [5, 0, 0], "color": [0.5, 0.5, 0.5]}]})");
  Mesh* mesh = LoadMesh("models/outer.mesh.json");
  ASSERT_NE(mesh, nullptr);
  EXPECT_EQ(mesh->Name(), "Outer");
  // OBJ vertex (1, 0, 0) comes in mirrored to x = -1.
  EXPECT_TRUE(HasVertex(*mesh, {4, 0, 1}, Color(0.5f, 0.5f, 0)));
}

// Loading reads every file a recipe names; building later reads none, so it cannot fail.
TEST_F(MeshContentTest, RecipeGeometryIsBuiltOnFirstReadFromWhatWasLoaded) {
  WriteContent("models/tri.obj", "v 0 0 0 1 1 0\nv 0 1 0 1 1 0\nv 1 0 0 1 1 0\nf 1 2 3\n");
  WriteContent("models/inner.mesh.json", R"({"parts": [{"shape": "models/tri.obj"}, {"shape": "builtin:cube"}]})");
  WriteContent("models/outer.mesh.json", R"({"parts": [{"shape": "models/inner.mesh.json", "position": [5, 0, 0]}]})");
  Mesh* mesh = LoadMesh("models/outer.mesh.json");
  ASSERT_NE(mesh, nullptr);
  // Must be asked before anything reads the geometry, since the first read does the build.
  EXPECT_TRUE(mesh->HasPendingBuild());
  // With the nested files gone, the build can only succeed from what the load kept in memory.
  std::filesystem::remove(content.Path() / "models/tri.obj");
  std::filesystem::remove(content.Path() / "models/inner.mesh.json");
  EXPECT_EQ(mesh->Vertices().size(), 3u + 24u);
  EXPECT_TRUE(HasVertex(*mesh, {4, 0, 0}, Color(1, 1, 0)));
  // The cube reaches furthest along x: its half width of 0.5 plus the outer part's shift of 5.
  EXPECT_NEAR(mesh->Bounds().Max().x, 5.5f, 1e-5f);
}

// A file a recipe names, broken; expected is part of the message, besides the file.
struct BadNested {
  const char* path;
  const char* text;
  const char* expected;
};

TEST_F(MeshContentTest, NestedFileErrorsAreRaisedAtLoad) {
  const BadNested cases[] = {
      {"models/inner.obj", "v 0 0 0\n", "the file has no faces"},
      {"models/inner.mesh.json", R"({"parts": [{"shape": "builtin:cube", "size": 2}]})", "unknown field \"size\""},
  };
  for (const BadNested& bad : cases) {
    WriteContent(bad.path, bad.text);
    // The position in the table makes a separate outer file for each case, outer0 and outer1, so
    // no case loads a path that an earlier one has used.
    const std::string outer = std::string("models/outer") + std::to_string(&bad - cases) + ".mesh.json";
    WriteContent(outer, std::string(R"({"parts": [{"shape": "builtin:cube"}, {"shape": ")") + bad.path + "\"}]}");
    const std::string message = LoadError(outer);
    // The message must name the nested file that is broken, not the outer recipe that was asked
    // for. The path is compared with forward slashes whatever the platform's own separator.
    EXPECT_NE(message.find((content.Path() / bad.path).generic_string()), std::string::npos) << message;
    EXPECT_NE(message.find(bad.expected), std::string::npos) << message;
  }
}

// A mesh a filter takes is built while the scene loads or the filter is set, not when first drawn.
TEST_F(MeshContentTest, MeshesTakenByFiltersAreBuiltBeforeAnyFrame) {
  WriteContent("models/post.mesh.json", R"({"parts": [{"shape": "builtin:cube"}]})");
  WriteContent("models/spare.mesh.json", R"({"parts": [{"shape": "builtin:cone"}]})");
  LoadScene(R"({"scene": "S", "objects": [
    {"name": "Post", "components": [{"type": "Engine.MeshFilter", "mesh": "models/post.mesh.json"}]}]})");
  // Relies on the load handing back the same mesh the filter took. Checking HasPendingBuild reads
  // no geometry, so it doesn't trigger the build it asks about.
  EXPECT_FALSE(LoadMesh("models/post.mesh.json")->HasPendingBuild());
  Mesh* spare = LoadMesh("models/spare.mesh.json");
  // Without a build still pending here, the check after SetMesh would prove nothing.
  ASSERT_TRUE(spare->HasPendingBuild());
  FindComponent<Engine::MeshFilter>("/Post")->SetMesh(spare);
  EXPECT_FALSE(spare->HasPendingBuild());
}

// Negative indices count back from the newest entry, so with four vertices -4 is the first and -1
// the last. The single normal is shared by all corners.
TEST_F(MeshContentTest, ObjQuadFaceWithNegativeIndicesBecomesTwoTriangles) {
  WriteContent("models/quad.obj", R"(# a square in the xy plane, facing +z
o Square
v 0 0 0
v 1 0 0
v 1 1 0
v 0 1 0
vt 0 0
vt 1 0
vt 1 1
vt 0 1
vn 0 0 1
f -4/-4/-1 -3/-3/-1 -2/-2/-1 -1/-1/-1
)");
  Mesh* mesh = LoadMesh("models/quad.obj");
  ASSERT_NE(mesh, nullptr);
  EXPECT_EQ(mesh->Name(), "quad");
  ASSERT_EQ(mesh->Vertices().size(), 4u);
  // The face splits into a fan from its first corner, 0 1 2 and 0 2 3. Mirroring x on import turns
  // the winding round, so the last two corners of each triangle are swapped to keep it facing +z.
  EXPECT_EQ(mesh->Triangles(), (std::vector<int>{0, 2, 1, 0, 3, 2}));
  EXPECT_EQ(mesh->Vertices()[1], Vector3(-1, 0, 0));
  EXPECT_EQ(mesh->Uv()[2], Engine::Vector2(1, 1));
  EXPECT_EQ(mesh->Normals()[0], Vector3(0, 0, 1));
  EXPECT_TRUE(mesh->Colors().empty());
  // The given normal agrees with the winding: recomputing keeps it.
  mesh->RecalculateNormals();
  EXPECT_NEAR(mesh->Normals()[0].z, 1.0f, 1e-5f);
  EXPECT_NEAR(mesh->Bounds().size.x, 1.0f, 1e-5f);
}

TEST(ObjLoaderTest, FaceWithoutNormalsGetsFlatNormals) {
  // Parses straight from a stream, with no content folder involved. With no vn lines, the normal
  // has to come from the triangle itself.
  std::istringstream in("v 0 0 0\nv 0 0 1\nv 1 0 0\nf 1 2 3\n");
  auto mesh = Engine::ObjLoader::Parse(in, "inline.obj");
  // Counter-clockwise from above in the file: after mirroring it faces up.
  EXPECT_NEAR(mesh->Normals()[0].y, 1.0f, 1e-5f);
}

struct BadFile {
  const char* name;
  const char* path;
  const char* text;
  const char* expected;  // part of the message, besides the file
};

// Each name becomes part of a test's name, so it must be unique and made of letters, digits or
// underscores. In the negative index case one vertex exists, so -1 is valid and -2 is the first to
// fall before the start, which is why the message names it.
const BadFile BadFiles[] = {
    {"ObjIndexOutOfRange", "models/bad.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 4\n", "line 4: vertex index 4 is out of range"},
    {"ObjNegativeIndexBeforeStart", "models/bad.obj", "v 0 0 0\nf -1 -2 -3\n", "line 2: vertex index -2"},
    {"ObjBadNumber", "models/bad.obj", "v 0 zero 0\n", "line 1: \"zero\" is not a number"},
    {"ObjShortFace", "models/bad.obj", "v 0 0 0\nv 1 0 0\nf 1 2\n", "line 3: a face needs at least 3 corners"},
    {"ObjNoFaces", "models/bad.obj", "v 0 0 0\n", "the file has no faces"},
    {"RecipeNotJson", "models/bad.mesh.json", "{\"parts\": [\n", "not valid JSON"},
    {"RecipeNoParts", "models/bad.mesh.json", R"({"parts": []})", "at least one part"},
    {"RecipeUnknownKey", "models/bad.mesh.json", R"({"parts": [{"shape": "builtin:cube", "colour": [1, 0, 0]}]})",
     "recipe.parts[0]: unknown field \"colour\""},
    {"RecipeBadScale", "models/bad.mesh.json", R"({"parts": [{"shape": "builtin:cube", "scale": 2}]})",
     "field \"scale\": expected an array of 3 numbers"},
    {"RecipeMissingShape", "models/bad.mesh.json", R"({"parts": [{"position": [0, 0, 0]}]})", "\"shape\" is required"},
    {"RecipeUnknownBuiltin", "models/bad.mesh.json", R"({"parts": [{"shape": "builtin:cub"}]})", "builtin:cub"},
    {"RecipeUnknownShapeKind", "models/bad.mesh.json", R"({"parts": [{"shape": "models/look.png"}]})",
     "recipe.parts[0]: shape \"models/look.png\" is not a built-in shape, an .obj or a .mesh.json file"},
    {"RecipeMissingFile", "models/bad.mesh.json", R"({"parts": [{"shape": "models/none.obj"}]})",
     "shape file \"models/none.obj\" not found"},
    {"RecipeContainsItself", "models/bad.mesh.json", R"({"parts": [{"shape": "models/bad.mesh.json"}]})", "contains itself"},
};

class BadMeshFileTest : public MeshContentTest, public ::testing::WithParamInterface<BadFile> {};

TEST_P(BadMeshFileTest, IsAContentErrorNamingTheFile) {
  const BadFile& bad = GetParam();
  WriteContent(bad.path, bad.text);
  const std::string message = LoadError(bad.path);
  // The file named is the one loaded, even when the trouble is a shape it refers to: a missing
  // "models/none.obj" is reported against the recipe that asks for it.
  EXPECT_NE(message.find((content.Path() / bad.path).generic_string()), std::string::npos) << message;
  EXPECT_NE(message.find(bad.expected), std::string::npos) << message;
}

// Uses the table's names instead of running numbers, so a failure shows up with an ending such as
// "/ObjShortFace".
INSTANTIATE_TEST_SUITE_P(Files, BadMeshFileTest, ::testing::ValuesIn(BadFiles),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
