#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "support/EngineFixture.h"

namespace {

using Engine::Log;
using Engine::LogLevel;

std::vector<std::string> ReadLines(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

class LogTest : public ::testing::Test {
 protected:
  LogTest() { Log::SetConsole(false); }
  ~LogTest() override {
    Log::CloseFile();
    Log::SetConsole(true);
  }
  ::Test::TempDir folder;
};

TEST_F(LogTest, EachLevelReachesTheCaptureWithItsContext) {
  Engine::LogCapture capture;
  Engine::GameObject context("Context");
  Log::Info("all is well");
  Log::Warning("fuel low", &context);
  Log::Error("engine on fire");
  ASSERT_EQ(capture.Entries().size(), 3u);
  EXPECT_EQ(capture.Entries()[0].level, LogLevel::Info);
  EXPECT_EQ(capture.Entries()[1].level, LogLevel::Warning);
  EXPECT_EQ(capture.Entries()[1].context, &context);
  EXPECT_EQ(capture.Entries()[2].level, LogLevel::Error);
  EXPECT_TRUE(capture.Contains(LogLevel::Warning, "fuel"));
  EXPECT_FALSE(capture.Contains(LogLevel::Error, "fuel"));
  EXPECT_EQ(capture.Count("e"), 3u);
  EXPECT_EQ(capture.Lines(), (std::vector<std::string>{"all is well", "fuel low", "engine on fire"}));
}

TEST_F(LogTest, TheFileGetsOneLinePerCallWithItsPrefixAndTheTextVerbatim) {
  std::filesystem::path file = folder.Path() / "run.log";
  ASSERT_TRUE(Log::OpenFile(file.string()));
  Log::Info("<color=green>START:</color> go");
  Log::Warning("careful");
  Log::Error("broken: 100%");
  Log::CloseFile();
  Log::Info("after closing");
  EXPECT_EQ(ReadLines(file), (std::vector<std::string>{"INFO <color=green>START:</color> go", "WARN careful",
                                                        "ERROR broken: 100%"}));
}

TEST_F(LogTest, AFileThatCannotBeOpenedIsReported) {
  EXPECT_FALSE(Log::OpenFile((folder.Path() / "missing" / "run.log").string()));
}

struct TerminalCase {
  const char* text;
  const char* terminal;
};

class TerminalTest : public ::testing::TestWithParam<TerminalCase> {};

// What WriteTerminalLine puts out, read back from a temporary file.
std::string ConsoleLine(const char* prefix, std::string_view text) {
  std::FILE* out = std::tmpfile();
  Log::WriteTerminalLine(out, prefix, text);
  std::rewind(out);
  std::string written;
  for (int c; (c = std::fgetc(out)) != EOF;) written += static_cast<char>(c);
  std::fclose(out);
  return written;
}

TEST_P(TerminalTest, ColourTagsBecomeTerminalColours) {
  EXPECT_EQ(ConsoleLine("WARN ", GetParam().text), std::string("WARN ") + GetParam().terminal + "\n");
}

TEST(ConsoleLineTest, ALineLongerThanTheBufferComesOutWhole) {
  std::string text;
  for (int i = 0; i < 300; ++i) text += "<color=red>ab</color>";
  std::string expected;
  for (int i = 0; i < 300; ++i) expected += "\x1b[31mab\x1b[0m";
  EXPECT_EQ(ConsoleLine("INFO ", text), "INFO " + expected + "\n");
}

INSTANTIATE_TEST_SUITE_P(
    Tags, TerminalTest,
    ::testing::Values(TerminalCase{"plain text", "plain text"},
                      TerminalCase{"<color=green>START:</color> go", "\x1b[32mSTART:\x1b[0m go"},
                      TerminalCase{"<color=red>a</color><color=yellow>b</color>", "\x1b[31ma\x1b[0m\x1b[33mb\x1b[0m"},
                      TerminalCase{"<color=#ff00ff>x</color>", "\x1b[39mx\x1b[0m"},
                      TerminalCase{"<color=green unterminated", "<color=green unterminated"},
                      TerminalCase{"a < b > c", "a < b > c"}));

TEST_F(LogTest, TheInnermostCaptureCollectsUntilItEnds) {
  Engine::LogCapture outer;
  {
    Engine::LogCapture inner;
    Log::Info("inner");
    EXPECT_EQ(inner.Lines(), std::vector<std::string>{"inner"});
  }
  Log::Info("outer");
  EXPECT_EQ(outer.Lines(), std::vector<std::string>{"outer"});
  outer.Clear();
  EXPECT_TRUE(outer.Entries().empty());
}

}  // namespace
