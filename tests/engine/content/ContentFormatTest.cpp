/*
 * Checks the single layout that content JSON is kept in, from the formatter up to whole folders.
 * The table compares FormatContent's output with exact text and formats it a second time. The
 * folder tests then hold the project's own content to that layout, and run FormatContentFolder on
 * temporary folders to see which files it rewrites, reports or leaves alone. Documents are parsed
 * as ordered_json, which keeps keys in their written order; a plain json would sort them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/content/ContentError.h"
#include "engine/content/ContentFormat.h"
#include "support/EngineFixture.h"
#include "support/Program.h"

namespace {

using Engine::FormatContent;
using Json = nlohmann::ordered_json;

std::string ReadText(const std::filesystem::path& file) { return ::Test::ReadFile(file.string()); }

struct FormatCase {
  const char* what;
  const char* input;
  const char* formatted;
};

class ContentFormatTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(ContentFormatTest, WritesTheOneFormAndFormattingItAgainChangesNothing) {
  // Goes through a parse, so the spacing of the input cannot reach the output.
  std::string once = FormatContent(Json::parse(GetParam().input));
  EXPECT_EQ(once, GetParam().formatted);
  EXPECT_EQ(FormatContent(Json::parse(once)), once);
}

// Length alone does not break a list. The thirty numbers make a line of 118 characters and stay
// together, while the three paths would make one of 110 and are split, one a line. Lists holding
// objects or other lists are split even when short.
INSTANTIATE_TEST_SUITE_P(
    Cases, ContentFormatTest,
    ::testing::Values(
        FormatCase{"NumbersOnOneLineKeysInTheirOrder", R"({"z": [0,  1.5, -20], "a": 1.0, "m": true})",
                   "{\n  \"z\": [0, 1.5, -20],\n  \"a\": 1.0,\n  \"m\": true\n}\n"},
        FormatCase{"ObjectsOnLinesOfTheirOwn", R"({"list": [{"type": "A"}, {"type": "B", "x": null}], "empty": {}, "none": []})",
                   "{\n  \"list\": [\n    {\n      \"type\": \"A\"\n    },\n    {\n      \"type\": \"B\",\n"
                   "      \"x\": null\n    }\n  ],\n  \"empty\": {},\n  \"none\": []\n}\n"},
        FormatCase{"ShortStringsOnOneLine", R"({"allowed": ["PreGame", "Pause"]})",
                   "{\n  \"allowed\": [\"PreGame\", \"Pause\"]\n}\n"},
        FormatCase{"StringsPastTheLineOneALine",
                   R"({"blocks": ["assets/world/blocks/one.json", "assets/world/blocks/two.json", "assets/world/blocks/three.json"]})",
                   "{\n  \"blocks\": [\n    \"assets/world/blocks/one.json\",\n    \"assets/world/blocks/two.json\",\n"
                   "    \"assets/world/blocks/three.json\"\n  ]\n}\n"},
        FormatCase{"ALongListOfNumbersStaysOnOneLine",
                   R"({"m": [1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30]})",
                   "{\n  \"m\": [1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, "
                   "26, 27, 28, 29, 30]\n}\n"},
        FormatCase{"ListsOfListsOneInnerListALine", R"({"curve": [[0, 1], [0.5, 2.25]], "text": "é \"q\""})",
                   "{\n  \"curve\": [\n    [0, 1],\n    [0.5, 2.25]\n  ],\n  \"text\": \"é \\\"q\\\"\"\n}\n"}),
    [](const ::testing::TestParamInfo<FormatCase>& info) { return std::string(info.param.what); });

TEST(ContentFolderFormatTest, EveryFileUnderContentIsInItsFormattedForm) {
  std::vector<std::string> unformatted;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(ZOLTA_SOURCE_CONTENT_DIR)) {
    if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
    std::string text = ReadText(entry.path());
    // With exceptions off, a file that does not parse gives a discarded value, so it is listed
    // with the others instead of ending the walk.
    Json document = Json::parse(text, nullptr, false);
    // The discarded check comes first, so that only a parsed document is formatted.
    if (document.is_discarded() || FormatContent(document) != text) unformatted.push_back(entry.path().string());
  }
  EXPECT_TRUE(unformatted.empty()) << "not in the formatted form (zolta --format-content rewrites them):\n"
                                   << ::testing::PrintToString(unformatted);
}

TEST(ContentFolderFormatTest, RewritesOnlyTheJsonFilesNotInTheirFormAndSaysWhich) {
  ::Test::TempDir folder;
  // Made by the formatter itself, so it is already in its form.
  const std::string tidy = FormatContent(Json::parse(R"({"name": "Tidy", "position": [0, 1, 2]})"));
  folder.Write("prefabs/tidy.json", tidy);
  folder.Write("scenes/deep/messy.json", R"({"scene": "M",   "objects": []})");
  folder.Write("notes.txt", "{ not json, not touched }");
  std::vector<std::filesystem::path> changed = Engine::FormatContentFolder(folder.Path());
  // The paths returned are relative to the folder.
  EXPECT_EQ(changed, std::vector<std::filesystem::path>{"scenes/deep/messy.json"});
  EXPECT_EQ(ReadText(folder.Path() / "scenes/deep/messy.json"), "{\n  \"scene\": \"M\",\n  \"objects\": []\n}\n");
  EXPECT_EQ(ReadText(folder.Path() / "prefabs/tidy.json"), tidy);
  EXPECT_EQ(ReadText(folder.Path() / "notes.txt"), "{ not json, not touched }");
  // A second run finds nothing left to change.
  EXPECT_TRUE(Engine::FormatContentFolder(folder.Path()).empty());
}

TEST(ContentFolderFormatTest, AFileThatIsNotJsonIsAnErrorNamingItAndIsLeftAsItIs) {
  ::Test::TempDir folder;
  folder.Write("scenes/broken.json", R"({"scene": )");
  // The inner catch checks the message and throws again, so that EXPECT_THROW can check the type.
  // If nothing is thrown, EXPECT_THROW is what fails.
  EXPECT_THROW(
      {
        try {
          Engine::FormatContentFolder(folder.Path());
        } catch (const Engine::ContentError& error) {
          // A search, because the message may have more text on either side.
          EXPECT_NE(std::string(error.what()).find("scenes/broken.json: not valid JSON"), std::string::npos) << error.what();
          throw;
        }
      },
      Engine::ContentError);
  EXPECT_EQ(ReadText(folder.Path() / "scenes/broken.json"), R"({"scene": )");
}

}  // namespace
