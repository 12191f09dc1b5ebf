/*
 * Checks tweens from start to finish: easing, delay, killing, completion callbacks, time scale,
 * shakes and the reuse of slots. The fixture loads one panel that holds a canvas group, an image
 * and a rect, and each test starts tweens on these, advances frames and reads the fields back.
 * Values in mid-flight are compared loosely, while end values are compared exactly, because a
 * finished tween must land on its target. The time scale is global state, so the tests that change
 * it set it back to 1.
 */
#include <gtest/gtest.h>

#include "engine/core/Coroutine.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Canvas.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFixture.h"

namespace {

using Engine::Tweens;
using Engine::Vector2;
using Engine::Vector3;

// Counts completions, so that a second call shows up as well as a missing one. The delegate keeps
// a pointer to this object, which must stay in place as long as a tween may still call it.
struct Completions {
  int count = 0;
  void Done() { ++count; }
  Engine::Delegate<> Callback() { return Engine::Delegate<>::Member<&Completions::Done>(this); }
};

class TweenTest : public Test::UiFixture {
 protected:
  // The tests rely on these starting values: group alpha 0 and an anchored position of (10, 20).
  TweenTest() {
    LoadScene(R"({"scene": "Tweens", "objects": [{"name": "Canvas", "components": [{"type": "Engine.Canvas"}], "children": [
      {"name": "Panel", "rect": {"anchoredPosition": [10, 20]},
       "components": [{"type": "Engine.CanvasGroup", "alpha": 0}, {"type": "Engine.Image"}]}]}]})");
    group = FindComponent<Engine::CanvasGroup>("/Canvas/Panel");
    image = FindComponent<Engine::Image>("/Canvas/Panel");
    rect = FindComponent<Engine::RectTransform>("/Canvas/Panel");
  }
  Engine::CanvasGroup* group;
  Engine::Image* image;
  Engine::RectTransform* rect;
  Completions completions;
};

TEST_F(TweenTest, AFadeReachesItsEndAtItsDurationAndCompletesOnce) {
  Tweens::Fade(*group, 1, 0.3f).OnComplete(completions.Callback());
  Advance(0.25);
  EXPECT_GT(group->alpha, 0.9f);  // out-quad: 1 - (1/6)^2 of the way
  EXPECT_LT(group->alpha, 1.0f);
  EXPECT_EQ(completions.count, 0);
  Advance(0.05);
  EXPECT_EQ(group->alpha, 1.0f);
  EXPECT_EQ(completions.count, 1);
  Advance(0.5);
  EXPECT_EQ(completions.count, 1);
  // A finished tween is also taken out of the system, not merely left idle.
  EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenTest, TheDefaultEaseIsOutQuad) {
  Tweens::Fade(*group, 1, 1.0f);
  Advance(0.5);
  // Out-quad at half time gives 1 - 0.5^2 = 0.75, where a linear ease would give 0.5.
  EXPECT_NEAR(group->alpha, 0.75f, 0.02f);
}

TEST_F(TweenTest, AKilledTweenStaysWhereItWasAndNeverCompletes) {
  Engine::TweenHandle fade = Tweens::Fade(*group, 1, 0.3f).OnComplete(completions.Callback());
  Advance(0.1);
  float reached = group->alpha;
  EXPECT_GT(reached, 0.0f);
  // Kill returns how many tweens it ended, and the handle goes inactive at once, before another
  // frame runs.
  EXPECT_EQ(Tweens::Kill(*group), 1);
  EXPECT_FALSE(fade.IsActive());
  Advance(0.5);
  EXPECT_EQ(group->alpha, reached);
  EXPECT_EQ(completions.count, 0);
}

TEST_F(TweenTest, KillStopsOnlyTheTweensOfItsTarget) {
  Tweens::Fade(*group, 1, 0.3f);
  // X goes from 10 to 110 while y keeps its 20, so the tween touches one axis only.
  Tweens::MoveAnchorX(*rect, 110, 0.3f).OnComplete(completions.Callback());
  Tweens::Kill(*group);
  Advance(0.3);
  // The fade was killed before its first frame, so alpha still has the value from the scene.
  EXPECT_EQ(group->alpha, 0.0f);
  EXPECT_EQ(rect->anchoredPosition, Vector2(110, 20));
  EXPECT_EQ(completions.count, 1);
}

