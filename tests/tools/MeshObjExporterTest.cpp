/*
 * Checks the OBJ exporter from three sides: the exact text it writes, the file names and refusals
 * around that text, and a round trip through ObjLoader. Small meshes are built in code, handed to
 * a MeshFilter beside the exporter, and written into a data folder inside a sandbox. The text
 * tests compare against literals, while the round trip compares the loaded mesh with the one that
 * was exported, corner by corner.
 */
#include "tools/MeshObjExporter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <memory>
#include <sstream>
#include <string>

#include "engine/render/BuiltinShapes.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/ObjLoader.h"
#include "support/EngineFixture.h"
#include "support/Program.h"

namespace {

using Engine::Mesh;
using Engine::Vector2;
using Engine::Vector3;
using Zolta::MeshObjExporter;

// Two triangles over four vertices, as in the exporter's worked example.
std::unique_ptr<Mesh> ExampleMesh() {
  auto mesh = std::make_unique<Mesh>();
  Engine::MeshGeometry& geometry = mesh->Edit();
  geometry.vertices = {{0, 0, 0}, {1.5f, 0, 0}, {0, 0, 2}, {1.5f, 0.25f, 2}};
  // The last normal is the one with an x part, so it shows whether normals are mirrored along with
  // positions. It has unit length: 0.36 + 0.64 = 1.
  geometry.normals = {{0, 1, 0}, {0, 1, 0}, {0, 1, 0}, {0.6f, 0.8f, 0}};
  geometry.uv = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
  geometry.triangles = {0, 2, 1, 1, 2, 3};
  return mesh;
}

// A road-like strip: pairs of edge vertices shared by the quads between them.
std::unique_ptr<Mesh> StripMesh(int quads) {
  auto mesh = std::make_unique<Mesh>();
  Engine::MeshGeometry& geometry = mesh->Edit();
  // One pair more than there are quads, as each quad needs a pair at both ends: 6 quads give 14
  // vertices.
  for (int i = 0; i <= quads; ++i) {
    const float z = 0.7f * static_cast<float>(i);
    // The sideways shift grows with the square of i, so the strip curves and its quads differ in
    // shape.
    const float bend = 0.1f * static_cast<float>(i * i);
    geometry.vertices.push_back({-4 + bend, 0.05f * z, z});
    geometry.vertices.push_back({4 + bend, 0.05f * z, z});
    geometry.uv.push_back({0, z / 3});
    geometry.uv.push_back({1, z / 3});
  }
  for (int i = 0; i < quads; ++i) {
    const int a = 2 * i;
    // Quad 1 has a = 2 and gives the triangles 2, 4, 3 and 3, 4, 5. Its vertices 2 and 3 are also
    // the far edge of quad 0.
    geometry.triangles.insert(geometry.triangles.end(), {a, a + 2, a + 1, a + 1, a + 2, a + 3});
  }
  mesh->RecalculateNormals();
  return mesh;
}

// A filter takes ownership of the mesh it is given, so a test that needs the original for
// comparison exports a copy.
std::unique_ptr<Mesh> CopyOf(const Mesh& mesh) {
  auto copy = std::make_unique<Mesh>();
  Engine::MeshGeometry& geometry = copy->Edit();
  geometry.vertices = mesh.Vertices();
  geometry.normals = mesh.Normals();
  geometry.uv = mesh.Uv();
  geometry.triangles = mesh.Triangles();
  return copy;
}

class MeshObjExporterTest : public ::Test::EngineFixture {
 protected:
  // Two levels down, so a name climbing out would land in the sandbox, where the test looks.
  MeshObjExporterTest() : data(sandbox.Path() / "user" / "data") {
    std::filesystem::create_directories(data);
    runtime->SetDataFolder(data);
  }

