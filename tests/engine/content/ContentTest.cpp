/*
 * Opens a temporary content folder for each table row and compares the result with what the row
 * expects. A row describes either settings or an error message, and the single test body serves
 * both kinds. A ContentError ends the run at the message comparison, while a successful load first
 * has to match an empty expected error and then has its settings compared.
 */
#include "engine/content/Content.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/content/ContentError.h"
#include "engine/core/Runtime.h"
#include "support/EngineFixture.h"

namespace {

struct ProjectCase {
  const char* project;
  std::vector<std::string> layers;  // read when error is empty
  float fixedTimeStep = 0;
  Engine::Vector3 gravity{};
  const char* error = "";  // after "<content>/project.json: "
};

class ProjectSettingsTest : public ::testing::TestWithParam<ProjectCase> {};

// The layers are read apart from the other keys, in whichever place the file gives them.
TEST_P(ProjectSettingsTest, ReadsEveryKeyOrNamesTheOneThatIsWrong) {
  const ProjectCase& c = GetParam();
  ::Test::TempDir content;
  content.Write("project.json", c.project);
  // The build file lists no scenes, so what differs between rows is project.json alone.
  content.Write("build.json", R"({"scenes": []})");
  Engine::Runtime runtime;
  const std::string file = content.Path().generic_string() + "/project.json";
  // The optional lets the content be constructed inside the try block and still be used after it.
  std::optional<Engine::Content> loaded;
  try {
    loaded.emplace(runtime, content.Path());
  } catch (const Engine::ContentError& e) {
    // In a row that expects a load, error is empty, so an unexpected exception fails here and
    // shows its message.
    EXPECT_EQ(std::string(e.what()), file + ": " + c.error);
    return;
  }
  // This has to stop the test: an error row has no layers, and calling back() on an empty vector
  // below is undefined.
  ASSERT_STREQ(c.error, "") << "no error";
  EXPECT_EQ(loaded->Project().layers, c.layers);
  EXPECT_FLOAT_EQ(loaded->Project().fixedTimeStep, c.fixedTimeStep);
  EXPECT_EQ(loaded->Project().gravity, c.gravity);
  // A layer's index is its place in the list, so "Water" in Default, UI, Water is 3 - 1 = 2.
  EXPECT_EQ(loaded->Assets().LayerIndex(c.layers.back()), static_cast<int>(c.layers.size()) - 1);
}

// The first three rows put "layers" first, last and in the middle. The fourth leaves out layers
// and gravity, so it pins their defaults: one layer "Default" and a gravity of -9.81 on y. The
// others are errors, where the numbers and layers of the row are never compared.
INSTANTIATE_TEST_SUITE_P(
    Files, ProjectSettingsTest,
    ::testing::Values(
        ProjectCase{R"({"layers": ["Default", "Player"], "fixedTimeStep": 0.01, "gravity": [0, -5, 0]})",
                    {"Default", "Player"}, 0.01f, {0, -5, 0}},
        ProjectCase{R"({"fixedTimeStep": 0.04, "gravity": [1, 0, 0], "layers": ["Default", "UI", "Water"]})",
                    {"Default", "UI", "Water"}, 0.04f, {1, 0, 0}},
        ProjectCase{R"({"gravity": [0, -2, 0], "layers": ["Default"], "referenceResolution": [720, 1280], "fixedTimeStep": 0.5})",
                    {"Default"}, 0.5f, {0, -2, 0}},
        ProjectCase{R"({"fixedTimeStep": 0.02})", {"Default"}, 0.02f, {0, -9.81f, 0}},
        ProjectCase{R"({"layers": ["Default"], "gravty": [0, -1, 0]})", {}, 0, {}, R"(unknown field "gravty" (did you mean "gravity"?))"},
        ProjectCase{R"({"layers": ["Default"], "fixedTimeStep": 0.02, "extra": 1})", {}, 0, {}, R"(unknown field "extra")"},
        ProjectCase{R"({"layers": "Default"})", {}, 0, {}, R"(field "layers": expected a list of up to 32 names)"},
        ProjectCase{R"({"layers": ["Default", 2]})", {}, 0, {}, R"(field "layers": expected a list of up to 32 names)"},
        ProjectCase{R"({"layers": ["Default"], "fixedTimeStep": 0})", {}, 0, {}, R"(field "fixedTimeStep": must be above 0)"},
        ProjectCase{R"(["Default"])", {}, 0, {}, "expected a JSON object"}));

}  // namespace