TEST_F(TweenTest, ADelayedFadeStartsFromTheValueAtTheEndOfItsDelay) {
  Tweens::Fade(*group, 0, 1.0f).SetDelay(1.0f).OnComplete(completions.Callback());
  // Set after the tween was made. Had the start been read at creation, the fade would run from 0
  // to 0 and the checks below would fail.
  group->alpha = 0.8f;
  Advance(0.9);
  EXPECT_EQ(group->alpha, 0.8f);
  // At 1.1 s the fade is a tenth of the way through its second, near 0.8 * 0.9^2 = 0.65.
  Advance(0.2);
  EXPECT_LT(group->alpha, 0.8f);
  EXPECT_GT(group->alpha, 0.0f);
  Advance(0.9);
  EXPECT_EQ(group->alpha, 0.0f);
  EXPECT_EQ(completions.count, 1);
}

TEST_F(TweenTest, TweensFollowScaledGameTime) {
  Engine::Time::SetTimeScale(0.5f);
  Tweens::Fade(*group, 1, 0.3f).OnComplete(completions.Callback());
  runtime->StepFrames(30);  // half a second of frames is a quarter of game time
  EXPECT_LT(group->alpha, 1.0f);
  // Six more frames at half speed add 0.05 s, which brings game time from 0.25 to the full 0.3 s.
  runtime->StepFrames(6);
  EXPECT_EQ(completions.count, 1);
  Engine::Time::SetTimeScale(1);
}

// The flag is held by reference across the suspension, so the caller's variable must outlive the
// coroutine.
Engine::Coroutine Sleep(float seconds, bool& woke) {
  co_await Engine::WaitForSeconds(seconds);
  woke = true;
}

// A pause (time scale 0) holds a scaled fade, a timer and a falling body where they are,
// while a tween told to ignore the time scale (the pause screen's own) runs on; time
// running again takes them up where they stood.
TEST_F(TweenTest, AtTimeScaleZeroTweensTimersAndPhysicsStandStillButAnUnscaledTweenRuns) {
  Engine::GameObject* falling = runtime->CreateGameObject("Body");
  falling->transform().SetPosition({0, 10, 0});
  falling->AddComponent<Engine::BoxCollider>();
  falling->AddComponent<Engine::Rigidbody>();
  Engine::Transform& body = falling->transform();
  bool woke = false;
  FindComponent<Engine::Canvas>("/Canvas")->StartCoroutine(Sleep(0.2f, woke));
  Tweens::Fade(*group, 1, 0.3f).OnComplete(completions.Callback());
  // Uses up 0.1 s before the pause, leaving 0.1 s of the timer and 0.2 s of the fade for
  // afterwards.
  Advance(0.1);
  const float alpha = group->alpha;
  const float height = body.Position().y;
  // The body must already be falling, or finding it at the same height after the pause would prove
  // nothing.
  ASSERT_LT(height, 10.0f);
  Engine::Time::SetTimeScale(0);
  image->color.a = 0;
  Tweens::Fade(*image, 1, 0.3f).IgnoreTimeScale();
  // Sixty frames are a full second, well beyond the 0.3 s that the unscaled fade needs.
  Step(60);
  EXPECT_EQ(group->alpha, alpha);
  EXPECT_EQ(body.Position().y, height);
  EXPECT_FALSE(woke);
  EXPECT_EQ(image->color.a, 1.0f);
  Engine::Time::SetTimeScale(1);
  // Running time is now 0.2 s, enough for the timer; the next 0.1 s completes the fade.
  Advance(0.1);
  EXPECT_TRUE(woke);
  EXPECT_LT(body.Position().y, height);
  Advance(0.1);
  EXPECT_EQ(completions.count, 1);
}

TEST_F(TweenTest, MovesScalesAndImageFadesReachTheirTargets) {
  image->color.a = 1;
  Tweens::MoveAnchorY(*rect, -40, 0.2f);
  Tweens::Scale(*rect, 1.25f, 0.2f);
  // Linear, so that the middle is easy to state: 1 - 0.75 / 2 = 0.625. The other two tweens keep
  // the default ease and are checked at their end only.
  Tweens::Fade(*image, 0.25f, 0.2f).SetEase(Engine::Ease::Linear);
  Advance(0.1);
  EXPECT_NEAR(image->color.a, 0.625f, 0.02f);
  Advance(0.1);
  EXPECT_EQ(rect->anchoredPosition, Vector2(10, -40));
  EXPECT_EQ(rect->transform().LocalScale(), Vector3(1.25f));
  EXPECT_EQ(image->color.a, 0.25f);
}

