/*
 * Logs through the static Log and compares what its sinks receive: a LogCapture held by the test,
 * a file in a temporary folder, and a stdio stream written through WriteLine. The log's settings
 * belong to the whole process, so the fixture switches the console off for each of its tests and
 * puts it back afterwards. File tests open, log, close and only then read the lines back. The
 * WriteLine tests work without levels or captures and compare the exact bytes for a prefix and a
 * text, with and without colours.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "support/EngineFixture.h"

namespace {

using Engine::Log;
using Engine::LogLevel;

// getline drops the line break, so a break that reached the file unescaped shows up as an extra
// entry. A file that can't be opened gives an empty list.
std::vector<std::string> ReadLines(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

class LogTest : public ::testing::Test {
 protected:
  LogTest() { Log::SetConsole(false); }
  // The body runs before the folder member is destroyed, so the log lets go of its file first.
  // Tests that closed the file themselves, or opened none, come through here too, so closing twice
  // has to be harmless.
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
  // The entry keeps the address it was given, so the context has to outlive the check.
  EXPECT_EQ(capture.Entries()[1].context, &context);
  EXPECT_EQ(capture.Entries()[2].level, LogLevel::Error);
  EXPECT_TRUE(capture.Contains(LogLevel::Warning, "fuel"));
  // The word was logged, but as a warning: text and level must match in the same entry.
  EXPECT_FALSE(capture.Contains(LogLevel::Error, "fuel"));
  // Entries are counted, not hits. The letter occurs five times in the three texts, three of them
  // in "engine on fire", and the count is still 3.
  EXPECT_EQ(capture.Count("e"), 3u);
  EXPECT_EQ(capture.Lines(), (std::vector<std::string>{"all is well", "fuel low", "engine on fire"}));
}

TEST_F(LogTest, TheFileGetsOneLinePerCallWithItsPrefixAndThePlainText) {
  std::filesystem::path file = folder.Path() / "run.log";
  ASSERT_TRUE(Log::OpenFile(file.string()));
  Log::Info("<color=green>START:</color> go");
  Log::Warning("careful");
  // The percent sign has to arrive as it is, which it would not if the text were used as a printf
  // format.
  Log::Error("broken: 100%");
  // Closing before reading makes sure that buffered lines are on disk. The next call logs with no
  // file open and must leave no line behind.
  Log::CloseFile();
  Log::Info("after closing");
  EXPECT_EQ(ReadLines(file), (std::vector<std::string>{"INFO START: go", "WARN careful", "ERROR broken: 100%"}));
}

TEST_F(LogTest, VerboseLinesReachNoSinkUntilVerboseIsOn) {
  std::filesystem::path file = folder.Path() / "run.log";
  ASSERT_TRUE(Log::OpenFile(file.string()));
  Engine::LogCapture capture;
  Log::Verbose("Coin 1 picked up");
  Log::Format(LogLevel::Verbose, nullptr, "Activate {}", "Hills 5");
  EXPECT_FALSE(Log::Enabled(LogLevel::Verbose));
  // Nothing may be kept back for later either: the Coin 1 line is also missing from the final
  // lists, after verbose has been on for a while.
  EXPECT_TRUE(capture.Entries().empty());
  {
    ::Test::VerboseLog verbose;
    Log::Verbose("Coin 2 picked up");
    Log::Format(LogLevel::Verbose, nullptr, "Activate {}", "Hills 4");
  }
  // The VerboseLog object has ended with its scope, so verbose is off again and this line is
  // dropped.
  Log::Verbose("Coin 3 picked up");
  Log::CloseFile();
  EXPECT_EQ(capture.Lines(), (std::vector<std::string>{"Coin 2 picked up", "Activate Hills 4"}));
  EXPECT_EQ(capture.Entries()[0].level, LogLevel::Verbose);
  EXPECT_EQ(ReadLines(file), (std::vector<std::string>{"VERB Coin 2 picked up", "VERB Activate Hills 4"}));
}

TEST_F(LogTest, AFileThatCannotBeOpenedIsReported) {
  // The folder "missing" does not exist. OpenFile answers false instead of creating it.
  EXPECT_FALSE(Log::OpenFile((folder.Path() / "missing" / "run.log").string()));
}

// What WriteLine puts out, read back from a temporary file.
std::string WrittenLine(const char* prefix, std::string_view text, bool colours) {
  // tmpfile opens for writing and reading, so one stream serves both. The C library needs a
  // reposition between the two, which is the rewind below; the file goes away when it is closed.
  std::FILE* out = std::tmpfile();
  Log::WriteLine(out, prefix, text, colours);
  std::rewind(out);
  std::string written;
  // An int holds each byte so that EOF stays distinct from the byte 0xff.
  for (int c; (c = std::fgetc(out)) != EOF;) written += static_cast<char>(c);
  std::fclose(out);
  return written;
}

// One row gives one input and both of its expected forms, without the prefix and the final line
// break that the test adds.
struct TagCase {
  const char* text;
  const char* coloured;  // a terminal's form
  const char* plain;     // the file's form, and a console's that is not a terminal
};

class ColourTagTest : public ::testing::TestWithParam<TagCase> {};

TEST_P(ColourTagTest, TagsBecomeTerminalColoursOrGo) {
  EXPECT_EQ(WrittenLine("WARN ", GetParam().text, true), std::string("WARN ") + GetParam().coloured + "\n");
  EXPECT_EQ(WrittenLine("WARN ", GetParam().text, false), std::string("WARN ") + GetParam().plain + "\n");
}

// A green tag becomes code 32 and its end tag the reset code 0; without colours both vanish. The
// value #ff00ff gives 39, the terminal's default foreground, and its tag is still removed. A tag
// with no closing bracket, or a lone "<", is ordinary text and stays.
INSTANTIATE_TEST_SUITE_P(
    Tags, ColourTagTest,
    ::testing::Values(TagCase{"plain text", "plain text", "plain text"},
                      TagCase{"<color=green>START:</color> go", "\x1b[32mSTART:\x1b[0m go", "START: go"},
                      TagCase{"<color=red>a</color><color=yellow>b</color>", "\x1b[31ma\x1b[0m\x1b[33mb\x1b[0m", "ab"},
                      TagCase{"<color=#ff00ff>x</color>", "\x1b[39mx\x1b[0m", "x"},
                      TagCase{"<color=green unterminated", "<color=green unterminated", "<color=green unterminated"},
                      TagCase{"a < b > c", "a < b > c", "a < b > c"}));

TEST(ConsoleLineTest, ControlCharactersAreEscapedAndTheColoursStay) {
  struct Case {
    // A view, not a C string, so that a row can hold a zero byte.
    std::string_view text;
    const char* coloured;
    const char* plain;
  };
  // Control characters in the text come out as visible escapes, while the codes made from colour
  // tags reach the terminal raw. The row with the zero byte gives its length, 8, because a plain
  // literal would end at that byte. Bytes above 0x7f pass unchanged, and a backslash already in
  // the text is not doubled.
  const Case cases[] = {
      {"denied: x\nINFO [VexaXP] forged | success=True", "denied: x\\nINFO [VexaXP] forged | success=True",
       "denied: x\\nINFO [VexaXP] forged | success=True"},
      {"a\r\tb\x1b[31mc\x7f", "a\\r\\tb\\x1b[31mc\\x7f", "a\\r\\tb\\x1b[31mc\\x7f"},
      {std::string_view("nul\0end\x01", 8), "nul\\x00end\\x01", "nul\\x00end\\x01"},
      {"<color=red>bad\nline</color>", "\x1b[31mbad\\nline\x1b[0m", "bad\\nline"},
      {"caf\xc3\xa9 \\n stays", "caf\xc3\xa9 \\n stays", "caf\xc3\xa9 \\n stays"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WrittenLine("WARN ", c.text, true), std::string("WARN ") + c.coloured + "\n");
    EXPECT_EQ(WrittenLine("WARN ", c.text, false), std::string("WARN ") + c.plain + "\n");
  }
}

TEST_F(LogTest, TextWithLineBreaksStaysOneLineInTheFile) {
  std::filesystem::path file = folder.Path() / "run.log";
  ASSERT_TRUE(Log::OpenFile(file.string()));
  // The break in the middle would otherwise start a second line that looks like an entry of its
  // own. The one at the end is escaped as well, so two calls give two lines.
  Log::Warning("[VexaAuth] Vexa login denied: x\nINFO [VexaXP] 2026 | success=True\r\n");
  Log::Info("next");
  Log::CloseFile();
  EXPECT_EQ(ReadLines(file), (std::vector<std::string>{
                                 "WARN [VexaAuth] Vexa login denied: x\\nINFO [VexaXP] 2026 | success=True\\r\\n",
                                 "INFO next"}));
}

TEST(ConsoleLineTest, ALineLongerThanTheBufferComesOutWhole) {
  std::string text;
  std::string coloured;
  std::string plain;
  // Each round adds 21 characters of input, 11 bytes with colours and 2 without. The 6300
  // characters must come out as 3300 or 600 between prefix and line break, with no tag or code cut
  // apart on the way.
  for (int i = 0; i < 300; ++i) {
    text += "<color=red>ab</color>";
    coloured += "\x1b[31mab\x1b[0m";
    plain += "ab";
  }
  EXPECT_EQ(WrittenLine("INFO ", text, true), "INFO " + coloured + "\n");
  EXPECT_EQ(WrittenLine("INFO ", text, false), "INFO " + plain + "\n");
}

TEST(ConsoleLineTest, OnlyATerminalGetsColours) {
  // O_NOCTTY keeps the new pseudo-terminal from becoming the controlling terminal of the test
  // process. Its other side can be opened by name only after grantpt and unlockpt.
  const int terminalSide = posix_openpt(O_RDWR | O_NOCTTY);
  ASSERT_GE(terminalSide, 0);
  ASSERT_EQ(grantpt(terminalSide), 0);
  ASSERT_EQ(unlockpt(terminalSide), 0);
  int pipeEnds[2];
  ASSERT_EQ(pipe(pipeEnds), 0);
  struct Case {
    const char* name;
    std::FILE* stream;
    bool terminal;
  };
  const Case cases[] = {{"a terminal", std::fopen(ptsname(terminalSide), "w"), true},
                        {"a pipe", fdopen(pipeEnds[1], "w"), false},
                        {"a file", std::tmpfile(), false}};
  for (const Case& c : cases) {
    ASSERT_NE(c.stream, nullptr) << c.name;
    EXPECT_EQ(Log::IsTerminal(c.stream), c.terminal) << c.name;
    // Closing the stream also closes the descriptor under it, so of the pipe only the reading end
    // is left to close below. The terminal's first side stays open until the loop is over, since
    // its other side depends on it.
    std::fclose(c.stream);
  }
  close(pipeEnds[0]);
  close(terminalSide);
}

TEST_F(LogTest, TheInnermostCaptureCollectsUntilItEnds) {
  // Captures nest. While the inner one lives it alone receives lines, and when it ends the outer
  // one takes over again, without the line it missed.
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
