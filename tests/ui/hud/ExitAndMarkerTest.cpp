/*
 * Checks two HUD pieces in a small scene: the exit button, which fades in after the finish line is
 * crossed, and the marker, which points at the next delivery spot. The scene tests raise game
 * events or move objects, step real frames and then read the UI components' state. The marker's
 * mapping from a world x to a screen anchor is also checked on its own, without a scene.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "flow/GameManager.h"
#include "ui/UiGameFixture.h"
#include "ui/hud/DeliveryMarkerUI.h"

namespace {

using Zolta::DeliveryMarkerUI;

// A player at z = 50, two delivery spots ahead (left lanes) and one behind, the exit button
// and the marker.
class ExitAndMarkerTest : public Test::UiGameFixture {
 protected:
  // With a lane width of 2 the lane centres lie at x = -3, -1, 1 and 3, so Near is in the far left
  // lane and Far in the left one. The registry is written first because the scene refers to it by
  // path.
  ExitAndMarkerTest() {
    WriteContent("assets/registry.json", R"({"type": "Zolta.Registry", "laneWidth": 2})");
    LoadScene(R"({"scene": "Hud", "objects": [
      {"name": "Manager", "components": [{"type": "Zolta.GameManager", "activeGameState": "StateLess", "registry": "assets/registry.json"}]},
      {"name": "Player", "position": [0, 0, 50], "components": [{"type": "Zolta.Health"}, {"type": "Zolta.Player"}]},
      {"name": "Behind", "position": [3, 0, 40], "components": [{"type": "Zolta.DeliverySpot"}]},
      {"name": "Far", "position": [-1, 0, 200], "components": [{"type": "Zolta.DeliverySpot"}]},
      {"name": "Near", "position": [-3, 0, 90], "components": [{"type": "Zolta.DeliverySpot"}]},
      {"name": "Canvas", "components": [{"type": "Engine.Canvas"}], "children": [
        {"name": "Exit", "components": [{"type": "Engine.CanvasGroup"}, {"type": "Engine.Image"}, {"type": "Engine.Button"},
                                        {"type": "Zolta.ExitGameplayButtton"}]},
        {"name": "Marker", "rect": {}, "components": [{"type": "Engine.Image"},
          {"type": "Zolta.DeliveryMarkerUI", "defaultSprite": "sprites/ring.png"}]}]}]})");
    marker = FindComponent<Engine::RectTransform>("/Canvas/Marker");
    markerImage = FindComponent<Engine::Image>("/Canvas/Marker");
  }
  // Both pointers are borrowed from the loaded scene, so they are usable only while the Marker
  // object exists.
  Engine::RectTransform* marker;
  Engine::Image* markerImage;
};

// The samples fall 1.9, 2.9 and 3.1 seconds after the event. The first is still within the delay,
// the second catches the fade under way with input refused, and the third finds it complete. Alpha
// and input are checked separately because a visible button must not be clickable before the fade
// ends.
TEST_F(ExitAndMarkerTest, TheExitButtonAppearsTwoSecondsAfterTheFinishLineAndTakesInputOnceShown) {
  auto* group = FindComponent<Engine::CanvasGroup>("/Canvas/Exit");
  auto* button = FindComponent<Engine::Button>("/Canvas/Exit");
  Step();
  EXPECT_EQ(group->alpha, 0.0f);
  EXPECT_FALSE(button->IsInteractable());
  Zolta::GameManager::OnCrossFinishLine.Raise();
  Advance(1.9);
  EXPECT_EQ(group->alpha, 0.0f);
  Advance(1.0);
  EXPECT_GT(group->alpha, 0.0f);
  EXPECT_FALSE(button->IsInteractable());
  Advance(0.2);
  EXPECT_EQ(group->alpha, 1.0f);
  EXPECT_TRUE(button->IsInteractable());
}

// From z = 50, Near is 40 m ahead and Far 150 m, while Behind at z = 40 must be ignored although
// it is the closest. Listing Far before Near in the scene keeps creation order from giving the
// right answer by chance. Moving the player to z = 250 puts every spot behind it.
TEST_F(ExitAndMarkerTest, TheMarkerSitsAtTheLaneOfTheNextSpotAheadAndHidesWhenNoneIs) {
  Step();
  EXPECT_EQ(SpritePath(*markerImage), Full);
  EXPECT_TRUE(markerImage->IsEnabled());
  EXPECT_FLOAT_EQ(marker->anchorMin.x, 0.125f);  // Near, far left
  EXPECT_FLOAT_EQ(marker->anchorMax.x, 0.125f);
  Find("/Near")->SetActive(false);  // back in the pool
  Step();
  EXPECT_FLOAT_EQ(marker->anchorMin.x, 0.375f);  // Far, left
  Find("/Player")->transform().SetPosition({0, 0, 250});
  Step();
  EXPECT_FALSE(markerImage->IsEnabled());
}

TEST(DeliveryMarkerUITest, LanesAreTheFourQuartersOfTheScreenAndATwoLaneSpotSitsBetweenItsLanes) {
  struct Case {
    float x;
    float anchor;
  };
  // With lanes 1.5 wide the road spans 6, so -2.25 gives 0.5 - 2.25 / 6 = 0.125. Positions snap:
  // -0.9 gives the left lane's 0.375, not the 0.35 of a plain scale. Positions off the road, such
  // as -9 and 9, stay at the outer lanes' anchors.
  for (Case c : {Case{-2.25f, 0.125f}, Case{-0.75f, 0.375f}, Case{0.75f, 0.625f}, Case{2.25f, 0.875f}, Case{-1.5f, 0.25f},
                 Case{0, 0.5f}, Case{1.5f, 0.75f}, Case{-0.9f, 0.375f}, Case{-9, 0.125f}, Case{9, 0.875f}})
    EXPECT_FLOAT_EQ(DeliveryMarkerUI::LaneAnchorX(c.x, 1.5f), c.anchor) << c.x;
}

}  // namespace
