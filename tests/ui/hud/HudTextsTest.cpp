/*
 * Checks the HUD's labels, experience bar and "time added" flash against the sources that feed
 * them. One scene holds a run rig and every piece, and the tests change shared variables, raise
 * static events or adjust the run manager, then read the resulting text, fill, scale or alpha.
 * Pieces driven by events are read straight after the event, while the timer and the flash need
 * frames to pass.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "flow/GameManager.h"
#include "flow/IntVariable.h"
#include "progress/PlayerDataManager.h"
#include "progress/StatManager.h"
#include "ui/UiGameFixture.h"
#include "vehicles/Player.h"
#include "world/DeliverySpot.h"

namespace {

using Zolta::StatType;

// The text starts as "scene", a marker that no component would write, so a label still showing it
// has not been touched. The component under test is listed after the Text it writes to.
std::string Label(const char* name, const std::string& component) {
  return R"({"name": ")" + std::string(name) + R"(", "components": [{"type": "Engine.Text", "text": "scene"}, )" + component + "]}";
}

// A run rig (state machine, run manager, player) and every HUD piece on a canvas.
class HudTextsTest : public Test::UiGameFixture {
 protected:
  // The asset files are written before the scene is loaded because its components refer to them by
  // path. The delivery times of 20 and 7.5 are the ones the timer and the flash are expected to
  // show.
  HudTextsTest() {
    WriteContent("assets/registry.json", R"({"type": "Zolta.Registry", "initialDeliveryTime": 20, "additionalDeliveryTime": 7.5})");
    WriteContent("assets/score.json", R"({"type": "Zolta.IntVariable"})");
    WriteContent("assets/coins.json", R"({"type": "Zolta.IntVariable"})");
    LoadScene(R"({"scene": "Hud", "objects": [
      {"name": "Machine", "components": [{"type": "Zolta.GameStateMachine", "initialGameState": "Gameplay"}], "children": [
        {"name": "Play", "components": [{"type": "Zolta.GameStateController", "activeGameState": "Gameplay", "allowedAncestors": ["None"]}]}]},
      {"name": "Manager", "components": [{"type": "Zolta.GameManager", "activeGameState": "StateLess", "registry": "assets/registry.json"}]},
      {"name": "Player", "position": [0, 0, 123.4], "components": [{"type": "Zolta.Health", "maxHealth": 6}, {"type": "Zolta.Player"}]},
      {"name": "Canvas", "components": [{"type": "Engine.Canvas"}], "children": [)" +
              Label("Score", R"({"type": "Zolta.ScoreThisRunText", "score": "assets/score.json"})") + ", " +
              Label("Coins", R"({"type": "Zolta.CoinAmountThisRunText", "coin": "assets/coins.json"})") + ", " +
              Label("Balance", R"({"type": "Zolta.CoinAmountText"})") + ", " +
              Label("Deliveries", R"({"type": "Zolta.DeliveryCountText"})") + ", " +
              Label("Distance", R"({"type": "Zolta.DistanceTravelledText"})") + ", " +
              Label("Timer", R"({"type": "Zolta.TextDeliveryTimer"})") + ", " +
              Label("Title", R"({"type": "Zolta.LevelTitleText"})") + ", " +
              Label("Health", R"({"type": "Zolta.HealthAmountText"})") + ", " +
              R"({"name": "Bar", "components": [{"type": "Engine.Image"}, {"type": "Zolta.XPBar", "fillImage": "#Engine.Image"}]},
        {"name": "Added", "rect": {}, "components": [{"type": "Engine.CanvasGroup"}, {"type": "Engine.Text"},
          {"type": "Zolta.TextDeliveryTimeAdded", "registry": "assets/registry.json",
           "timeAddedRectTransform": "#Engine.RectTransform", "timeAddedText": "#Engine.Text"}]}]}]})");
  }
  std::string Shown(const std::string& name) { return FindComponent<Engine::Text>("/Canvas/" + name)->text; }
  Zolta::GameManager& Manager() { return *Zolta::GameManager::Instance; }
};

// The order matters: the first checks read what creation alone has written, and only then do a
// frame and the events run. Score and Balance have text at once, while Coins and Title keep the
// scene's own until something feeds them.
TEST_F(HudTextsTest, EachLabelShowsItsSourceInItsPattern) {
  EXPECT_EQ(Shown("Score"), "000000");  // written at creation
  EXPECT_EQ(Shown("Balance"), "0000");  // no saved record here
  EXPECT_EQ(Shown("Coins"), "scene");
  EXPECT_EQ(Shown("Title"), "scene");   // no level scene
  Step();
  EXPECT_EQ(Shown("Health"), "6");
  // Loading the path again must give the very object the label listens to; a separate copy would
  // leave the label unchanged. Seven digits in a six-digit pattern show that the padding is a
  // minimum width and does not cut the number.
  assets->Assets().Load<Zolta::IntVariable>("assets/score.json")->SetValue(1234567);
  assets->Assets().Load<Zolta::IntVariable>("assets/coins.json")->SetValue(12);
  Zolta::PlayerDataManager::OnAddCoins.Raise(9999);
  Zolta::StatManager::OnUpdateStats.Raise(StatType::Delivery, 3);
  // A score of 5000 fills half the bar, so 10000 would fill it. The later 20000 must stop at 1.0
  // and not give 2.0.
  Zolta::StatManager::OnUpdateStats.Raise(StatType::Score, 5000);
  // The distance is written when the run ends, from the player's z of 123.4, for which the label
  // shows 123 whole metres.
  Zolta::GameManager::OnGameOver.Raise(Zolta::GameOverReason::TimeUp);
  EXPECT_EQ(Shown("Score"), "1234567");
  EXPECT_EQ(Shown("Coins"), "0012");
  EXPECT_EQ(Shown("Balance"), "9999");
  EXPECT_EQ(Shown("Deliveries"), "03");
  EXPECT_EQ(Shown("Distance"), "0123 m");
  EXPECT_FLOAT_EQ(FindComponent<Engine::Image>("/Canvas/Bar")->FillAmount(), 0.5f);
  Zolta::StatManager::OnUpdateStats.Raise(StatType::Delivery, 0);
  Zolta::StatManager::OnUpdateStats.Raise(StatType::Score, 20000);
  EXPECT_EQ(Shown("Deliveries"), "00");
  EXPECT_FLOAT_EQ(FindComponent<Engine::Image>("/Canvas/Bar")->FillAmount(), 1.0f);
}

// Fractions are cut off, not rounded: 275.6 shows 275 and 123.99 shows 123. No frame is stepped
// between moving the player and raising the event, so the label has to read the position at that
// moment.
TEST_F(HudTextsTest, TheGameOverDistanceIsTheWholeMetresTheResultsCounterShows) {
  Engine::Transform& player = Find("/Player")->transform();
  for (auto [z, shown] : {std::pair{275.6f, "0275 m"}, {123.99f, "0123 m"}, {7.0f, "0007 m"}}) {
    player.SetPosition({0, 0, z});
    Zolta::GameManager::OnGameOver.Raise(Zolta::GameOverReason::PlayerDeath);
    EXPECT_EQ(Shown("Distance"), shown) << z;
  }
}

TEST_F(HudTextsTest, TheTimerFollowsTheRunManagerEveryFrameInWholeSeconds) {
  Step();
  EXPECT_EQ(Shown("Timer"), "20");
  struct Case {
    float time;
    const char* shown;
  };
  // Seconds are rounded to the nearest whole, so 19.6 shows 20 and 0.4 shows 00. Two digits are
  // the minimum width, and 105 is shown in full.
  for (Case c : {Case{19.6f, "20"}, Case{0.4f, "00"}, Case{105, "105"}}) {
    // The manager offers a change and not a setter, so the difference from the current time is
    // added, which may be negative. For 0.4 after 19.6 that is about -19.2, plus the 1/60 that the
    // next frame takes off again.
    Manager().AddDeliveryTime(c.time - Manager().DeliveryTime() + 1.0f / 60);  // one frame counts down
    Step();
    EXPECT_EQ(Shown("Timer"), c.shown) << c.time;
  }
}

// Counted from the second delivery, the scale peaks at 0.4 s and is back to 1 at 0.8 s. The text
// then holds until 1.8 s and fades out by 2.8 s. Had the first flash simply run on, it would be
// gone 2.3 s after the second delivery, so the check at 2.75 s proves the restart.
TEST_F(HudTextsTest, TheTimeAddedFlashRestartsAtASecondDeliveryAndIsGoneTwoPointEightSecondsAfterIt) {
  Step();
  auto* group = FindComponent<Engine::CanvasGroup>("/Canvas/Added");
  Engine::Transform& placement = Find("/Canvas/Added")->transform();
  EXPECT_EQ(group->alpha, 0.0f);
  Zolta::DeliverySpot::OnMakeDelivery.Raise(0);
  EXPECT_EQ(Shown("Added"), "+ 7.5\"");
  EXPECT_EQ(group->alpha, 1.0f);
  Advance(0.5);
  Zolta::DeliverySpot::OnMakeDelivery.Raise(1);
  double second = Now();
  // Steps until the clock is the given time past the second delivery, so calls must use rising
  // times. The small tolerance keeps a rounding error in the summed frame times from costing an
  // extra frame.
  auto at = [&](double seconds) {
    while (Now() - second < seconds - 1e-9) Step();
  };
  at(0.4);
  EXPECT_FLOAT_EQ(placement.LocalScale().x, 1.25f);
  EXPECT_EQ(group->alpha, 1.0f);
  at(0.8);
  EXPECT_FLOAT_EQ(placement.LocalScale().x, 1.0f);
  at(1.75);
  EXPECT_EQ(group->alpha, 1.0f);  // held a second before the fade
  at(2.75);
  EXPECT_GT(group->alpha, 0.0f);
  at(2.8);
  EXPECT_EQ(group->alpha, 0.0f);
}

}  // namespace
