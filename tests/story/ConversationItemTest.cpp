/*
 * Loads one conversation line from JSON through the asset store and checks either the error it
 * raises or the item it yields.
 */
#include "story/ConversationItem.h"

#include <gtest/gtest.h>

#include "engine/content/ContentError.h"
#include "support/EngineFixture.h"

namespace {

using ConversationItemTest = Test::EngineFixture;

TEST_F(ConversationItemTest, ALineWithoutASpeakerIsAContentErrorNamingTheFileAndTheLine) {
  // In the raw string \n is a JSON escape, so the loaded text holds a real line break; the
  // expected message writes it as \n again and so stays on one line.
  WriteContent("assets/story/line.json", R"({"type": "Zolta.ConversationItem", "actor": "None", "text": "Who said\nthat?"})");
  try {
    assets->Assets().Load("assets/story/line.json");
    // Reached only if Load throws nothing, which must fail the test.
    FAIL() << "loaded";
  } catch (const Engine::ContentError& error) {
    EXPECT_EQ(std::string(error.what()), assets->Assets().DisplayPath("assets/story/line.json") +
                                             ": Zolta.ConversationItem: field \"actor\": the line \"Who said\\nthat?\" needs a "
                                             "speaker (Boss or Dere), not None");
  }
}

TEST_F(ConversationItemTest, ALineOfASpeakerLoads) {
  WriteContent("assets/story/line.json", R"({"type": "Zolta.ConversationItem", "actor": "Dere", "text": "On my way!"})");
  auto* item = assets->Assets().Load<Zolta::ConversationItem>("assets/story/line.json");
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->Actor(), Zolta::Actor::Dere);
  EXPECT_EQ(item->Text(), "On my way!");
}

}  // namespace