  // An object with a MeshFilter holding mesh (none when null) and the exporter.
  MeshObjExporter* Holder(const std::string& name, std::unique_ptr<Mesh> mesh) {
    Engine::GameObject* object = runtime->CreateGameObject(name);
    Engine::MeshFilter* filter = object->AddComponent<Engine::MeshFilter>();
    if (mesh) filter->SetMesh(std::move(mesh));
    return object->AddComponent<MeshObjExporter>();
  }
  std::string Read(const std::string& file) const { return ::Test::ReadFile((data / file).string()); }

  ::Test::TempDir sandbox;
  std::filesystem::path data;
};

// Mirroring x turns a triangle's facing round, so the corner order is reversed to make up for it.
// Triangle 0, 2, 1 reversed is 1, 2, 0, and counted from one it becomes the face 2 3 1. The uv
// values are not mirrored, and a mirrored zero must read 0, not -0.
TEST_F(MeshObjExporterTest, WritesMirroredVerticesAndReversedOneBasedFacesAndLogsThePath) {
  MeshObjExporter* exporter = Holder("Strip", ExampleMesh());
  EXPECT_EQ(exporter->ExportMesh(), "");
  EXPECT_EQ(Read("Strip.obj"),
            "# Zolta MeshObjExporter\n"
            "# Object Name: Strip\n"
            "\n"
            "v 0 0 0\n"
            "v -1.5 0 0\n"
            "v 0 0 2\n"
            "v -1.5 0.25 2\n"
            "\n"
            "vn 0 1 0\n"
            "vn 0 1 0\n"
            "vn 0 1 0\n"
            "vn -0.6 0.8 0\n"
            "\n"
            "vt 0 0\n"
            "vt 1 0\n"
            "vt 0 1\n"
            "vt 1 1\n"
            "\n"
            "f 2/2/2 3/3/3 1/1/1\n"
            "f 4/4/4 3/3/3 2/2/2\n");
  const std::string path = (data / "Strip.obj").string();
  EXPECT_TRUE(log.Contains(Engine::LogLevel::Info, "Mesh exported to standard OBJ file at: " + path));
}

// Position, uv and normal share one index per corner. Without normals a corner is 2/2, without uv
// it is 2//2 with the empty place kept, and with neither it is a bare 2.
TEST_F(MeshObjExporterTest, CornersLeaveOutTheAttributesTheMeshLacksAndStillRead) {
  struct Case {
    bool uv, normals;
    const char* face;
  };
  const Case cases[] = {
      {true, false, "f 2/2 3/3 1/1\n"},
      {false, true, "f 2//2 3//3 1//1\n"},
      {false, false, "f 2 3 1\n"},
  };
  for (const Case& c : cases) {
    std::unique_ptr<Mesh> mesh = ExampleMesh();
    if (!c.uv) mesh->Edit().uv.clear();
    if (!c.normals) mesh->Edit().normals.clear();
    const std::string text = MeshObjExporter::ObjText(*mesh, "Part");
    EXPECT_NE(text.find(c.face), std::string::npos) << c.face << "\n" << text;
    EXPECT_EQ(text.find("vt ") != std::string::npos, c.uv) << c.face;
    EXPECT_EQ(text.find("vn ") != std::string::npos, c.normals) << c.face;
    std::istringstream in(text);
    EXPECT_EQ(Engine::ObjLoader::Parse(in, "part.obj")->TriangleCount(), 2u) << c.face;
  }
}

// The first mesh has 14 vertices and the second 4, so the second text is shorter, and any rest of
// the first would show in the comparison.
TEST_F(MeshObjExporterTest, ExportingAgainReplacesTheFileWhole) {
  MeshObjExporter* exporter = Holder("Strip", StripMesh(6));
  ASSERT_EQ(exporter->ExportMesh(), "");
  exporter->GetComponent<Engine::MeshFilter>()->SetMesh(ExampleMesh());
  ASSERT_EQ(exporter->ExportMesh(), "");
  EXPECT_EQ(Read("Strip.obj"), MeshObjExporter::ObjText(*ExampleMesh(), "Strip"));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(data), {}), 1) << "no temporary file stays behind";
}

