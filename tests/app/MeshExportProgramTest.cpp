// zolta --export-mesh PATH against a small workshop scene of its own content folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "../engine/os/ScopedEnvironment.h"
#include "engine/render/Mesh.h"
#include "support/EngineFixture.h"
#include "support/Program.h"
#include "tools/MeshObjExporter.h"

namespace {

using ::Test::RunProgram;

// Two parts, the second moved and turned, so the export has to merge shapes and apply their
// transforms.
constexpr const char* RoadRecipe = R"({"parts": [
  {"shape": "builtin:plane", "scale": [8, 1, 30], "color": [0.3, 0.3, 0.3]},
  {"shape": "builtin:wedge", "position": [1.5, 0.5, 12], "rotation": [0, 15, 0]}]})";

// One object for each outcome: Road takes its mesh from a recipe file, Ramp is a nested child with
// a builtin mesh, and Sign has a MeshFilter that names no mesh.
constexpr const char* WorkshopScene = R"({"scene": "Workshop", "objects": [
  {"name": "Road", "components": [{"type": "Engine.MeshFilter", "mesh": "models/road.mesh.json"}]},
  {"name": "Workshop", "children": [
    {"name": "Ramp", "position": [4, 0, 0], "components": [
      {"type": "Engine.MeshFilter", "mesh": "builtin:wedge"}, {"type": "Zolta.MeshObjExporter"}]}]},
  {"name": "Sign", "components": [{"type": "Engine.MeshFilter"}]}]})";

// The content folder of the runs is the fixture's own, so the test reads the meshes as the program does.
class MeshExportProgramTest : public ::Test::EngineFixture {
 protected:
  // The files form a chain: the build list names the scene file, the scene is found by its name
  // Workshop, and its Road object names the recipe.
  MeshExportProgramTest() {
    WriteContent("models/road.mesh.json", RoadRecipe);
    WriteContent("scenes/workshop.json", WorkshopScene);
    UseBuildList(R"({"scenes": ["scenes/workshop.json"]})");
  }

  ::Test::ProgramResult Export(const std::string& path, const std::filesystem::path& data, const std::string& more = "") {
    // The options in more are glued on as they are, so they must begin with a space. The quotes
    // keep the object path one word.
    return RunProgram("--scene Workshop --export-mesh '" + path + "' --content " + content.Path().string() +
                      " --data-dir " + data.string() + more);
  }
  // The expected text comes from the exporter's own ObjText, called in the test process. The
  // comparison therefore shows that the program picks the right mesh and name and writes the text
  // whole, not that the OBJ format itself is right.
  std::string ExpectedFile(const std::string& mesh, const std::string& name) {
    return Zolta::MeshObjExporter::ObjText(*assets->Assets().Load<Engine::Mesh>(mesh), name);
  }

  ::Test::TempDir runs;
};

