/*
 * Checks the order in which components get their callbacks as objects are loaded, switched on and
 * off, moved, copied and destroyed. Each Recorder writes its callbacks to one shared journal, and
 * TakeJournal returns the lines and empties it, so every comparison covers just what happened
 * since the last take. Tests that compare whole frames use a frame of exactly one fixed step,
 * which makes FixedUpdate appear once; the others step ordinary frames.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content/Instantiate.h"
#include "engine/core/Recorder.h"
#include "support/EngineFixture.h"

namespace {

using Strings = std::vector<std::string>;
using Test::Hook;
using Test::Recorder;
using Test::TakeJournal;

// Counts once on starting and once per frame after that, so a value that no longer grows shows
// that the coroutine was stopped.
Engine::Coroutine CountFrames(int& frames) {
  for (;;) {
    ++frames;
    co_await Engine::NextFrame();
  }
}

class LifecycleTest : public Test::EngineFixture {
 protected:
  LifecycleTest() {
    Engine::TypeRegistry::AddComponent<Recorder>();
    Recorder::Journal().clear();
  }
  // The result is dereferenced unchecked, so the path must name an existing object that has a
  // Recorder.
  Recorder& At(const std::string& path) { return *FindComponent<Recorder>(path); }
  // One frame with a whole fixed step in it.
  void FixedFrame() { runtime->Frame(runtime->Clock().fixedDeltaTime); }
};

// Each component gets Awake and OnEnable together before the next one's turn. F is active but its
// component is disabled, so it gets Awake alone. D is itself active but sits below the inactive C,
// so it stays asleep until C is switched on.
TEST_F(LifecycleTest, SceneLoadWakesActiveObjectsInFileOrderDepthFirst) {
  LoadScene(R"({"scene": "Wake", "objects": [
    {"name": "A", "components": [{"type": "Test.Recorder", "label": "A1"}, {"type": "Test.Recorder", "label": "A2"}],
     "children": [
       {"name": "B", "components": [{"type": "Test.Recorder"}]},
       {"name": "C", "active": false, "components": [{"type": "Test.Recorder"}],
        "children": [{"name": "D", "components": [{"type": "Test.Recorder"}]}]}]},
    {"name": "E", "components": [{"type": "Test.Recorder"}]},
    {"name": "F", "components": [{"type": "Test.Recorder", "enabled": false}]}]})");
  EXPECT_EQ(TakeJournal(), (Strings{"A1.Awake", "A1.OnEnable", "A2.Awake", "A2.OnEnable", "B.Awake", "B.OnEnable",
                                    "E.Awake", "E.OnEnable", "F.Awake"}));
  // The inactive branch wakes on its first activation.
  Find("/A/C")->SetActive(true);
  EXPECT_EQ(TakeJournal(), (Strings{"C.Awake", "C.OnEnable", "D.Awake", "D.OnEnable"}));
}

TEST_F(LifecycleTest, StartRunsOnceBeforeTheFirstFramesFixedUpdateAndUpdate) {
  LoadScene(R"({"scene": "S", "objects": [{"name": "A", "components": [{"type": "Test.Recorder"}]}]})");
  TakeJournal();
  FixedFrame();
  EXPECT_EQ(TakeJournal(), (Strings{"A.Start", "A.FixedUpdate", "A.Update", "A.LateUpdate"}));
  FixedFrame();
  EXPECT_EQ(TakeJournal(), (Strings{"A.FixedUpdate", "A.Update", "A.LateUpdate"}));
}

// Three frames pass without a Start. Enabling calls OnEnable at once, while Start waits for the
// beginning of the next frame.
TEST_F(LifecycleTest, ADisabledBehaviourStartsInTheFirstFrameItIsEnabled) {
  LoadScene(R"({"scene": "S", "objects": [{"name": "F", "components": [{"type": "Test.Recorder", "enabled": false}]}]})");
  Step(3);
  EXPECT_EQ(TakeJournal(), Strings{"F.Awake"});
  At("/F").SetEnabled(true);
  EXPECT_EQ(TakeJournal(), Strings{"F.OnEnable"});
  FixedFrame();
  EXPECT_EQ(TakeJournal(), (Strings{"F.Start", "F.FixedUpdate", "F.Update", "F.LateUpdate"}));
}

TEST_F(LifecycleTest, DeactivationDisablesTheEnabledComponentsOfTheSubtreeAndStopsTheirCoroutines) {
  LoadScene(R"({"scene": "S", "objects": [
    {"name": "P", "components": [{"type": "Test.Recorder"}],
     "children": [{"name": "K", "components": [{"type": "Test.Recorder"}, {"type": "Test.Recorder", "label": "Off", "enabled": false}]}]}]})");
  Step();
  int parentFrames = 0, offFrames = 0;
  At("/P").StartCoroutine(CountFrames(parentFrames));
  // K has two Recorders, so they are fetched as a list; index 1 is the disabled one, labelled
  // "Off".
  std::vector<Recorder*> kids;
  Find("/P/K")->GetComponents(kids);
  kids[1]->StartCoroutine(CountFrames(offFrames));  // a disabled behaviour's coroutines run too
  Step();
  TakeJournal();
  Find("/P")->SetActive(false);
  // "Off" was not enabled, so it gets no OnDisable, yet its coroutine is stopped along with the
  // parent's. Both counters stay at 2: one from the start and one from the single frame before.
  EXPECT_EQ(TakeJournal(), (Strings{"P.OnDisable", "K.OnDisable"}));
  Step(3);
  EXPECT_EQ(TakeJournal(), Strings{});
  EXPECT_EQ(parentFrames, 2);
  EXPECT_EQ(offFrames, 2);
  EXPECT_EQ(runtime->Coroutines().RunningCount(), 0u);
  // Reactivation enables again without a second Start.
  Find("/P")->SetActive(true);
  FixedFrame();
  EXPECT_EQ(TakeJournal(), (Strings{"P.OnEnable", "K.OnEnable", "P.FixedUpdate", "K.FixedUpdate", "P.Update", "K.Update",
                                    "P.LateUpdate", "K.LateUpdate"}));
}

TEST_F(LifecycleTest, ReparentingUnderAnInactiveParentDeactivatesAndBackActivates) {
  LoadScene(R"({"scene": "S", "objects": [
    {"name": "Shelf", "active": false, "children": [{"name": "Sleeper", "components": [{"type": "Test.Recorder"}]}]},
    {"name": "Mover", "components": [{"type": "Test.Recorder"}]}]})");
  // The transforms are fetched before anything moves, because reparenting changes the paths by
  // which the objects are found.
  Engine::Transform& shelf = Find("/Shelf")->transform();
  Engine::Transform& mover = Find("/Mover")->transform();
  Engine::Transform& sleeper = shelf.Find("Sleeper")->gameObject().transform();
  int frames = 0;
  At("/Mover").StartCoroutine(CountFrames(frames));
  TakeJournal();
  mover.SetParent(&shelf);
  EXPECT_EQ(TakeJournal(), Strings{"Mover.OnDisable"});
  EXPECT_EQ(runtime->Coroutines().RunningCount(), 0u);
  sleeper.SetParent(nullptr);
  // Sleeper had never been awake, so leaving the inactive shelf brings Awake as well as OnEnable.
  // Mover was awake before, so its return brings OnEnable alone.
  EXPECT_EQ(TakeJournal(), (Strings{"Sleeper.Awake", "Sleeper.OnEnable"}));
  mover.SetParent(nullptr);
  EXPECT_EQ(TakeJournal(), Strings{"Mover.OnEnable"});
}

TEST_F(LifecycleTest, DisablingSkipsTheUpdatesButLetsCoroutinesRun) {
  LoadScene(R"({"scene": "S", "objects": [{"name": "A", "components": [{"type": "Test.Recorder"}]}]})");
  Step();
  int frames = 0;
  At("/A").StartCoroutine(CountFrames(frames));
  TakeJournal();
  At("/A").SetEnabled(false);
  EXPECT_EQ(TakeJournal(), Strings{"A.OnDisable"});
  FixedFrame();
  FixedFrame();
  EXPECT_EQ(TakeJournal(), Strings{});
  // One count at the start and one for each of the two frames in which the behaviour was disabled.
  EXPECT_EQ(frames, 3);
  At("/A").SetEnabled(true);
  FixedFrame();
  EXPECT_EQ(TakeJournal(), (Strings{"A.OnEnable", "A.FixedUpdate", "A.Update", "A.LateUpdate"}));
}

TEST_F(LifecycleTest, InstantiateWakesTheCopyBeforeReturningAndStartsItBeforeItsFirstUpdate) {
  LoadScene(R"({"scene": "S", "objects": [{"name": "Spawner", "components": [{"type": "Test.Recorder"}]}]})");
  Engine::GameObject* proto = runtime->CreateTemplate("Copy");
  proto->AddComponent<Recorder>();
  Step();
  Recorder& spawner = At("/Spawner");
  // The copy wakes inside the Instantiate call, so its lines come before "returned". The hook
  // clears itself, or every later frame would add another copy.
  spawner.On(Hook::Update, [&] {
    Engine::Instantiate(*proto);
    Recorder::Journal().push_back("returned");
    spawner.On(Hook::Update, nullptr);
  });
  TakeJournal();
  FixedFrame();
  // The copy gets neither Start nor LateUpdate in the frame that made it. Its Start opens the next
  // frame, ahead of even the spawner's FixedUpdate.
  EXPECT_EQ(TakeJournal(), (Strings{"Spawner.FixedUpdate", "Spawner.Update", "Copy.Awake", "Copy.OnEnable", "returned",
                                    "Spawner.LateUpdate"}));
  FixedFrame();
  EXPECT_EQ(TakeJournal(), (Strings{"Copy.Start", "Spawner.FixedUpdate", "Copy.FixedUpdate", "Spawner.Update",
                                    "Copy.Update", "Spawner.LateUpdate", "Copy.LateUpdate"}));
}

TEST_F(LifecycleTest, AnInactiveCopyWakesOnItsFirstActivation) {
  Engine::GameObject* proto = runtime->CreateTemplate("Copy");
  proto->AddComponent<Recorder>();
  proto->SetActive(false);
  Engine::GameObject* copy = Engine::Instantiate(*proto);
  // Empty for two reasons: the template's own component is never woken, even though it was added
  // while the template was active, and the copy takes over the inactive state.
  EXPECT_EQ(TakeJournal(), Strings{});
  copy->SetActive(true);
  EXPECT_EQ(TakeJournal(), (Strings{"Copy.Awake", "Copy.OnEnable"}));
}

TEST_F(LifecycleTest, DestroyTakesEffectAtTheEndOfTheFrameChildrenFirst) {
  LoadScene(R"({"scene": "S", "objects": [
    {"name": "Killer", "components": [{"type": "Test.Recorder"}]},
    {"name": "A", "components": [{"type": "Test.Recorder"}],
     "children": [{"name": "B", "components": [{"type": "Test.Recorder"}], "children": [{"name": "C", "components": [{"type": "Test.Recorder"}]}]}]}]})");
  Step();
  // Refs are used because they turn false once their target is destroyed, where a plain pointer
  // would give no sign. The one to C shows that the whole subtree goes, not just the object passed
  // to Destroy.
  Engine::Ref<Engine::GameObject> a = Find("/A");
  Engine::Ref<Recorder> c = &At("/A/B/C");
  Recorder& killer = At("/Killer");
  killer.On(Hook::Update, [&] { Engine::Destroy(a.Get()); });
  bool aliveInLateUpdate = false;
  killer.On(Hook::LateUpdate, [&] { aliveInLateUpdate = a && c; });
  TakeJournal();
  Step();
  EXPECT_TRUE(aliveInLateUpdate);
  EXPECT_FALSE(a);
  EXPECT_FALSE(c);
  EXPECT_EQ(Find("/A"), nullptr);
  Strings journal = TakeJournal();
  // The last six lines are the end of the frame: the deepest object goes first, and each gets
  // OnDisable before OnDestroy.
  Strings tail(journal.end() - 6, journal.end());
  EXPECT_EQ(tail, (Strings{"C.OnDisable", "C.OnDestroy", "B.OnDisable", "B.OnDestroy", "A.OnDisable", "A.OnDestroy"}));
}

TEST_F(LifecycleTest, DestroyingAComponentLeavesItsObject) {
  LoadScene(R"({"scene": "S", "objects": [{"name": "A", "components": [{"type": "Test.Recorder"}]}]})");
  Step();
  Engine::Ref<Recorder> recorder = &At("/A");
  Engine::Destroy(recorder.Get());
  // Destroy only marks the component: it is still there right after the call and gets all its
  // updates in the coming frame.
  EXPECT_TRUE(recorder);
  TakeJournal();
  FixedFrame();
  EXPECT_EQ(TakeJournal(), (Strings{"A.FixedUpdate", "A.Update", "A.LateUpdate", "A.OnDisable", "A.OnDestroy"}));
  EXPECT_FALSE(recorder);
  ASSERT_NE(Find("/A"), nullptr);
  EXPECT_EQ(Find("/A")->GetComponent<Recorder>(), nullptr);
}

TEST_F(LifecycleTest, DelayedDestroyWaitsForOneSecondOfGameTime) {
  LoadScene(R"({"scene": "S", "objects": [{"name": "A", "components": [{"type": "Test.Recorder"}]}]})");
  Step();
  Engine::Ref<Engine::GameObject> a = Find("/A");
  Engine::Destroy(a.Get(), 1.0f);
  // 59 frames of 1/60 s stay just below one second, and the 60th reaches it.
  Step(59);
  EXPECT_TRUE(a);
  Step();
  EXPECT_FALSE(a);
}

TEST_F(LifecycleTest, DelayedDestroyFollowsTheTimeScale) {
  LoadScene(R"({"scene": "S", "objects": [{"name": "A", "components": [{"type": "Test.Recorder"}]}]})");
  Engine::Ref<Engine::GameObject> a = Find("/A");
  Engine::Time::SetTimeScale(0.5f);
  Engine::Destroy(a.Get(), 1.0f);
  // At half speed a frame adds 1/120 s of game time, so one second is reached in the 120th frame
  // and not the 60th.
  Step(119);
  EXPECT_TRUE(a);
  Step();
  EXPECT_FALSE(a);
}

}  // namespace
