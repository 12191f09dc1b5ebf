/*
 * Checks the quick scan for plain JSON against nlohmann's full parser. ScanPlainJson fills the
 * document it is given and returns true, or returns false and leaves the document without values,
 * so that the caller can turn to the full parser. Accepted texts are scanned once whole and once
 * with one level kept, and both dumps have to equal the parser's. Refused texts are tried with
 * both settings too.
 */
#include "engine/content/PlainJsonScan.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Json = nlohmann::ordered_json;

// The full parser's document with the containers inside its top level emptied.
Json TopLevelOf(const std::string& text) {
  Json document = Json::parse(text);
  if (!document.is_structured()) return document;
  // Iterating a nlohmann object gives its values without the keys, so one loop serves objects and
  // lists. The reference makes each replacement reach document itself.
  for (Json& value : document)
    if (value.is_structured()) value = value.is_array() ? Json::array() : Json::object();
  return document;
}

TEST(PlainJsonScanTest, PlainDocumentsReadAsTheFullParserReadsThemWholeOrTheirTopLevel) {
  // Strings and indents vary around 8 and 16 characters, and keys repeat at several depths. The
  // integers stand on both sides of the 64-bit limits: 18446744073709551615 still fits unsigned
  // and the next number does not, and -9223372036854775808 still fits signed and the one below
  // does not.
  const char* documents[] = {
      R"({"scene": "Menu", "objects": [{"name": "A", "children": [{"name": "B"}]}], "n": 3})",
      " \t\r\n{ \"a\" : [ ] , \"b\" : { } , \"c\" : [1, [2, [3]], {\"d\": [true]}] } \n",
      R"({"same": 1, "other": 2, "same": "last"})",
      R"({"outer": {"k": 1, "inner": {"k": 2, "j": [], "k": 3}, "k": 4}, "list": [[{"a": [1, 2]}, {"a": []}], [], [[[]]]],
         "outer": {"k": 5}, "after": [{"k": 6, "k": 7}]})",
      "{\n          \"indented\":\t[\n                   1,\n \t  2\r\n        ],\n                \"x\": {}\n}",
      R"({"a path of more than eight characters": "assets/audio/click.json", "long then escaped": "twelve chars\n and \"more\"",
         "exactly8": "8 chars!", "seventeen chars..": "sixteen chars..."})",
      R"({"escapes": "q\" b\\ s\/ \b\f\n\r\t", "": ""})",
      R"({"numbers": [0, -0, 12, -12.5e3, 1E+2, 0.25, 18446744073709551615, 18446744073709551616, -9223372036854775808, -9223372036854775809],
         "i": -0, "u": 18446744073709551615, "big": 99999999999999999999, "f": 1.5e300, "g": -2E-3})",
      R"([0.1, 0.2, 0.3, 2.675, 1.005, -0.445, 0.95, 640.5, 123456.789012345, 0.000000000000001, 99999999999999.9,
         -0.0, 0.30000000000000004, 9007199254740.993, 1.7976931348623157, 0.12345678901234567890])",
      R"([1, "two", [3], {"four": 4}, null, false])",
      R"("just a string")",
      "42",
      "null",
  };
  for (const char* text : documents) {
    SCOPED_TRACE(text);
    Engine::JsonDocument whole(text);
    // A failed scan leaves no values to dump, so the test stops here instead of going on.
    ASSERT_TRUE(Engine::ScanPlainJson(whole));
    EXPECT_EQ(whole.Root().dump(), Json::parse(text).dump());
    Engine::JsonDocument topLevel(text);
    // The second argument is the number of levels kept; for [1, "two", [3]] a 1 gives [1, "two",
    // []].
    ASSERT_TRUE(Engine::ScanPlainJson(topLevel, 1));
    EXPECT_EQ(topLevel.Root().dump(), TopLevelOf(text).dump());
  }
}

// Each is something the full parser refuses or reads in a way the scan does not copy: the scan
// gives no answer, so the full parser reads it.
TEST(PlainJsonScanTest, AnythingButPlainValidJsonGetsNoAnswer) {
  const char* documents[] = {
      "", "   ", "{", "}", "[1, 2", R"({"a": 1,})", "[1,]", R"({"a" 1})", R"({a: 1})", "{'a': 1}", R"({"a": 1} x)",
      "01", "1.", ".5", "+1", "1e", "1e+", "-", "--1", "NaN", "Infinity", "tru", "nul", "truex", "[1 2]",
      "\"tab\there\"", "\"line\nbreak\"", R"("bad \x escape")", R"("unterminated)", "\"ends in \\",
      "1e999", "-1e400", "1e-400",
      R"("\u0041")", "\"caf\xc3\xa9\"", "\xef\xbb\xbf{}",
      "\"more than eight plain characters, then caf\xc3\xa9\"", "\"more than eight plain characters\tthen a tab\"",
      "\"more than eight plain characters, unterminated",
  };
  for (const char* text : documents) {
    SCOPED_TRACE(text);
    // Keeping fewer levels must not make the scan accept more, so each text has to be refused both
    // ways.
    for (const int keptLevels : {Engine::PlainJsonAllLevels, 1}) {
      Engine::JsonDocument document(text);
      EXPECT_FALSE(Engine::ScanPlainJson(document, keptLevels));
      EXPECT_FALSE(document.HasValues());
    }
  }
  // Deep nesting is left to the full parser, which does not recurse.
  Engine::JsonDocument deep(std::string(65, '[') + std::string(65, ']'));
  // 65 nested lists are already too many for the scan, although ReadJsonFile accepts 20000 levels.
  EXPECT_FALSE(Engine::ScanPlainJson(deep));
}

}  // namespace
