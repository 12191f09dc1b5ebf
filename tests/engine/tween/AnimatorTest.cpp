/*
 * Checks that an animator plays keyed clips on the object it sits on, started by a trigger hash or
 * by an entry clip. Most tests load one heart image whose clips are given as JSON, fire a trigger,
 * advance the time and compare scale and colour with values interpolated by hand between the keys.
 * The last test builds its own scene to show where alpha keys go when a canvas group is present.
 */
#include <gtest/gtest.h>

#include "engine/tween/Animator.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiFixture.h"

namespace {

using Engine::Animator;

class AnimatorTest : public Test::UiFixture {
 protected:
  // The fields are spliced in after a comma, so they must be one or more JSON members without a
  // leading comma. The pointers are valid only after this call.
  void LoadHeart(const std::string& animatorFields) {
    LoadScene(R"({"scene": "Heart", "objects": [{"name": "Canvas", "components": [{"type": "Engine.Canvas"}], "children": [
      {"name": "Heart", "components": [{"type": "Engine.Image", "color": [1, 0, 0, 1]},
                                        {"type": "Engine.Animator", )" + animatorFields + "}]}]}]}");
    animator = FindComponent<Animator>("/Canvas/Heart");
    image = FindComponent<Engine::Image>("/Canvas/Heart");
  }
  float Scale() const { return animator->transform().LocalScale().x; }

  Animator* animator = nullptr;
  Engine::Image* image = nullptr;
};

// Both tracks last 0.4 s, but the scale peaks at 0.2 s, when the colour is halfway: green is then
// 0.5.
constexpr const char* Throb = R"("clips": [{"name": "throb", "tracks": [
  {"property": "Scale", "keys": [{"time": 0, "value": 1}, {"time": 0.2, "value": 1.4}, {"time": 0.4, "value": 1}]},
  {"property": "Color", "keys": [{"time": 0, "color": [1, 0, 0, 1]}, {"time": 0.4, "color": [1, 1, 1, 0.5]}]}]}])";

TEST_F(AnimatorTest, ATriggerPlaysItsClipOnceAndHoldsTheLastKeys) {
  LoadHeart(Throb);
  Step();
  EXPECT_EQ(Scale(), 1.0f);
  animator->SetTrigger(Animator::StringToHash("throb"));
  EXPECT_TRUE(animator->IsPlaying());
  // Halfway from 1 to 1.4 the scale is 1.2.
  Advance(0.1);
  EXPECT_NEAR(Scale(), 1.2f, 0.01f);
  Advance(0.1);
  EXPECT_NEAR(Scale(), 1.4f, 0.01f);
  EXPECT_NEAR(image->color.g, 0.5f, 0.03f);
  // The total of 0.5 s runs past the end at 0.4 s, so the values must equal the last keys exactly,
  // with no interpolation error.
  Advance(0.3);
  EXPECT_FALSE(animator->IsPlaying());
  EXPECT_EQ(Scale(), 1.0f);
  EXPECT_EQ(image->color, Engine::Color(1, 1, 1, 0.5f));
}

TEST_F(AnimatorTest, FiringAgainRestartsTheClip) {
  LoadHeart(Throb);
  animator->SetTrigger(Animator::StringToHash("throb"));
  Advance(0.3);
  animator->SetTrigger(Animator::StringToHash("throb"));
  // No frame has run since the second trigger, so the first key is applied by SetTrigger itself.
  // Without a restart the clip would be over after the next 0.2 s, with the scale at 1 and not at
  // its peak.
  EXPECT_EQ(Scale(), 1.0f);
  Advance(0.2);
  EXPECT_NEAR(Scale(), 1.4f, 0.01f);
}

TEST_F(AnimatorTest, AnUnknownTriggerWarnsAndChangesNothing) {
  LoadHeart(Throb);
  animator->SetTrigger(Animator::StringToHash("spin"));
  EXPECT_FALSE(animator->IsPlaying());
  EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "no clip for trigger hash"));
}

TEST_F(AnimatorTest, HashesAreStableAndTellNamesApart) {
  EXPECT_EQ(Animator::StringToHash("throb"), Animator::StringToHash(std::string("thr") + "ob"));
  EXPECT_NE(Animator::StringToHash("throb"), Animator::StringToHash("Throb"));
  // The constant is above the int32_t maximum, so the cast gives the negative number with the same
  // bits.
  EXPECT_EQ(Animator::StringToHash(""), static_cast<int32_t>(2166136261u));
}

TEST_F(AnimatorTest, ClipsFromAnAssetPlayAndAnEntryClipStartsByItselfAndLoops) {
  // The asset has to exist before the scene that names it is loaded.
  WriteContent("assets/heart.anim.json", R"({"type": "Engine.AnimationSet", "clips": [{"name": "fade", "loop": true,
    "tracks": [{"property": "Alpha", "keys": [{"time": 0, "value": 1}, {"time": 1, "value": 0}]}]}]})");
  LoadHeart(R"("set": "assets/heart.anim.json", "entry": "fade")");
  Advance(0.5);
  EXPECT_NEAR(image->color.a, 0.5f, 0.03f);
  // At 1.25 s the loop is 0.25 s into its second round, so alpha is 1 - 0.25 = 0.75. With no
  // canvas group on the heart, the alpha keys act on the image colour.
  Advance(0.75);
  EXPECT_NEAR(image->color.a, 0.75f, 0.03f);
  EXPECT_TRUE(animator->IsPlaying());
}

TEST_F(AnimatorTest, AlphaKeysDriveTheObjectsCanvasGroupWhenItHasOne) {
  LoadScene(R"({"scene": "Group", "objects": [{"name": "Canvas", "components": [{"type": "Engine.Canvas"}], "children": [
    {"name": "Panel", "components": [{"type": "Engine.CanvasGroup"}, {"type": "Engine.Image"},
      {"type": "Engine.Animator", "clips": [{"name": "hide", "tracks": [
        {"property": "Alpha", "keys": [{"time": 0, "value": 1}, {"time": 0.2, "value": 0}]}]}]}]}]}]})");
  FindComponent<Animator>("/Canvas/Panel")->SetTrigger(Animator::StringToHash("hide"));
  Advance(0.3);
  EXPECT_EQ(FindComponent<Engine::CanvasGroup>("/Canvas/Panel")->alpha, 0.0f);
  // The group takes the keys in place of the image, whose own alpha stays at 1; driving both would
  // apply the fade twice.
  EXPECT_EQ(FindComponent<Engine::Image>("/Canvas/Panel")->color.a, 1.0f);
}

}  // namespace