TEST_F(MeshObjExporterTest, ANameWithSeparatorsStaysInsideTheDataFolder) {
  const std::string names[] = {"../../outside", "roads/../../../tmp/x", "..", "a\\b:c"};
  for (const std::string& name : names) {
    // The object keeps its raw name, which the header line repeats. Only the file name has its
    // separators replaced.
    MeshObjExporter* exporter = Holder(name, ExampleMesh());
    ASSERT_EQ(exporter->ExportMesh(), "") << name;
    EXPECT_EQ(exporter->ExportPath().parent_path(), data) << name;
    EXPECT_NE(::Test::ReadFile(exporter->ExportPath().string()).find("# Object Name: " + name + "\n"), std::string::npos) << name;
  }
  int files = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(sandbox.Path())) {
    // The walk also meets the folders user and user/data, which are not counted.
    if (!entry.is_regular_file()) continue;
    ++files;
    EXPECT_EQ(entry.path().parent_path(), data) << entry.path();
  }
  // One file for each name: had two names ended in the same file, the count would be lower.
  EXPECT_EQ(files, 4);
  EXPECT_TRUE(std::filesystem::exists(data / ".._.._outside.obj"));
}

TEST_F(MeshObjExporterTest, ALineBreakInTheNameCannotAddStatementsToTheFile) {
  MeshObjExporter* exporter = Holder("Strip\nv 9 9 9\r\nf 1 2 3", ExampleMesh());
  ASSERT_EQ(exporter->ExportMesh(), "");
  // Each control character becomes one underscore, so the pair \r\n leaves two. In the header
  // comment the same characters become spaces.
  EXPECT_EQ(exporter->ExportPath().filename(), "Strip_v 9 9 9__f 1 2 3.obj");
  const std::string text = ::Test::ReadFile(exporter->ExportPath().string());
  EXPECT_TRUE(text.starts_with("# Zolta MeshObjExporter\n# Object Name: Strip v 9 9 9  f 1 2 3\n\nv ")) << text;
  // The counts are those of the example mesh, so neither the v nor the f hidden in the name was
  // read as a statement.
  const std::unique_ptr<Mesh> loaded = Engine::ObjLoader::Load(exporter->ExportPath());
  EXPECT_EQ(loaded->Vertices().size(), 4u);
  EXPECT_EQ(loaded->TriangleCount(), 2u);
}

TEST_F(MeshObjExporterTest, RefusesWhatItCannotWriteWithAnErrorAndNoFile) {
  struct Case {
    const char* name;
    std::unique_ptr<Mesh> mesh;
    bool filter;
    const char* error;
  };
  // Each change damages a fresh example mesh, so every case fails for one reason only.
  auto broken = [](auto change) {
    std::unique_ptr<Mesh> mesh = ExampleMesh();
    change(*mesh);
    return mesh;
  };
  // Bare gets no filter, while Empty gets one that holds no mesh; both give the same message.
  // Loose ends up with 7 indices, which is not a multiple of three. Stray asks for vertex 4 where
  // the four vertices end at 3.
  Case cases[] = {
      {"Bare", nullptr, false, "No mesh holder (MeshFilter) or mesh found on Bare"},
      {"Empty", nullptr, true, "No mesh holder (MeshFilter) or mesh found on Empty"},
      {"Nan", broken([](Mesh& m) { m.Edit().vertices[2].y = std::numeric_limits<float>::quiet_NaN(); }), true,
       "The mesh of Nan was not exported: a number of the mesh is not finite"},
      {"Loose", broken([](Mesh& m) { m.Edit().triangles.push_back(0); }), true,
       "The mesh of Loose was not exported: its triangle list is not a whole number of triangles"},
      {"Stray", broken([](Mesh& m) { m.Edit().triangles[4] = 4; }), true,
       "The mesh of Stray was not exported: triangle index 4 names no vertex"},
  };
  for (Case& c : cases) {
    Engine::GameObject* object = runtime->CreateGameObject(c.name);
    if (c.filter) object->AddComponent<Engine::MeshFilter>()->SetMesh(std::move(c.mesh));
    MeshObjExporter* exporter = object->AddComponent<MeshObjExporter>();
    EXPECT_EQ(exporter->ExportMesh(), c.error);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, c.error)) << c.name;
  }
  EXPECT_TRUE(std::filesystem::is_empty(data));
  // The folder is taken away only after the check that it is empty, and the mesh used next is a
  // good one, so the missing folder is the only cause left.
  runtime->SetDataFolder({});
  EXPECT_EQ(Holder("Homeless", ExampleMesh())->ExportMesh(),
            "The mesh of Homeless was not exported: there is no data folder to write into");
}