TEST_F(TweenTest, AShakeWandersWithinItsStrengthAndReturnsToItsStart) {
  Engine::ShakeSettings settings;
  settings.strength = {10, 10, 0};
  settings.vibrato = 20;
  Tweens::Shake(*rect, 0.6f, settings).OnComplete(completions.Callback());
  float farthest = 0;
  // The shake lasts 36 frames, so all 35 samples fall while it is still running. The strength
  // bounds each axis separately, not the length of the offset.
  for (int frame = 0; frame < 35; ++frame) {
    Step();
    Vector2 offset = rect->anchoredPosition - Vector2(10, 20);
    EXPECT_LE(std::abs(offset.x), 10.0f + 1e-4f);
    EXPECT_LE(std::abs(offset.y), 10.0f + 1e-4f);
    farthest = std::max(farthest, glm::length(offset));
  }
  // Without this a shake that stood still would pass the bounds above.
  EXPECT_GT(farthest, 3.0f);
  Advance(0.1);
  EXPECT_EQ(rect->anchoredPosition, Vector2(10, 20));
  EXPECT_EQ(completions.count, 1);
}

TEST_F(TweenTest, ASnappingShakeMovesInWholeUnits) {
  Engine::ShakeSettings settings;
  settings.strength = {10, 10, 0};
  settings.snapping = true;
  settings.vibrato = 10;
  // Given the Transform, the shake moves its local position, which starts at zero, and not the
  // anchored position. Between two points the position may be fractional, so sampling on other
  // frames would fail.
  Tweens::Shake(rect->transform(), 1.0f, settings);
  for (int frame = 0; frame < 60; frame += 6) {
    runtime->StepFrames(6);  // a segment is 0.1 s: every 6th frame lands on a point
    Vector3 position = rect->transform().LocalPosition();
    EXPECT_NEAR(position.x, std::round(position.x), 1e-3f);
    EXPECT_NEAR(position.y, std::round(position.y), 1e-3f);
  }
  EXPECT_EQ(rect->transform().LocalPosition(), Vector3(0));
}

TEST_F(TweenTest, AnotherTweenCanStartFromACompletionCallback) {
  // The callback starts a tween while the system is still finishing the first one. The chain
  // object is bound by address and has to outlive that tween.
  struct Chain {
    Engine::RectTransform* rect;
    void Back() { Tweens::Scale(*rect, 1.0f, 0.4f); }
  } chain{rect};
  Tweens::Scale(*rect, 1.25f, 0.4f).OnComplete(Engine::Delegate<>::Member<&Chain::Back>(&chain));
  Advance(0.4);
  // The second tween has not moved anything yet in the frame that completes the first, so the peak
  // is met exactly.
  EXPECT_EQ(rect->transform().LocalScale(), Vector3(1.25f));
  Advance(0.2);
  EXPECT_LT(rect->transform().LocalScale().x, 1.25f);
  Advance(0.2);
  EXPECT_EQ(rect->transform().LocalScale(), Vector3(1.0f));
}

TEST_F(TweenTest, ATweenOfADestroyedTargetEndsWithoutCompleting) {
  Tweens::Fade(*group, 1, 0.3f).OnComplete(completions.Callback());
  // From here on group, image and rect must not be used, since their object is destroyed; the test
  // reads counters only.
  Engine::Destroy(Find("/Canvas/Panel"));
  Advance(0.5);
  EXPECT_EQ(completions.count, 0);
  EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenTest, FinishedTweensGiveTheirSlotsToNewOnes) {
  // Each round fills the whole reserve and outlasts its 0.01 s tweens, so the later rounds depend
  // on the slots being given back.
  for (int round = 0; round < 3; ++round) {
    for (size_t i = 0; i < Engine::TweenSystem::ReservedTweens; ++i) Tweens::Fade(*group, 1, 0.01f);
    Advance(0.05);
  }
  EXPECT_EQ(tweens.ActiveCount(), 0u);
  Engine::TweenHandle fresh = Tweens::Fade(*group, 0, 1);
  EXPECT_TRUE(fresh.IsActive());
}

}  // namespace
