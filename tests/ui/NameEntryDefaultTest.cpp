#include <gtest/gtest.h>

#include <string>

#include "engine/prefs/Prefs.h"
#include "platform_client/VexaFixture.h"
#include "ui/NameEntry.h"

namespace {

using Zolta::NameEntry;

// The default name against a real store and a real login at the stand-in provider.
class NameEntryDefaultTest : public Test::VexaFixture {
 protected:
  NameEntryDefaultTest() : prefs(scratch.Path() / "prefs.sqlite3") { runtime->AddSystem(&prefs); }
  ~NameEntryDefaultTest() override { runtime->RemoveSystem(&prefs); }
  Engine::Prefs prefs;
};

TEST_F(NameEntryDefaultTest, TheLastNameComesFirstThenTheVexaNicknameThenPlayer) {
  struct Case {
    const char* lastName;  // null: none stored
    bool loggedIn;
    const char* expected;
  };
  // Logged out first: a login lasts for the process.
  const Case cases[] = {{nullptr, false, "Player"}, {"  ", false, "Player"}, {"Ana", false, "Ana"},
                        {nullptr, true, "ada"}, {"Ana", true, "Ana"}};
  LoadPlatformScene();
  for (const Case& c : cases) {
    if (c.loggedIn && !Auth().IsLoggedIn()) LogIn();
    ASSERT_EQ(Auth().IsLoggedIn(), c.loggedIn);
    if (c.lastName) prefs.SetString(NameEntry::LastNameKey, c.lastName);
    else prefs.DeleteKey(NameEntry::LastNameKey);
    EXPECT_EQ(NameEntry::DefaultName(), c.expected) << (c.lastName ? c.lastName : "(none)") << " " << c.loggedIn;
  }
}

}  // namespace