// Turns each triangle's corners as the reader gives them back: it starts at the third.
int OriginalCorner(int corner) { return (corner + 2) % 3; }

TEST_F(MeshObjExporterTest, ObjLoaderReadsBackTheSameMeshFacingTheSameWay) {
  auto sphere = std::make_unique<Mesh>();
  ASSERT_TRUE(Engine::BuiltinShapes::Build("sphere", *sphere));
  std::unique_ptr<Mesh> meshes[] = {StripMesh(12), std::move(sphere), ExampleMesh()};
  for (std::unique_ptr<Mesh>& original : meshes) {
    // Every round uses the same object name and so writes over the same file; it has to be loaded
    // before the next round.
    MeshObjExporter* exporter = Holder("RoundTrip", CopyOf(*original));
    ASSERT_EQ(exporter->ExportMesh(), "");
    const std::unique_ptr<Mesh> loaded = Engine::ObjLoader::Load(exporter->ExportPath());
    // The exporter goes with its object, so the pointer must not be used below this line.
    runtime->DestroyImmediate(&exporter->gameObject());
    // The sizes must agree before the loops index both meshes side by side. Equal vertex counts
    // also show that shared vertices were not split on loading.
    ASSERT_EQ(loaded->Vertices().size(), original->Vertices().size());
    ASSERT_EQ(loaded->Triangles().size(), original->Triangles().size());
    for (size_t t = 0; t < original->Triangles().size(); t += 3) {
      for (int corner = 0; corner < 3; ++corner) {
        const int got = loaded->Triangles()[t + corner];
        // Triangle 0, 2, 1 is expected back as 1, 0, 2. That is a rotation, which changes the
        // starting corner but not the facing.
        const int want = original->Triangles()[t + OriginalCorner(corner)];
        // Compared without a tolerance, because the decimal text has to read back as the very same
        // float.
        ASSERT_EQ(loaded->Vertices()[got], original->Vertices()[want]) << "triangle " << t / 3;
        ASSERT_EQ(loaded->Normals()[got], original->Normals()[want]) << "triangle " << t / 3;
        ASSERT_EQ(loaded->Uv()[got], original->Uv()[want]) << "triangle " << t / 3;
      }
    }
    // Normals made from the winding alone agree: the faces turn the same way.
    const std::unique_ptr<Mesh> fromWinding = CopyOf(*original);
    fromWinding->RecalculateNormals();
    loaded->RecalculateNormals();
    for (size_t t = 0; t < original->Triangles().size(); ++t) {
      // t - t % 3 is the first corner of the triangle holding t. For t = 4 that is 3, plus
      // OriginalCorner(1) = 0, so index 3 of the original list is looked up.
      const int corner = original->Triangles()[t - t % 3 + OriginalCorner(static_cast<int>(t % 3))];
      const Vector3 want = fromWinding->Normals()[corner];
      // Both sets of normals were just recomputed, so a reversed face would give a product near
      // -1. The small margin leaves room for rounding.
      EXPECT_GT(glm::dot(loaded->Normals()[loaded->Triangles()[t]], want), 0.999f) << "corner " << t;
    }
  }
}

}  // namespace
