/*
 * Checks how a web address is handed to a browser command, with a shell script standing in for the
 * browser. OpenBrowser() starts the script, which writes down its arguments, and ArgumentsSeen()
 * waits for that file and returns its text. Other tests check that unfit addresses and unusable
 * commands are refused.
 */
#include "engine/os/Browser.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "engine/core/Log.h"
#include "support/EngineFixture.h"

namespace {

// A browser command that writes each argument it gets on a line of args.txt (through a
// temporary file, so a complete file is all the test ever sees).
class BrowserTest : public ::testing::TestWithParam<std::string> {
 protected:
  BrowserTest() {
    Engine::Log::SetConsole(false);
    // The space in the name makes the test fail if the command is ever split at spaces.
    script = (folder.Path() / "fake browser.sh").string();
    std::string output = (folder.Path() / "args.txt").string();
    folder.Write("fake browser.sh", "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" + output + ".tmp' && mv '" +
                                         output + ".tmp' '" + output + "'\n");
    chmod(script.c_str(), 0700);
  }
  ~BrowserTest() override { Engine::Log::SetConsole(true); }

  // The arguments the script got, one per line; empty if it never ran.
  std::string ArgumentsSeen() const {
    std::filesystem::path file = folder.Path() / "args.txt";
    // The script may still be running when OpenBrowser() returns, so this waits up to 5000 steps
    // of at least 1 ms for its file.
    for (int i = 0; i < 5000 && !std::filesystem::exists(file); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    std::stringstream text;
    text << std::ifstream(file).rdbuf();
    return text.str();
  }

  ::Test::TempDir folder;
  Engine::LogCapture log;
  std::string script;
};

TEST_P(BrowserTest, UrlArrivesAsOneArgument) {
  ASSERT_TRUE(Engine::Os::OpenBrowser(GetParam(), {script, "--new-window"}));
  // The address comes after the command's own arguments. A split address would show up as extra
  // lines.
  EXPECT_EQ(ArgumentsSeen(), "--new-window\n" + GetParam() + "\n");
}

// Spaces, quotes and shell characters must all pass through unchanged, and a scheme in capitals is
// accepted.
INSTANTIATE_TEST_SUITE_P(Urls, BrowserTest,
                         ::testing::Values("https://id.example/auth?response_type=code&scope=openid%20profile",
                                           "https://id.example/a b?x='1' \"2\"",
                                           "http://id.example/;rm -rf \"$HOME\";`id`$(id)|cat&",
                                           "HTTPS://id.example/-x --help"));

// Uses TEST_F on a fixture with parameters, so GetParam() must not be called here.
TEST_F(BrowserTest, MissingProgramIsReported) {
  EXPECT_FALSE(Engine::Os::OpenBrowser("https://id.example/", {"zolta-no-such-browser"}));
  EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "zolta-no-such-browser"));
}

TEST_F(BrowserTest, OnlyWebAddressesAreOpened) {
  // The script itself could run, so each refusal is due to the address. "--help" would otherwise
  // reach the browser as an option.
  for (const char* url : {"file:///etc/passwd", "--help", "javascript:alert(1)", ""}) {
    EXPECT_FALSE(Engine::Os::OpenBrowser(url, {script})) << url;
  }
  EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "only http and https"));
}

TEST_F(BrowserTest, EmptyCommandIsReported) {
  EXPECT_FALSE(Engine::Os::OpenBrowser("https://id.example/", {}));
}

}  // namespace
