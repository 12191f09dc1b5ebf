/*
 * Runs the program with --format-content on a small temporary content folder and checks its
 * output, its exit status and the bytes of the files afterwards.
 */
#include <gtest/gtest.h>

#include "support/EngineFixture.h"
#include "support/Program.h"

namespace {

using ::Test::ReadFile;
using ::Test::RunProgram;

TEST(FormatContentOptionTest, RewritesTheContentFolderListsTheChangedFilesAndExitsZero) {
  ::Test::TempDir content;
  // Already in the formatter's layout, so it must keep its bytes and stay out of the printed list.
  const std::string tidy = "{\n  \"name\": \"Tidy\"\n}\n";
  content.Write("prefabs/tidy.json", tidy);
  // The position is broken across two lines on purpose: the formatter must join it into [0, 1.5,
  // 20] while it spreads the objects out.
  content.Write("scenes/messy.json", R"({"scene": "Messy", "objects": [{"name": "A", "position": [0,
    1.5, 20]}]})");
  const std::string folder = " --content " + content.Path().string();
  auto first = RunProgram("--format-content" + folder);
  ASSERT_EQ(first.status, 0) << first.err;
  EXPECT_EQ(first.out, "formatted scenes/messy.json\n");
  EXPECT_EQ(ReadFile((content.Path() / "scenes/messy.json").string()),
            "{\n  \"scene\": \"Messy\",\n  \"objects\": [\n    {\n      \"name\": \"A\",\n"
            "      \"position\": [0, 1.5, 20]\n    }\n  ]\n}\n");
  EXPECT_EQ(ReadFile((content.Path() / "prefabs/tidy.json").string()), tidy);
  // Formatting its own result must change nothing, so the second run lists no file.
  auto second = RunProgram("--format-content" + folder);
  EXPECT_EQ(second.status, 0);
  EXPECT_EQ(second.out, "");
}

TEST(FormatContentOptionTest, AFileThatIsNotJsonIsNamedAndExitsTwo) {
  ::Test::TempDir content;
  // An object that is never closed, so parsing fails.
  content.Write("scenes/broken.json", "{");
  auto run = RunProgram("--format-content --content " + content.Path().string());
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.err.find("scenes/broken.json: not valid JSON"), std::string::npos) << run.err;
}

}  // namespace
