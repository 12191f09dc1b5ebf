/*
 * Checks the desktop entry that makes the game the handler for a link scheme: its text, the
 * quoting of its command, the schemes it accepts and its installation. The installation tests
 * point XDG_DATA_HOME and PATH into a temporary folder, so they write there and find a fake
 * xdg-mime or none at all.
 */
#include "engine/os/DesktopEntry.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>

#include "ScopedEnvironment.h"
#include "engine/core/Log.h"
#include "support/EngineFixture.h"

namespace {

namespace fs = std::filesystem;

// Gives an empty text if the file cannot be opened, so a missing file shows up as a failed
// comparison.
std::string ReadFile(const fs::path& file) {
  std::stringstream text;
  text << std::ifstream(file).rdbuf();
  return text.str();
}

TEST(DesktopEntryTextTest, RegistersTheSchemeAndRunsTheGameWithTheLink) {
  // The path stands in quotes but %u does not, as the desktop replaces it with the link.
  EXPECT_EQ(Engine::Os::DesktopEntryText("vexawallet", "/opt/zolta/bin/zolta"),
            "[Desktop Entry]\n"
            "Type=Application\n"
            "Name=Zolta\n"
            "Comment=Opens vexawallet: links in Zolta\n"
            "Exec=\"/opt/zolta/bin/zolta\" --deep-link %u\n"
            "Terminal=false\n"
            "NoDisplay=true\n"
            "MimeType=x-scheme-handler/vexawallet;\n");
}

struct QuoteCase {
  const char* path;
  const char* quoted;  // as it stands in the file
};

class ExecQuotingTest : public ::testing::TestWithParam<QuoteCase> {};

TEST_P(ExecQuotingTest, PathIsQuotedByTheDesktopEntryRules) {
  EXPECT_EQ(Engine::Os::QuoteExecArgument(GetParam().path), GetParam().quoted);
}

// Two layers of escaping apply. Inside the quotes a ", $, ` or backslash gets a backslash before
// it, then each backslash is doubled for the file's own string format. So " becomes \\" and one
// backslash becomes four. A % is doubled because it would start a field code, while spaces and
// semicolons need only the quotes.
INSTANTIATE_TEST_SUITE_P(Paths, ExecQuotingTest,
                         ::testing::Values(QuoteCase{"/usr/bin/zolta", R"("/usr/bin/zolta")"},
                                           QuoteCase{"/home/a b/zolta", R"("/home/a b/zolta")"},
                                           QuoteCase{"/x/\"q\"/zolta", R"("/x/\\"q\\"/zolta")"},
                                           QuoteCase{"/x/$HOME/`id`", R"("/x/\\$HOME/\\`id\\`")"},
                                           QuoteCase{"/x/back\\slash", R"("/x/back\\\\slash")"},
                                           QuoteCase{"/x/100%/zolta", R"("/x/100%%/zolta")"},
                                           QuoteCase{"/x/semi;colon", R"("/x/semi;colon")"}));

// A scheme starts with an ASCII letter, followed by letters, digits, +, - or a dot. This also
// keeps slashes and semicolons out of the file name and the MimeType line built from it.
TEST(UriSchemeTest, FollowsRfc3986) {
  for (const char* good : {"vexawallet", "x", "com.vexa+app-1"}) EXPECT_TRUE(Engine::Os::IsUriScheme(good)) << good;
  for (const char* bad : {"", "1abc", "vexa wallet", "vexa/../x", "a;b", "é"}) EXPECT_FALSE(Engine::Os::IsUriScheme(bad)) << bad;
}

// A fake xdg-mime on PATH records how it was called.
class DesktopEntryInstallTest : public ::testing::Test {
 protected:
  DesktopEntryInstallTest() {
    Engine::Log::SetConsole(false);
    environment.Set("XDG_DATA_HOME", (folder.Path() / "share").string());
    // Writes each argument followed by a |, so the number of arguments and their borders show in
    // the recorded text.
    folder.Write("bin/xdg-mime", "#!/bin/sh\nprintf '%s|' \"$@\" > '" + (folder.Path() / "xdg-mime.args").string() + "'\n");
    chmod((folder.Path() / "bin/xdg-mime").c_str(), 0700);
    fs::create_directories(folder.Path() / "empty");
  }
  ~DesktopEntryInstallTest() override { Engine::Log::SetConsole(true); }

  fs::path EntryFile() const { return folder.Path() / "share/applications/zolta-vexawallet.desktop"; }

  ::Test::TempDir folder;
  ::Test::ScopedEnvironment environment;
  Engine::LogCapture log;
};

TEST_F(DesktopEntryInstallTest, WritesTheEntryAndMakesItTheDefaultHandler) {
  // PATH holds nothing but the fake's folder, so the xdg-mime of the system cannot be called. The
  // script names its shell by full path and still runs.
  environment.Set("PATH", (folder.Path() / "bin").string());
  ASSERT_TRUE(Engine::Os::InstallDesktopEntry("vexawallet", "/opt/zolta/bin/zolta"));
  EXPECT_EQ(ReadFile(EntryFile()), Engine::Os::DesktopEntryText("vexawallet", "/opt/zolta/bin/zolta"));
  EXPECT_EQ(ReadFile(folder.Path() / "xdg-mime.args"), "default|zolta-vexawallet.desktop|x-scheme-handler/vexawallet|");
}

TEST_F(DesktopEntryInstallTest, WithoutXdgMimeTheEntryIsStillWritten) {
  environment.Set("PATH", (folder.Path() / "empty").string());
  // Without xdg-mime the entry cannot be made the default, but installing still counts as done and
  // leaves only an Info line.
  ASSERT_TRUE(Engine::Os::InstallDesktopEntry("vexawallet", "/opt/zolta/bin/zolta"));
  EXPECT_TRUE(fs::exists(EntryFile()));
  EXPECT_TRUE(log.Contains(Engine::LogLevel::Info, "xdg-mime is not installed"));
}

TEST_F(DesktopEntryInstallTest, UnfitSchemeOrPathWritesNothing) {
  // The scheme becomes part of the file name, so ../ could lead out of the folder. A relative path
  // depends on the current folder, and a line break would add a second Exec line.
  EXPECT_FALSE(Engine::Os::InstallDesktopEntry("../vexa", "/opt/zolta/bin/zolta"));
  EXPECT_FALSE(Engine::Os::InstallDesktopEntry("vexawallet", "bin/zolta"));
  EXPECT_FALSE(Engine::Os::InstallDesktopEntry("vexawallet", "/opt/zolta\nExec=evil"));
  // Even the folder is missing, so the arguments are checked before anything is created.
  EXPECT_FALSE(fs::exists(folder.Path() / "share/applications"));
  EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "Desktop entry:"));
}

}  // namespace
