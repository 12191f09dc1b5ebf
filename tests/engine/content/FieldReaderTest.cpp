#include "engine/content/FieldReader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content/ContentError.h"
#include "engine/content/JsonFile.h"

namespace {

using Json = nlohmann::ordered_json;

// prefix followed by i. Appended rather than added: gcc 12 warns falsely (-Wrestrict) on
// literal + temporary string in optimised builds.
std::string Numbered(const char* prefix, int i) {
  std::string name = prefix;
  name += std::to_string(i);
  return name;
}

// An object of count keys "f0".."f<count-1>", each holding its own index.
Json NumberedObject(int count) {
  Json object = Json::object();
  for (int i = 0; i < count; ++i) object[Numbered("f", i)] = i;
  return object;
}

// Which keys were read is kept by their place in the object; objects may hold more keys than
// fit in one word.
TEST(FieldReaderTest, EveryKeyLeftUnreadIsNamedWhereverItStands) {
  const int count = 70;
  const Engine::JsonDocument document = Engine::ReadJsonValue(NumberedObject(count));
  const Engine::JsonNode& object = document.Root();
  std::vector<std::string> names;
  for (int i = 0; i < count; ++i) names.push_back(Numbered("f", i));
  for (const int unread : {-1, 0, 5, 63, 64, 65, 69}) {
    SCOPED_TRACE(unread);
    Engine::ReadContext context{"thing.json"};
    Engine::FieldReader reader(object, context, "Thing");
    // Read from the last key to the first, so the keys are not found in their own order.
    for (int i = count - 1; i >= 0; --i) {
      if (i == unread) continue;
      float value = -1;
      reader.Visit(names[i].c_str(), value);
      EXPECT_EQ(value, static_cast<float>(i));
    }
    if (unread < 0) {
      EXPECT_NO_THROW(reader.CheckAllConsumed());
      continue;
    }
    try {
      reader.CheckAllConsumed();
      ADD_FAILURE() << "no error";
    } catch (const Engine::ContentError& e) {
      EXPECT_EQ(std::string(e.what()).substr(0, std::string(e.what()).find(" (did")),
                "thing.json: Thing: unknown field \"" + names[unread] + "\"");
    }
  }
}

// The fields asked for are remembered to suggest one for a misspelt key, past the first few too.
TEST(FieldReaderTest, AnUnknownKeyIsMatchedAgainstEveryFieldAskedFor) {
  const Engine::JsonDocument document = Engine::ReadJsonText(R"({"f1": 1, "fieldNumberThirtyy": 2})", "thing.json");
  const Engine::JsonNode& object = document.Root();
  std::vector<std::string> names;
  for (int i = 0; i < 40; ++i) names.push_back(i == 30 ? std::string("fieldNumberThirty") : Numbered("fieldNumberN", i));
  Engine::ReadContext context{"thing.json"};
  Engine::FieldReader reader(object, context, "Thing");
  float value = 0;
  reader.Visit("f1", value);
  for (const std::string& name : names) reader.Visit(name.c_str(), value);
  try {
    reader.CheckAllConsumed({"type"});
    ADD_FAILURE() << "no error";
  } catch (const Engine::ContentError& e) {
    EXPECT_EQ(std::string(e.what()),
              R"(thing.json: Thing: unknown field "fieldNumberThirtyy" (did you mean "fieldNumberThirty"?))");
  }
}

// A key written twice gives its later value, as the JSON parser reads it, and neither is unknown.
TEST(FieldReaderTest, AKeyWrittenTwiceReadsItsLaterValue) {
  const Engine::JsonDocument document = Engine::ReadJsonText(R"({"speed": 1, "other": 0, "speed": 2})", "thing.json");
  Engine::ReadContext context{"thing.json"};
  Engine::FieldReader reader(document.Root(), context, "Thing");
  float speed = 0, other = 1;
  reader.Visit("speed", speed);
  reader.Visit("other", other);
  EXPECT_EQ(speed, 2);
  EXPECT_EQ(other, 0);
  EXPECT_NO_THROW(reader.CheckAllConsumed());
}

}  // namespace
