/*
 * Checks reading JSON from text, files and pipes, mostly by comparing the result with what
 * nlohmann's parser makes of the same text. ReadJsonFile gives the whole document, while
 * ReadJsonTopLevel keeps the outermost values and empties the containers among them. The failure
 * tests run both through one table of readers, since the two have to report the same message for
 * the same file. Files are written to a temporary folder that lasts for one test or one case.
 */
#include "engine/content/JsonFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include "engine/content/ContentError.h"
#include "support/EngineFixture.h"

namespace {

using Json = nlohmann::ordered_json;

// The first is plain JSON, which a quick scan reads; the second's \u escapes take the full parser.
TEST(JsonFileTest, ReadsTheDocumentAsTheJsonParserDoes) {
  // The first text repeats "a" and holds 18446744073709551615, the largest unsigned 64-bit
  // integer, as well as a number far beyond it. The second repeats a key inside a nested object
  // and an escaped key at the top.
  const std::string texts[] = {
      R"({"z": 1, "a": [true, null, -2, 18446744073709551615, 0.5, "s", {}, []],
    "nested": {"b": {"c": [[1], [2, {"d": "e"}]]}}, "a": "again", "big": 99999999999999999999})",
      R"({"caf\u00e9": ["\u00e9t\u00e9", {"k": "v", "k": [2, {"x": null}]}], "n": -1, "deep": [[[]]], "caf\u00e9": 3})",
  };
  for (const std::string& text : texts) {
    SCOPED_TRACE(text);
    ::Test::TempDir dir;
    dir.Write("doc.json", text);
    const Engine::JsonDocument read = Engine::ReadJsonFile(dir.Path() / "doc.json", "doc.json");
    EXPECT_EQ(read.Root().ToJson(), Json::parse(text));
    // Dumped text shows the order of keys, so a reader that sorted them or moved a repeated key
    // would fail here.
    EXPECT_EQ(read.Root().dump(), Json::parse(text).dump()) << "keys in file order";
  }
}

// Strings point into the document, short ones too; one moved out of keeps them when the
// first is gone.
TEST(JsonFileTest, ADocumentMovedKeepsItsStrings) {
  for (const char* text : {R"({"k": "v"})", R"({"caf\u00e9": "\u00e9"})"}) {
    auto read = std::make_unique<Engine::JsonDocument>(Engine::ReadJsonText(text, "doc.json"));
    // The source is on the heap so that it can be destroyed before the dump. If it lived to the
    // end of the scope, strings still pointing into it would go unnoticed.
    const Engine::JsonDocument moved = std::move(*read);
    read.reset();
    EXPECT_EQ(moved.Root().dump(), Json::parse(text).dump());
  }
}

// A pipe (an input script given as "<(...)") has no size up front; it is read to its end.
TEST(JsonFileTest, AFileWithoutAKnownSizeIsReadToItsEnd) {
  ::Test::TempDir dir;
  const std::filesystem::path pipe = dir.Path() / "script.json";
  // Without this check a failed mkfifo would go unseen: the ofstream below would create an
  // ordinary file, whose size is known.
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  std::string text = R"({"steps": [)";
  // The 2000 steps come to about 27,000 characters, and the separator is left out before step 0.
  for (int i = 0; i < 2000; ++i) text += (i ? ", " : "") + std::string(R"({"at": )") + std::to_string(i) + "}";
  text += "]}";
  // Opening a pipe for writing waits until a reader opens it, so the writer needs its own thread.
  // The temporary stream closes at the end of the statement, and that close is what tells the
  // reader it has reached the end.
  std::thread writer([&] { std::ofstream(pipe) << text; });
  const Engine::JsonDocument read = Engine::ReadJsonFile(pipe, "script.json");
  // The thread uses text and pipe by reference, so it has to finish before they go out of scope.
  writer.join();
  EXPECT_EQ(read.Root().ToJson(), Json::parse(text));
}

TEST(JsonFileTest, TheTopLevelReadKeepsTheTopLevelsValuesAndLeavesItsContainersEmpty) {
  ::Test::TempDir dir;
  dir.Write("doc.json", R"({"scene": "A", "objects": [{"name": "B", "children": [1]}], "meta": {"x": [2]}, "n": 3,
    "scene": "Again"})");
  const Engine::JsonDocument read = Engine::ReadJsonTopLevel(dir.Path() / "doc.json", "doc.json");
  // "scene" keeps its first place but takes its later value, "Again". The list and the object stay
  // as empty containers of their own kind, so the key and the type of each can still be read.
  EXPECT_EQ(read.Root().dump(), R"({"scene":"Again","objects":[],"meta":{},"n":3})");
  dir.Write("escaped.json", R"({"scene": "\u00c0", "objects": [{"name": "\u00c1"}], "n": [[4]]})");
  EXPECT_EQ(Engine::ReadJsonTopLevel(dir.Path() / "escaped.json", "escaped.json").Root().dump(),
            Json::parse(R"({"scene": "\u00c0", "objects": [], "n": []})").dump());
  // In a top-level list the emptied [2] keeps its place, so "three" is still at index 2.
  dir.Write("list.json", R"([1, [2], "three"])");
  EXPECT_EQ(Engine::ReadJsonTopLevel(dir.Path() / "list.json", "list.json").Root().dump(), R"([1,[],"three"])");
}

