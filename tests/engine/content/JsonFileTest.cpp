#include "engine/content/JsonFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <string>
#include <thread>

#include "engine/content/ContentError.h"
#include "support/EngineFixture.h"

namespace {

TEST(JsonFileTest, ReadsTheDocumentAsTheJsonParserDoes) {
  ::Test::TempDir dir;
  const std::string text = R"({"z": 1, "a": [true, null, -2, 18446744073709551615, 0.5, "s", {}, []],
    "nested": {"b": {"c": [[1], [2, {"d": "e"}]]}}, "a": "again", "big": 99999999999999999999})";
  dir.Write("doc.json", text);
  const Engine::Json read = Engine::ReadJsonFile(dir.Path() / "doc.json", "doc.json");
  EXPECT_EQ(read, Engine::Json::parse(text));
  EXPECT_EQ(read.dump(), Engine::Json::parse(text).dump()) << "keys in file order";
}

// A pipe (an input script given as "<(...)") has no size up front; it is read to its end.
TEST(JsonFileTest, AFileWithoutAKnownSizeIsReadToItsEnd) {
  ::Test::TempDir dir;
  const std::filesystem::path pipe = dir.Path() / "script.json";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  std::string text = R"({"steps": [)";
  for (int i = 0; i < 2000; ++i) text += (i ? ", " : "") + std::string(R"({"at": )") + std::to_string(i) + "}";
  text += "]}";
  std::thread writer([&] { std::ofstream(pipe) << text; });
  const Engine::Json read = Engine::ReadJsonFile(pipe, "script.json");
  writer.join();
  EXPECT_EQ(read, Engine::Json::parse(text));
}

TEST(JsonFileTest, TheTopLevelReadKeepsTheTopLevelsValuesAndLeavesItsContainersEmpty) {
  ::Test::TempDir dir;
  dir.Write("doc.json", R"({"scene": "A", "objects": [{"name": "B", "children": [1]}], "meta": {"x": [2]}, "n": 3,
    "scene": "Again"})");
  const Engine::Json read = Engine::ReadJsonTopLevel(dir.Path() / "doc.json", "doc.json");
  EXPECT_EQ(read.dump(), R"({"scene":"Again","objects":[],"meta":{},"n":3})");
  dir.Write("list.json", R"([1, [2], "three"])");
  EXPECT_EQ(Engine::ReadJsonTopLevel(dir.Path() / "list.json", "list.json").dump(), R"([1,[],"three"])");
}

// Both readers check the whole file, so each fails alike.
struct Reader {
  const char* name;
  Engine::Json (*read)(const std::filesystem::path&, const std::string&);
};
const Reader Readers[] = {{"whole", &Engine::ReadJsonFile}, {"top level", &Engine::ReadJsonTopLevel}};

TEST(JsonFileTest, EveryFailureIsAContentErrorNamingTheFileAndForANumberItsField) {
  struct Case {
    const char* text;
    const char* message;  // after "doc.json: "; one ending in "..." is a start
  };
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
        ADD_FAILURE() << "read";
      } catch (const Engine::ContentError& e) {
        const std::string expected = std::string("doc.json: ") + c.message;
        if (expected.ends_with("...")) EXPECT_TRUE(std::string(e.what()).starts_with(expected.substr(0, expected.size() - 3))) << e.what();
        else EXPECT_EQ(e.what(), expected);
      }
    }
  }
}

TEST(JsonFileTest, NestingIsBoundedSoThatNothingBuiltFromItOverflowsTheStack) {
  ::Test::TempDir dir;
  const auto nested = [](size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); };
  dir.Write("deep.json", nested(20000));
  EXPECT_EQ(Engine::ReadJsonFile(dir.Path() / "deep.json", "deep.json").size(), 1u);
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
        reader.read(dir.Path() / name, name);
        ADD_FAILURE() << "read";
      } catch (const Engine::ContentError& e) {
        EXPECT_EQ(std::string(e.what()), message);
      }
    }
  }
}

}  // namespace
