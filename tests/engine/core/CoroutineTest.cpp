/*
 * Runs small coroutines on a Recorder component and checks in which frame, and at which point of
 * that frame, each wait lets them go on. The constructor loads a one-object scene, runs one frame
 * and empties the journal, so a test starts in frame 1 with Awake and Start already behind it.
 * Coroutines add lines ending in "@frame" to the same journal that receives the owner's callbacks,
 * so one list shows both orders together. Tests then step frames and compare that list, the number
 * of passes through a loop, or the number of coroutines still running.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Recorder.h"
#include "support/EngineFixture.h"

namespace {

using Strings = std::vector<std::string>;
using Test::Hook;
using Test::Recorder;
using Test::TakeJournal;

// Journal lines of the coroutines say which frame they ran in.
void Note(const std::string& text) { Recorder::Journal().push_back(text + "@" + std::to_string(Engine::Time::FrameCount())); }

// The result goes out through a reference kept in the suspended coroutine, so the caller's
// variable must still exist in the frame that resumes it.
Engine::Coroutine SleepFor(float seconds, unsigned long& resumedIn) {
  co_await Engine::WaitForSeconds(seconds);
  resumedIn = Engine::Time::FrameCount();
  Note("slept");
}

Engine::Coroutine NextFrameNote() {
  Note("before");
  co_await Engine::NextFrame();
  Note("after");
}

// The second wait begins while the end of a frame is being handled, and must last until the end of
// the following frame rather than finish at once.
Engine::Coroutine EndOfFrameNote() {
  co_await Engine::WaitForEndOfFrame();
  Note("end of frame");
  co_await Engine::WaitForEndOfFrame();
  Note("end of next frame");
}

// The condition reads the caller's variable through a reference at each check, so the test can
// change it between frames, but must keep it alive while the coroutine waits.
Engine::Coroutine UntilNote(const bool& ready) {
  co_await Engine::WaitUntil([&ready] { return ready; });
  Note("ready");
}

// Spans three frames counting the one it starts in, so a parent awaiting it has to stay suspended
// across several frames.
Engine::Coroutine Child() {
  Note("child begins");
  co_await Engine::NextFrame();
  Note("child middle");
  co_await Engine::NextFrame();
  Note("child ends");
}

Engine::Coroutine Parent() {
  Note("parent begins");
  co_await Child();
  Note("parent resumes");
  co_await Engine::NextFrame();
  Note("parent ends");
}

// Has no end of its own, so it runs until something stops it. The first count comes at the start,
// before any wait: after n further frames the value is 1 + n, and it stays put once the coroutine
// is stopped.
Engine::Coroutine CountFrames(int& frames) {
  for (;;) {
    ++frames;
    co_await Engine::NextFrame();
  }
}

// Stops every coroutine of its owner from deep inside a nested one.
Engine::Coroutine StopAllFromInside(Engine::Behaviour& owner) {
  co_await Engine::NextFrame();
  owner.StopAllCoroutines();
  Note("goes on to its next wait");
  co_await Engine::NextFrame();
  Note("never");
}

// Awaits the coroutine that does the stopping, so the stop has to end this outer one as well. Its
// note would appear if only the inner one were ended.
Engine::Coroutine NestedStopper(Engine::Behaviour& owner) {
  co_await StopAllFromInside(owner);
  Note("never either");
}

// Throws only after a wait, so the exception leaves during a later frame's resume and not inside
// the StartCoroutine call.
Engine::Coroutine ThrowAfterAFrame() {
  Note("thrower begins");
  co_await Engine::NextFrame();
  throw std::runtime_error("unreadable answer");
}

Engine::Coroutine AwaitThrower() {
  co_await ThrowAfterAFrame();
  Note("never after the throw");
}

// The wait after the catch shows that a coroutine that has handled an exception can still suspend
// and resume as usual.
Engine::Coroutine CatchThrower() {
  try {
    co_await ThrowAfterAFrame();
  } catch (const std::runtime_error& e) {
    Note(std::string("caught ") + e.what());
  }
  co_await Engine::NextFrame();
  Note("catcher goes on");
}

class CoroutineTest : public Test::EngineFixture {
 protected:
  // The type has to be registered before the scene that names it is loaded. The journal is shared
  // by all Recorders and outlives a test, so it is cleared before loading, and the lines of waking
  // and of the first frame are dropped at the end.
  CoroutineTest() {
    Engine::TypeRegistry::AddComponent<Recorder>();
    Recorder::Journal().clear();
    LoadScene(R"({"scene": "S", "objects": [{"name": "Owner", "components": [{"type": "Test.Recorder"}]}]})");
    owner = FindComponent<Recorder>("/Owner");
    Step();
    TakeJournal();
  }
  // The owner's journal without the fixed steps (whose count per frame varies).
  static Strings WithoutFixed(const Strings& lines) {
    Strings kept;
    for (const std::string& line : lines)
      if (!line.ends_with("FixedUpdate")) kept.push_back(line);
    return kept;
  }
  Recorder* owner;
};

// The number of frames is seconds / timeScale * 60. At scale 0.5 each frame adds 1/120 s of scaled
// time, so a wait of 1 s takes 120 frames; at scale 2 it takes 30.
struct SleepCase {
  float timeScale;
  float seconds;
  unsigned long frames;  // of 1/60 s until it resumes
};

class WaitForSecondsTest : public CoroutineTest, public ::testing::WithParamInterface<SleepCase> {};

TEST_P(WaitForSecondsTest, ResumesInTheFirstFrameWhoseScaledTimeReachesTheWait) {
  Engine::Time::SetTimeScale(GetParam().timeScale);
  unsigned long startedIn = Engine::Time::FrameCount(), resumedIn = 0;
  owner->StartCoroutine(SleepFor(GetParam().seconds, resumedIn));
  // Stops one frame short of the expected one, so that resuming too early is caught as well as
  // resuming too late.
  Step(static_cast<int>(GetParam().frames) - 1);
  EXPECT_EQ(resumedIn, 0u);
  Step();
  EXPECT_EQ(resumedIn, startedIn + GetParam().frames);
  // After that frame's Update, before its LateUpdate.
  Strings lastFrame = WithoutFixed(TakeJournal());
  // Earlier frames left two lines each, Update and LateUpdate; the last one has three, with the
  // coroutine's note between them.
  lastFrame.erase(lastFrame.begin(), lastFrame.end() - 3);
  EXPECT_EQ(lastFrame, (Strings{"Owner.Update", "slept@" + std::to_string(resumedIn), "Owner.LateUpdate"}));
}

INSTANTIATE_TEST_SUITE_P(ScaledTime, WaitForSecondsTest,
                         ::testing::Values(SleepCase{1.0f, 1.0f, 60}, SleepCase{0.5f, 1.0f, 120},
                                           SleepCase{1.0f, 0.5f, 30}, SleepCase{2.0f, 1.0f, 30}));

TEST_F(CoroutineTest, NextFrameResumesAfterTheNextFramesUpdate) {
  // Starting from inside Update puts the first note in the middle of frame 2, since the body runs
  // at once up to its first wait. The hook then removes itself, or the Update of frame 3 would
  // start a second coroutine.
  owner->On(Hook::Update, [this] {
    owner->StartCoroutine(NextFrameNote());
    owner->On(Hook::Update, nullptr);
  });
  Step(2);
  EXPECT_EQ(WithoutFixed(TakeJournal()), (Strings{"Owner.Update", "before@2", "Owner.LateUpdate", "Owner.Update",
                                                  "after@3", "Owner.LateUpdate"}));
}

TEST_F(CoroutineTest, WaitForEndOfFrameResumesAfterLateUpdateOfTheSameFrame) {
  owner->On(Hook::Update, [this] {
    owner->StartCoroutine(EndOfFrameNote());
    owner->On(Hook::Update, nullptr);
  });
  Step(2);
  EXPECT_EQ(WithoutFixed(TakeJournal()), (Strings{"Owner.Update", "Owner.LateUpdate", "end of frame@2",
                                                  "Owner.Update", "Owner.LateUpdate", "end of next frame@3"}));
}

TEST_F(CoroutineTest, WaitUntilIsCheckedOncePerFrameAfterUpdate) {
  bool ready = false;
  owner->StartCoroutine(UntilNote(ready));
  Step(3);
  // Three frames of Update and LateUpdate make six lines, so a seventh would mean the coroutine
  // had gone on too early.
  EXPECT_EQ(WithoutFixed(TakeJournal()).size(), 6u);
  // The flag is set during the Update of frame 5, and the check that follows in the same frame
  // already sees it.
  owner->On(Hook::Update, [&ready] { ready = true; });
  Step();
  EXPECT_EQ(WithoutFixed(TakeJournal()), (Strings{"Owner.Update", "ready@5", "Owner.LateUpdate"}));
}

// No frame is stepped here: the note must be in the journal as soon as StartCoroutine returns.
TEST_F(CoroutineTest, WaitUntilGoesOnAtOnceWhenTheConditionAlreadyHolds) {
  bool ready = true;
  owner->StartCoroutine(UntilNote(ready));
  EXPECT_EQ(TakeJournal(), Strings{"ready@1"});
}

// The child ends in frame 3 and the parent goes on in that same frame, without losing one to the
// handover. The parent's own NextFrame then leads to frame 4.
TEST_F(CoroutineTest, AwaitingAnotherCoroutineResumesWhenItFinishes) {
  owner->StartCoroutine(Parent());
  Step(2);
  Strings notes;
  for (const std::string& line : TakeJournal())
    if (line.find('@') != std::string::npos) notes.push_back(line);
  EXPECT_EQ(notes, (Strings{"parent begins@1", "child begins@1", "child middle@2", "child ends@3", "parent resumes@3"}));
  Step();
  EXPECT_EQ(WithoutFixed(TakeJournal()), (Strings{"Owner.Update", "parent ends@4", "Owner.LateUpdate"}));
  EXPECT_EQ(runtime->Coroutines().RunningCount(), 0u);
}

// Both throwers fail in frame 2. One exception leaves AwaitThrower, which ends and is logged once
// with the owner as context; the other is caught, and its coroutine goes on to frame 3. The
// counter reaches 4, one at the start and three from the steps, and is the only one left running.
TEST_F(CoroutineTest, AnExceptionReachesItsAwaiterAndEndsOnlyTheCoroutineItLeaves) {
  int frames = 0;
  owner->StartCoroutine(CountFrames(frames));
  Engine::CoroutineHandle failing = owner->StartCoroutine(AwaitThrower());
  owner->StartCoroutine(CatchThrower());
  Step(3);
  EXPECT_FALSE(runtime->Coroutines().IsRunning(failing));
  EXPECT_EQ(frames, 4) << "the other coroutines and the frames go on";
  Strings notes;
  for (const std::string& line : TakeJournal())
    if (line.find('@') != std::string::npos) notes.push_back(line);
  EXPECT_EQ(notes, (Strings{"thrower begins@1", "thrower begins@1", "caught unreadable answer@2", "catcher goes on@3"}));
  ASSERT_EQ(log.Count("A coroutine ended with an exception: unreadable answer"), 1u);
  const Engine::LogEntry& error = log.Entries().back();
  EXPECT_EQ(error.level, Engine::LogLevel::Error);
  EXPECT_EQ(error.context, owner);
  EXPECT_EQ(runtime->Coroutines().RunningCount(), 1u);
}

// The stopped counter keeps the 1 from its start, while the other adds two frames to reach 3.
TEST_F(CoroutineTest, StopCoroutineStopsOnlyThatOne) {
  int stopped = 0, kept = 0;
  Engine::CoroutineHandle handle = owner->StartCoroutine(CountFrames(stopped));
  owner->StartCoroutine(CountFrames(kept));
  EXPECT_TRUE(runtime->Coroutines().IsRunning(handle));
  owner->StopCoroutine(handle);
  EXPECT_FALSE(runtime->Coroutines().IsRunning(handle));
  Step(2);
  EXPECT_EQ(stopped, 1);
  EXPECT_EQ(kept, 3);
}

// A stop from inside doesn't cut the running code short: the inner coroutine still writes its note
// in frame 2 and ends at its next wait. Neither "never" line may appear.
TEST_F(CoroutineTest, StopAllCoroutinesFromInsideANestedCoroutine) {
  int frames = 0;
  owner->StartCoroutine(CountFrames(frames));
  owner->StartCoroutine(NestedStopper(*owner));
  Step(3);
  EXPECT_EQ(frames, 2);  // it came first in frame 2, before the stop
  Strings notes;
  for (const std::string& line : TakeJournal())
    if (line.find('@') != std::string::npos) notes.push_back(line);
  EXPECT_EQ(notes, Strings{"goes on to its next wait@2"});
  EXPECT_EQ(runtime->Coroutines().RunningCount(), 0u);
}

// Disabling leaves the counter running, 1 + 2 = 3. Switching the object off and on again stops it
// for good: reactivation doesn't bring it back, so the two further frames add nothing.
TEST_F(CoroutineTest, CoroutinesStopOnDeactivationButNotOnDisable) {
  int frames = 0;
  owner->StartCoroutine(CountFrames(frames));
  owner->SetEnabled(false);
  Step(2);
  EXPECT_EQ(frames, 3);
  owner->gameObject().SetActive(false);
  owner->gameObject().SetActive(true);
  Step(2);
  EXPECT_EQ(frames, 3);
  EXPECT_EQ(runtime->Coroutines().RunningCount(), 0u);
}

// The body doesn't run even as far as its first wait, so the count stays 0. The caller still gets
// a handle, one that reports not running.
TEST_F(CoroutineTest, AnInactiveObjectCannotStartACoroutine) {
  int frames = 0;
  owner->gameObject().SetActive(false);
  Engine::CoroutineHandle handle = owner->StartCoroutine(CountFrames(frames));
  EXPECT_FALSE(runtime->Coroutines().IsRunning(handle));
  EXPECT_EQ(frames, 0);
  EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "inactive"));
}

// Destruction waits for the end of the frame, so the counter gets one more pass in frame 2 and
// stops at 2, although three frames are stepped.
TEST_F(CoroutineTest, DestroyingTheOwnerStopsItsCoroutines) {
  int frames = 0;
  owner->StartCoroutine(CountFrames(frames));
  Engine::Destroy(&owner->gameObject());
  Step(3);
  EXPECT_EQ(frames, 2);
  EXPECT_EQ(runtime->Coroutines().RunningCount(), 0u);
}

}  // namespace