// Both readers check the whole file, so each fails alike.
struct Reader {
  const char* name;
  Engine::JsonDocument (*read)(const std::filesystem::path&, const std::string&);
};
// Both functions have the same signature, which lets one loop run each failing file through
// either.
const Reader Readers[] = {{"whole", &Engine::ReadJsonFile}, {"top level", &Engine::ReadJsonTopLevel}};

TEST(JsonFileTest, EveryFailureIsAContentErrorNamingTheFileAndForANumberItsField) {
  struct Case {
    const char* text;
    const char* message;  // after "doc.json: "; one ending in "..." is a start
  };
  // The largest double is about 1.8e308, so 1e999, 1e400 and 1E+310 do not fit. Field paths count
  // list elements from 0: in "[1][1]" the number is the second element of the second list. A
  // number that is itself the document has no path, so its message has no field part.
  const Case cases[] = {
      {"1e999", "the number 1e999 is too large"},
      {R"({"speed": 1e400})", R"(field "speed": the number 1e400 is too large)"},
      {R"({"objects": [{"name": "A"}, {"children": [{"position": [0, -1e999, 0]}]}]})",
       R"(field "objects[1].children[0].position[1]": the number -1e999 is too large)"},
      {R"([[1, 2], [3, 1E+310]])", R"(field "[1][1]": the number 1E+310 is too large)"},
      {R"({"a": {"b": 1}, "c": {"d": [1e999]}})", R"(field "c.d[0]": the number 1e999 is too large)"},
      {R"({"a": [1, 2)", "not valid JSON: ..."},
      {"", "not valid JSON: ..."},
      {R"({"a": 1} trailing)", "not valid JSON: ..."},
  };
  for (const Reader& reader : Readers) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(reader.name) + ": " + c.text);
      ::Test::TempDir dir;
      dir.Write("doc.json", c.text);
      try {
        reader.read(dir.Path() / "doc.json", "doc.json");
        // ADD_FAILURE records the failure and goes on, so the remaining cases still run.
        ADD_FAILURE() << "read";
      } catch (const Engine::ContentError& e) {
        const std::string expected = std::string("doc.json: ") + c.message;
        // Dropping the three dots leaves "doc.json: not valid JSON: " as the required start. What
        // follows is left open, so the tests do not depend on the wording of the parser's details.
        if (expected.ends_with("...")) EXPECT_TRUE(std::string(e.what()).starts_with(expected.substr(0, expected.size() - 3))) << e.what();
        else EXPECT_EQ(e.what(), expected);
      }
    }
  }
}

TEST(JsonFileTest, NestingIsBoundedSoThatNothingBuiltFromItOverflowsTheStack) {
  ::Test::TempDir dir;
  // A depth of 2 gives "[[]]": each level is a list that holds just the next one, and the
  // innermost is empty.
  const auto nested = [](size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); };
  dir.Write("deep.json", nested(20000));
  // The two files pin the limit from both sides: 20000 levels are read and 20001 are refused. The
  // outermost list has size 1 because its one element is the next list.
  EXPECT_EQ(Engine::ReadJsonFile(dir.Path() / "deep.json", "deep.json").Root().size(), 1u);
  dir.Write("deeper.json", nested(20001));
  try {
    Engine::ReadJsonFile(dir.Path() / "deeper.json", "deeper.json");
    ADD_FAILURE() << "read";
  } catch (const Engine::ContentError& e) {
    EXPECT_EQ(std::string(e.what()), "deeper.json: objects and lists nested deeper than 20000 levels");
  }
}

TEST(JsonFileTest, AFolderOrAMissingFileIsAContentErrorSayingSo) {
  ::Test::TempDir dir;
  std::filesystem::create_directories(dir.Path() / "folder.json");
  const std::pair<const char*, const char*> cases[] = {
      {"folder.json", "folder.json: is a folder, not a file"},
      {"missing.json", "missing.json: cannot open the file"},
  };
  for (const Reader& reader : Readers) {
    for (const auto& [name, message] : cases) {
      SCOPED_TRACE(std::string(reader.name) + ": " + name);
      try {
        // The second argument is the name that messages begin with, which is why the expected
        // texts hold no temporary folder.
        reader.read(dir.Path() / name, name);
        ADD_FAILURE() << "read";
      } catch (const Engine::ContentError& e) {
        EXPECT_EQ(std::string(e.what()), message);
      }
    }
  }
}

}  // namespace
