/*
 * Checks two helpers for writing files: one turns any text into a usable file name, the other
 * replaces a file as a whole or leaves things as they were. The writer reports a failure as text,
 * which the tests search for the failed step and its cause.
 */
#include "engine/os/SafeFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/EngineFixture.h"
#include "support/Program.h"

namespace {

using Engine::Os::SafeFileName;
using Engine::Os::WriteFileAtomically;

TEST(SafeFilesTest, SafeFileNameReplacesWhatNoFileNameMayHold) {
  struct Case {
    std::string name, safe;
  };
  // Each unfit character becomes one underscore, so lengths stay the same: the three slashes of
  // ../../etc/passwd give .._.._etc_passwd, and the dots remain. The case with a zero byte passes
  // its length of 15, as the text would otherwise end at that byte. The bytes of ß are kept.
  const Case cases[] = {
      {"Road", "Road"},
      {"Road Strip (left) #2.v1", "Road Strip (left) #2.v1"},
      {"../../etc/passwd", ".._.._etc_passwd"},
      {"a\\b:c*d?e\"f<g>h|i", "a_b_c_d_e_f_g_h_i"},
      {std::string("line\nbreak\0nul\x7f", 15), std::string("line_break_nul_", 15)},
      {"Straße", "Straße"},
  };
  for (const Case& c : cases) EXPECT_EQ(SafeFileName(c.name), c.safe) << c.name;
}

TEST(SafeFilesTest, WriteFileAtomicallyReplacesTheFileAndLeavesNothingElse) {
  ::Test::TempDir dir;
  const std::filesystem::path file = dir.Path() / "mesh.obj";
  ASSERT_EQ(WriteFileAtomically(file, "a longer first version\n"), "");
  // The second text is shorter than the first, so writing over the old file without replacing it
  // would leave a visible rest.
  ASSERT_EQ(WriteFileAtomically(file, "second\n"), "");
  EXPECT_EQ(::Test::ReadFile(file.string()), "second\n");
  // The one entry is mesh.obj itself, so no temporary file is left beside it.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);
}

TEST(SafeFilesTest, WriteFileAtomicallySaysWhyAndKeepsTheEarlierFile) {
  ::Test::TempDir dir;
  const std::string missingFolder = WriteFileAtomically(dir.Path() / "none" / "mesh.obj", "text");
  EXPECT_NE(missingFolder.find("cannot create"), std::string::npos) << missingFolder;
  EXPECT_NE(missingFolder.find("No such file or directory"), std::string::npos) << missingFolder;
  // A folder in the file's place cannot be replaced by a file.
  std::filesystem::create_directories(dir.Path() / "taken" / "inside");
  // The new text can be written to a temporary file, but putting it in place fails because a
  // folder is there. The folder and its content must survive.
  const std::string taken = WriteFileAtomically(dir.Path() / "taken", "text");
  EXPECT_NE(taken.find("cannot replace"), std::string::npos) << taken;
  EXPECT_TRUE(std::filesystem::is_directory(dir.Path() / "taken" / "inside"));
  // The temporary file has the target's name with .writing added, and must be removed after the
  // failure too.
  EXPECT_FALSE(std::filesystem::exists(dir.Path() / "taken.writing"));
}

}  // namespace
