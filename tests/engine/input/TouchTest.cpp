/*
 * Injects touches and checks the phases, positions and taps that come out of them frame by frame.
 * A probe component records the touch count and the first touch in its Update, so most results are
 * seen as game code would see them. Injected events wait for the next frame, which Frame runs
 * before returning the probe's latest record. The last two tests listen to the Click action
 * instead, to pin down which touches count as a tap.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "InputFixture.h"
#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/Input.h"

namespace {

using Engine::TouchPhase;
using Engine::Vector2;

// Reads touches the way game code does: through the facade, in Update.
class TouchProbe : public Engine::Behaviour {
  ENGINE_COMPONENT(TouchProbe, "Test.TouchProbe")
 public:
  template <class V>
  void Reflect(V& v) {
    Behaviour::Reflect(v);
  }
  struct Seen {
    size_t count;
    Engine::Touch first;
  };
  std::vector<Seen> frames;

 protected:
  // Tracking is counted, so this call is paired with the one in OnDestroy.
  void Awake() override { Engine::Input::EnableTouchTracking(); }
  void OnDestroy() override { Engine::Input::DisableTouchTracking(); }
  // The first touch is read even when there is none; the facade then returns a touch that is
  // Canceled at (0, 0), which the phase test relies on.
  void Update() override { frames.push_back({Engine::Input::TouchCount(), Engine::Input::GetTouch(0)}); }
};

class Touches : public Test::InputFixture {
 protected:
  Touches() {
    // The type has to be registered before the scene that names it is loaded.
    Engine::TypeRegistry::AddComponent<TouchProbe>();
    LoadScene(R"({"scene": "Touch", "objects": [{"name": "Probe", "components": [{"type": "Test.TouchProbe"}]}]})");
    probe = FindComponent<TouchProbe>("/Probe");
  }
  // Runs one frame and returns what the probe saw in it.
  TouchProbe::Seen Frame() {
    Step();
    // Step has just run the probe's Update, so there is a record to return.
    return probe->frames.back();
  }
  TouchProbe* probe = nullptr;
};

// One frame of a touch's life: what to inject before it, if anything, and what the probe must then
// see.
struct TouchFrame {
  std::optional<TouchPhase> inject;
  Vector2 at;
  size_t count;
  TouchPhase phase;
  Vector2 position;
};

TEST_F(Touches, PhasesAdvanceFrameByFrameUntilTheEndedTouchIsGone) {
  const TouchFrame frames[] = {
      {TouchPhase::Began, {100, 200}, 1, TouchPhase::Began, {100, 200}},
      {std::nullopt, {}, 1, TouchPhase::Stationary, {100, 200}},
      {TouchPhase::Moved, {150, 260}, 1, TouchPhase::Moved, {150, 260}},
      {std::nullopt, {}, 1, TouchPhase::Stationary, {150, 260}},
      {TouchPhase::Ended, {180, 300}, 1, TouchPhase::Ended, {180, 300}},
      {std::nullopt, {}, 0, TouchPhase::Canceled, {0, 0}},
  };
  // Set from the clock after the first frame; the touch must report that same start time for as
  // long as it lives.
  double beganAt = -1;
  for (size_t i = 0; i < std::size(frames); ++i) {
    SCOPED_TRACE("frame " + std::to_string(i));
    const TouchFrame& f = frames[i];
    if (f.inject) input.InjectTouch(7, *f.inject, f.at);
    TouchProbe::Seen seen = Frame();
    if (i == 0) beganAt = runtime->Clock().unscaledTime;
    ASSERT_EQ(seen.count, f.count);
    EXPECT_EQ(seen.first.phase, f.phase);
    EXPECT_EQ(seen.first.position, f.position);
    // With no touch listed there is no id or start to compare.
    if (f.count == 0) continue;
    EXPECT_EQ(seen.first.id, 7);
    EXPECT_EQ(seen.first.startPosition, Vector2(100, 200));
    EXPECT_DOUBLE_EQ(seen.first.startTime, beganAt);
  }
}

// Three events in one frame are spread over two, so polling code does not miss the touch. Began is
// shown at (10, 10) and Ended at (90, 10); the move to (40, 10) in between is never seen.
TEST_F(Touches, TouchThatBeginsAndEndsInOneFrameIsSeenBeganAtItsStartThenEnded) {
  input.InjectTouch(3, TouchPhase::Began, {10, 10});
  input.InjectTouch(3, TouchPhase::Moved, {40, 10});
  input.InjectTouch(3, TouchPhase::Ended, {90, 10});
  TouchProbe::Seen began = Frame();
  EXPECT_EQ(began.first.phase, TouchPhase::Began);
  EXPECT_EQ(began.first.position, Vector2(10, 10));
  TouchProbe::Seen ended = Frame();
  EXPECT_EQ(ended.first.phase, TouchPhase::Ended);
  EXPECT_EQ(ended.first.position, Vector2(90, 10));
  EXPECT_EQ(Frame().count, 0u);
}

TEST_F(Touches, FirstActiveTouchIsTheEarliestStillListed) {
  input.InjectTouch(1, TouchPhase::Began, {10, 10});
  Frame();
  input.InjectTouch(2, TouchPhase::Began, {500, 500});
  TouchProbe::Seen both = Frame();
  EXPECT_EQ(both.count, 2u);
  EXPECT_EQ(both.first.id, 1);
  EXPECT_EQ(input.GetTouch(1).id, 2);
  EXPECT_EQ(input.GetTouch(1).phase, TouchPhase::Began);

  // A canceled touch stays first for one more frame, as an ended one does. Touch 2 then takes
  // index 0 and keeps its own start position.
  input.InjectTouch(1, TouchPhase::Canceled, {12, 10});
  TouchProbe::Seen canceled = Frame();
  EXPECT_EQ(canceled.first.id, 1);
  EXPECT_EQ(canceled.first.phase, TouchPhase::Canceled);
  TouchProbe::Seen after = Frame();
  EXPECT_EQ(after.count, 1u);
  EXPECT_EQ(after.first.id, 2);
  EXPECT_EQ(after.first.phase, TouchPhase::Stationary);
  EXPECT_EQ(after.first.startPosition, Vector2(500, 500));
}

// The device goes on following the finger while tracking is off; only the game's view is empty.
// Turning tracking on again shows the touch that is still down, and restores the count that the
// probe's OnDestroy takes back.
TEST_F(Touches, GameCodeSeesNoTouchesWhileTrackingIsOff) {
  input.DisableTouchTracking();  // the probe's Awake enabled it once
  input.InjectTouch(1, TouchPhase::Began, {10, 10});
  EXPECT_EQ(Frame().count, 0u);
  EXPECT_EQ(input.GetTouchscreen().Count(), 1u);
  input.EnableTouchTracking();
  EXPECT_EQ(Frame().count, 1u);
}

struct TapCase {
  const char* name;
  float seconds;  // between begin and end
  Vector2 end;    // the touch begins at (300, 300)
  TouchPhase endPhase;
  int clicks;
};

TEST_F(Touches, PrimaryTouchTapsClickWhenQuickAndStill) {
  input.SetDpi(400);  // tap radius 40 px
  // The wobble ends (30, 10) away, about 32 pixels and so inside the radius of 40, while 50 pixels
  // is outside. Being quick and still is not enough if the touch is canceled.
  const TapCase cases[] = {
      {"quick tap", 0.1f, {300, 300}, TouchPhase::Ended, 1},
      {"small wobble", 0.1f, {330, 310}, TouchPhase::Ended, 1},
      {"moved too far", 0.1f, {350, 300}, TouchPhase::Ended, 0},
      {"held too long", 0.5f, {300, 300}, TouchPhase::Ended, 0},
      {"canceled", 0.1f, {300, 300}, TouchPhase::Canceled, 0},
  };
  ::Test::TestActions actions;
  actions.Enable();
  ::Test::StartCounter clicks;
  clicks.Listen(actions.Click());
  for (const TapCase& c : cases) {
    SCOPED_TRACE(c.name);
    clicks.count = 0;
    input.InjectTouch(9, TouchPhase::Began, {300, 300});
    Step();
    // The Step above already used 1/60 s of the case's time, so 0.1 s leaves 5 more frames.
    Advance(c.seconds - 1.0 / 60);
    input.InjectTouch(9, c.endPhase, c.end);
    // Gives the touch time to end and leave the list before the next case uses id 9 again.
    Step(3);
    EXPECT_EQ(clicks.count, c.clicks);
  }
}

TEST_F(Touches, OnlyATouchBegunWhileNoOtherIsDownCanTap) {
  ::Test::TestActions actions;
  actions.Enable();
  ::Test::StartCounter clicks;
  clicks.Listen(actions.Click());
  // Begins and lifts in separate frames, without moving, so timing and distance would allow a tap.
  auto tap = [&](int64_t id, Vector2 at) {
    input.InjectTouch(id, TouchPhase::Began, at);
    Step();
    input.InjectTouch(id, TouchPhase::Ended, at);
    Step();
  };
  input.InjectTouch(1, TouchPhase::Began, {10, 10});
  Step();
  tap(2, {600, 600});  // while the first finger is down
  EXPECT_EQ(clicks.count, 0);
  input.InjectTouch(3, TouchPhase::Began, {900, 900});
  // Finger 1 began alone, so its lift is the first click even though finger 3 came down before it.
  // It was held for just a few frames and never moved.
  input.InjectTouch(1, TouchPhase::Ended, {10, 10});  // the primary lifts, a finger stays
  Step(2);
  EXPECT_EQ(clicks.count, 1);
  tap(4, {300, 300});  // finger 3 is still down
  EXPECT_EQ(clicks.count, 1);
  // Canceling clears the last finger without a click, so the next touch begins alone and can tap
  // again.
  input.InjectTouch(3, TouchPhase::Canceled, {900, 900});
  Step(2);
  tap(5, {300, 300});
  EXPECT_EQ(clicks.count, 2);
}

}  // namespace
