/*
 * Tests the platform prefab from the source content directory instead of the scene the fixture
 * builds. The prefab is copied into the test's content and placed in two scenes, so one test can
 * check how its components are wired and the other what happens when a second copy loads beside
 * the first.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "platform_client/VexaFixture.h"
#include "platform_client/VexaManager.h"
#include "support/Program.h"

namespace {

class VexaPrefabTest : public ::Test::VexaFixture {
 protected:
  // The files and the build list are in place before a test loads a scene by name. Each scene also
  // has its own "Level" object, which shows which scene is loaded.
  VexaPrefabTest() {
    WriteContent("prefabs/vexa_platform.json", ::Test::ReadFile(ZOLTA_SOURCE_CONTENT_DIR "/prefabs/vexa_platform.json"));
    for (const char* scene : {"First", "Second"})
      WriteContent(std::string("scenes/") + scene + ".json", std::string(R"({"scene": ")") + scene +
                                                                 R"(", "objects": [{"prefab": "prefabs/vexa_platform.json"},
                                                                    {"name": "Level )" + scene + R"("}]})");
    UseBuildList(R"({"scenes": ["scenes/First.json", "scenes/Second.json"]})");
    runtime->SetSceneLoader(assets.get());
  }
};

TEST_F(VexaPrefabTest, ThePlatformObjectHoldsTheThreeComponentsWired) {
  // This test loads the scene itself, without LoadPlatformScene, so it has to activate the
  // settings beforehand.
  Vexa::VexaSettings::Active() = ServerSettings();
  runtime->LoadSceneNow("First");
  Engine::GameObject* vexa = Find("/Vexa");
  ASSERT_NE(vexa, nullptr);
  EXPECT_EQ(Vexa::VexaAuth::Instance.Get(), vexa->GetComponent<Vexa::VexaAuth>());
  EXPECT_EQ(Vexa::VexaWallet::Instance.Get(), vexa->GetComponent<Vexa::VexaWallet>());
  EXPECT_NE(vexa->GetComponent<Zolta::VexaManager>(), nullptr);
  LogIn();
  ASSERT_TRUE(Auth().IsLoggedIn());
  // An empty body with status 200 counts as success for a reward.
  SetAnswer("/rest/api/v1/rewards/xp", {200, ""});
  bool answered = false;
  Wallet().GiveXpReward(1, "Finished run", [&](const Vexa::VexaWalletResult& r) { answered = r.Success; });
  StepUntil([&] { return answered; });
  EXPECT_TRUE(answered) << "the wallet's auth reference reaches the logged-in VexaAuth";
}

TEST_F(VexaPrefabTest, ThePlatformObjectOutlivesSceneLoadsAndTheNextCopyRemovesItself) {
  Vexa::VexaSettings::Active() = ServerSettings();
  runtime->LoadSceneNow("First");
  Vexa::VexaAuth* auth = Vexa::VexaAuth::Instance.Get();
  // The id is made afresh for each wallet, so finding the same one after the load shows the first
  // wallet survived.
  const std::string session = Wallet().GameSessionId;
  runtime->LoadScene("Second");
  // The checks need both the scene change and the removal of the second copy to be done, so frames
  // run first.
  Step(2);
  EXPECT_NE(Find("/Level Second"), nullptr);
  EXPECT_EQ(Find("/Level First"), nullptr);
  EXPECT_EQ(Vexa::VexaAuth::Instance.Get(), auth);
  EXPECT_EQ(Wallet().GameSessionId, session);
  std::vector<Engine::GameObject*> copies;
  // Find returns a single object and would hide a duplicate, so the roots are counted by name.
  for (Engine::GameObject* root : runtime->AllRoots())
    if (root->Name() == "Vexa") copies.push_back(root);
  EXPECT_EQ(copies.size(), 1u);
  EXPECT_TRUE(log.Contains("More than one Vexa.VexaAuth exists. Destroying self..."));
}

}  // namespace