TEST_F(MeshExportProgramTest, WritesTheObjectsMeshLogsTheLineAndExitsZeroWithoutAWindow) {
  // No video or audio device that could open: the export must not need one.
  ::Test::ScopedEnvironment environment;
  // The environment is inherited by the programs started below, so it has to be set before the
  // first Export and stay in scope until the last.
  environment.Set("SDL_VIDEODRIVER", "no-such-driver");
  environment.Set("SDL_AUDIODRIVER", "no-such-driver");
  struct Case {
    const char* path;
    const char* mesh;
    const char* file;
  };
  // The file is named after the object alone, without its parents: /Workshop/Ramp becomes
  // Ramp.obj.
  const Case cases[] = {
      {"/Road", "models/road.mesh.json", "Road"},
      {"/Workshop/Ramp", "builtin:wedge", "Ramp"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    // A data folder for each case, which the test does not create itself.
    const std::filesystem::path data = runs.Path() / c.file;
    const std::string logFile = (runs.Path() / (std::string(c.file) + ".log")).string();
    const ::Test::ProgramResult result = Export(c.path, data, " --log-file " + logFile);
    ASSERT_EQ(result.status, 0) << result.err;
    const std::filesystem::path written = data / (std::string(c.file) + ".obj");
    // The whole log is compared, so one extra line, such as a warning about the missing devices,
    // fails the test.
    EXPECT_EQ(::Test::ReadFile(logFile), "INFO Mesh exported to standard OBJ file at: " + written.string() + "\n");
    EXPECT_EQ(::Test::ReadFile(written.string()), ExpectedFile(c.mesh, c.file));
    const nlohmann::json summary = nlohmann::json::parse(result.out);
    // The export ends the run after a single frame.
    EXPECT_EQ(summary["frames"], 1);
    EXPECT_EQ(summary["scene"], "Workshop");
    EXPECT_FALSE(summary.contains("error")) << result.out;
  }
}

TEST_F(MeshExportProgramTest, TheSameSceneGivesTheSameBytesAndAnExportReplacesTheLast) {
  const std::filesystem::path first = runs.Path() / "first", second = runs.Path() / "second";
  // The two runs differ in seed and in being headless; neither may change a byte of the file.
  ASSERT_EQ(Export("/Road", first, " --headless --seed 7").status, 0);
  ASSERT_EQ(Export("/Road", second, " --seed 12345").status, 0);
  const std::string bytes = ::Test::ReadFile((first / "Road.obj").string());
  // Guards the comparison below, which two empty files would pass as well.
  EXPECT_GT(bytes.size(), 1000u);
  EXPECT_EQ(::Test::ReadFile((second / "Road.obj").string()), bytes);
  // Cut to 10 bytes, the old file no longer matches, so the last check passes only if the third
  // run has written it again in full.
  std::filesystem::resize_file(first / "Road.obj", 10);
  ASSERT_EQ(Export("/Road", first, " --headless").status, 0);
  EXPECT_EQ(::Test::ReadFile((first / "Road.obj").string()), bytes);
}

TEST_F(MeshExportProgramTest, AnObjectWithoutAMeshExitsOneWithTheError) {
  const std::filesystem::path data = runs.Path() / "data";
  const ::Test::ProgramResult result = Export("/Sign", data, " --headless");
  EXPECT_EQ(result.status, 1);
  // The message names the object, Sign, and not the path /Sign given on the command line.
  const std::string error = "No mesh holder (MeshFilter) or mesh found on Sign";
  EXPECT_EQ(result.err, "ERROR " + error + "\n") << "said once";
  EXPECT_EQ(nlohmann::json::parse(result.out)["error"], error);
  // A failed export leaves no empty or partial file behind.
  EXPECT_FALSE(std::filesystem::exists(data / "Sign.obj"));
}

TEST_F(MeshExportProgramTest, APathNamingNoObjectExitsTwoAndSuggestsTheNearestOne) {
  const std::filesystem::path data = runs.Path() / "data";
  // Two letters of Ramp are swapped, close enough for the suggestion. A wrong path exits with 2,
  // while an object that exists but has no mesh exits with 1.
  const ::Test::ProgramResult result = Export("/Workshop/Rmap", data, " --headless");
  EXPECT_EQ(result.status, 2);
  const std::string error = R"(--export-mesh: no object "/Workshop/Rmap" in scene Workshop (did you mean "/Workshop/Ramp"?))";
  EXPECT_EQ(result.err, "ERROR " + error + "\n");
  EXPECT_EQ(nlohmann::json::parse(result.out)["error"], error);
}


// The road strip the sections draw is the game's own road workshop, exported.
TEST(GameRoadExportTest, TheRoadWorkshopReproducesTheCommittedRoadStripByteForByte) {
  ::Test::TempDir data;
  // Without --content, unlike the fixture's runs, the program uses the content it finds by
  // default.
  const auto result = RunProgram("--scene RoadAuthoring --export-mesh /Road --data-dir " + (data.Path() / "data").string());
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(::Test::ReadFile((data.Path() / "data" / "Road.obj").string()),
            ::Test::ReadFile(std::string(ZOLTA_SOURCE_CONTENT_DIR) + "/assets/world/models/road_strip.obj"));
}

}  // namespace
