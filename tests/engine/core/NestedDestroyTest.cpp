/*
 * Destroys one object tree from inside the teardown of another and checks the order in which the
 * callbacks run. Recorder components write each callback to a shared journal and run the action
 * attached to it, and that action starts the second destruction. The two tests differ in how it is
 * asked for: at once, which nests it in the first, or queued, which puts it after the first.
 * Teardown then reads the journal, keeping only the lines that matter here.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Recorder.h"
#include "support/EngineFixture.h"

namespace {

using Strings = std::vector<std::string>;
using Test::Hook;
using Test::Recorder;
using Test::TakeJournal;

// Two trees, A/B/C and D/E/F; handlers of the first destroy the second while the first is
// being torn down.
class NestedDestroyTest : public Test::EngineFixture {
 protected:
  // The type is registered before the scene is loaded, because the scene names its components by
  // type. The journal is static and may still hold lines of an earlier test.
  NestedDestroyTest() {
    Engine::TypeRegistry::AddComponent<Recorder>();
    Recorder::Journal().clear();
    LoadScene(R"({"scene": "S", "objects": [
      {"name": "A", "components": [{"type": "Test.Recorder"}],
       "children": [{"name": "B", "components": [{"type": "Test.Recorder"}],
                     "children": [{"name": "C", "components": [{"type": "Test.Recorder"}]}]}]},
      {"name": "D", "components": [{"type": "Test.Recorder"}],
       "children": [{"name": "E", "components": [{"type": "Test.Recorder"}],
                     "children": [{"name": "F", "components": [{"type": "Test.Recorder"}]}]}]}]})");
    // One frame gets the start-up callbacks over with, and emptying the journal drops their lines.
    Step();
    TakeJournal();
  }
  Recorder& At(const std::string& path) { return *FindComponent<Recorder>(path); }
  // The OnDisable and OnDestroy lines of the frame, in order.
  static Strings Teardown() {
    // This takes the whole journal, so a second call in the same test sees only what happened
    // since the first.
    Strings lines;
    for (const std::string& line : TakeJournal())
      if (line.ends_with(".OnDisable") || line.ends_with(".OnDestroy")) lines.push_back(line);
    return lines;
  }
};

TEST_F(NestedDestroyTest, ATreeDestroyedAtOnceFromAnOnDestroyGoesWholeInsideTheOuterOne) {
  Engine::Ref<Engine::GameObject> a = Find("/A");
  Engine::Ref<Engine::GameObject> d = Find("/D");
  // The references are taken while the objects still exist, so that the checks at the end can see
  // them turn empty.
  Engine::Ref<Recorder> f = &At("/D/E/F");
  // The hook is journalled before its action runs, so "B.OnDestroy" comes ahead of "F.OnDisable".
  // DestroyImmediate returns only after the whole second tree is gone, and A, which waits for its
  // children, ends last.
  At("/A/B").On(Hook::OnDestroy, [&] { runtime->DestroyImmediate(d.Get()); });
  Engine::Destroy(a.Get());
  Step();
  EXPECT_EQ(Teardown(), (Strings{"C.OnDisable", "C.OnDestroy", "B.OnDisable", "B.OnDestroy", "F.OnDisable",
                                 "F.OnDestroy", "E.OnDisable", "E.OnDestroy", "D.OnDisable", "D.OnDestroy",
                                 "A.OnDisable", "A.OnDestroy"}));
  EXPECT_FALSE(a);
  EXPECT_FALSE(d);
  EXPECT_FALSE(f);
  EXPECT_EQ(Find("/A"), nullptr);
  EXPECT_EQ(Find("/D"), nullptr);
}

TEST_F(NestedDestroyTest, DestroysQueuedByOnDestroyHandlersRunInTheSameFrame) {
  Engine::Ref<Engine::GameObject> d = Find("/D");
  // Destroy only queues. A is still being torn down, so its two last lines come before those of F,
  // E and D, yet the single Step below handles both trees.
  At("/A").On(Hook::OnDestroy, [&] { Engine::Destroy(d.Get()); });
  Engine::Destroy(Find("/A"));
  Step();
  EXPECT_EQ(Teardown(), (Strings{"C.OnDisable", "C.OnDestroy", "B.OnDisable", "B.OnDestroy", "A.OnDisable",
                                 "A.OnDestroy", "F.OnDisable", "F.OnDestroy", "E.OnDisable", "E.OnDestroy",
                                 "D.OnDisable", "D.OnDestroy"}));
  EXPECT_FALSE(d);
  // The lists are reused: a later frame destroys again as before.
  Engine::GameObject* g = runtime->CreateGameObject("G", nullptr);
  g->AddComponent<Recorder>();
  Engine::Destroy(g);
  Step();
  EXPECT_EQ(Teardown(), (Strings{"G.OnDisable", "G.OnDestroy"}));
}

}  // namespace
