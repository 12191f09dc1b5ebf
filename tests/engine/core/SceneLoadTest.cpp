/*
 * Checks when a scene load takes effect and what survives it. The fixture writes two scene files
 * and a build list, loads the first scene, marks one object to be kept and runs a frame. Tests
 * then ask for a load from inside an Update callback and read the order of events from the
 * Recorder journal. A request made during a frame is carried out only at its end, so the old scene
 * still sees its LateUpdate.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Recorder.h"
#include "support/EngineFixture.h"

namespace {

using Strings = std::vector<std::string>;
using Test::Hook;
using Test::Recorder;
using Test::TakeJournal;

// Two scenes in the build list: First (index 0) with a keeper and a local object, Second (index 1).
class SceneLoadTest : public Test::EngineFixture {
 protected:
  // The order matters: the scene files and the build list exist before the load by name, and the
  // keeper is marked before any other load. The position in the list is the build index, so First
  // is 0 and Second is 1.
  SceneLoadTest() {
    Engine::TypeRegistry::AddComponent<Recorder>();
    Recorder::Journal().clear();
    WriteContent("scenes/first.json", R"({"scene": "First", "objects": [
      {"name": "Keeper", "components": [{"type": "Test.Recorder"}], "children": [{"name": "Kid"}]},
      {"name": "Local", "components": [{"type": "Test.Recorder"}]}]})");
    WriteContent("scenes/second.json", R"({"scene": "Second", "objects": [
      {"name": "Newcomer", "components": [{"type": "Test.Recorder"}]}]})");
    UseBuildList(R"({"scenes": ["scenes/first.json", "scenes/second.json"]})");
    runtime->LoadSceneNow("First");
    Engine::DontDestroyOnLoad(*Find("/Keeper"));
    // The frame lets both recorders go through Start, so those lines can't turn up later in a
    // test's journal.
    Step();
    TakeJournal();
  }
  // Asks for a load from inside an Update and runs that frame.
  void LoadDuringFrame(const std::function<void()>& request) {
    // A successful load destroys this object within Frame, so the reference must not be used after
    // that call.
    Recorder& local = *FindComponent<Recorder>("/Local");
    local.On(Hook::Update, request);
    // LateUpdate comes after Update in the same frame, so the line shows which scene is active
    // after the request but before the load.
    local.On(Hook::LateUpdate, [this] { Recorder::Journal().push_back("still " + Engine::SceneManager::ActiveSceneName()); });
    runtime->Frame(1.0f / 60.0f);
  }
  // The ending also matches FixedUpdate and LateUpdate. What is left are the lines about coming
  // and going, and the "still" line.
  static Strings WithoutUpdates(const Strings& lines) {
    Strings kept;
    for (const std::string& line : lines)
      if (!line.ends_with("Update")) kept.push_back(line);
    return kept;
  }
};

TEST_F(SceneLoadTest, TheActiveSceneHasItsNameAndBuildIndex) {
  EXPECT_EQ(Engine::SceneManager::ActiveSceneName(), "First");
  EXPECT_EQ(Engine::SceneManager::ActiveSceneBuildIndex(), 0);
}

TEST_F(SceneLoadTest, LoadByNameHappensAtTheEndOfTheFrameAndKeepsDontDestroyOnLoadObjects) {
  Engine::Ref<Engine::GameObject> local = Find("/Local");
  LoadDuringFrame([] { Engine::SceneManager::LoadScene("Second"); });
  EXPECT_EQ(WithoutUpdates(TakeJournal()),
            (Strings{"still First", "Local.OnDisable", "Local.OnDestroy", "Newcomer.Awake", "Newcomer.OnEnable"}));
  EXPECT_EQ(Engine::SceneManager::ActiveSceneName(), "Second");
  EXPECT_EQ(Engine::SceneManager::ActiveSceneBuildIndex(), 1);
  EXPECT_FALSE(local);
  EXPECT_NE(Find("/Keeper/Kid"), nullptr);
  EXPECT_NE(Find("/Newcomer"), nullptr);
  // A frame as long as one fixed step gives exactly one FixedUpdate. Newcomer gets its Start in
  // this first frame after the load, while Keeper had its own in the first scene and does not get
  // another.
  runtime->Frame(runtime->Clock().fixedDeltaTime);
  EXPECT_EQ(TakeJournal(), (Strings{"Newcomer.Start", "Keeper.FixedUpdate", "Newcomer.FixedUpdate", "Keeper.Update",
                                    "Newcomer.Update", "Keeper.LateUpdate", "Newcomer.LateUpdate"}));
}

TEST_F(SceneLoadTest, LoadByBuildIndex) {
  LoadDuringFrame([] { Engine::SceneManager::LoadScene(1); });
  EXPECT_EQ(Engine::SceneManager::ActiveSceneName(), "Second");
  // This request comes from an object of the second scene, so going back is tested from a scene
  // that was itself loaded at the end of a frame.
  FindComponent<Recorder>("/Newcomer")->On(Hook::Update, [] { Engine::SceneManager::LoadScene(0); });
  Step();
  EXPECT_EQ(Engine::SceneManager::ActiveSceneName(), "First");
  EXPECT_EQ(Engine::SceneManager::ActiveSceneBuildIndex(), 0);
  EXPECT_EQ(Find("/Newcomer"), nullptr);
  EXPECT_NE(Find("/Local"), nullptr);
}

TEST_F(SceneLoadTest, AnUnknownSceneIsAnErrorThatKeepsTheActiveScene) {
  LoadDuringFrame([] {
    // Both requests fail within the same Update: a name that is not in the list, and an index
    // beyond its two entries. Each must log an error of its own, and neither may unload the scene.
    Engine::SceneManager::LoadScene("Nowhere");
    Engine::SceneManager::LoadScene(7);
  });
  EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "Nowhere"));
  EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "build index 7"));
  EXPECT_EQ(Engine::SceneManager::ActiveSceneName(), "First");
  EXPECT_NE(Find("/Local"), nullptr);
}

}  // namespace
