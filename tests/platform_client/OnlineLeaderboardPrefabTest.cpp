#include <gtest/gtest.h>

#include "engine/tween/TweenSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "vehicles/VehicleFixture.h"

namespace {

// The online leaderboard as the levels place it: a full-screen panel bound to one state. It
// must cover the road only in that state (PreGame here, Leaderboard in the levels).
class OnlineLeaderboardPrefabTest : public Test::VehicleFixture {
 protected:
  OnlineLeaderboardPrefabTest() { runtime->AddSystem(&tweens); }
  ~OnlineLeaderboardPrefabTest() override { runtime->RemoveSystem(&tweens); }

  float PanelAlpha() const {
    Engine::GameObject* panel = Find("/Online Leaderboard/Panel");
    Engine::CanvasGroup* group = panel ? panel->GetComponent<Engine::CanvasGroup>() : nullptr;
    return group ? group->alpha : -1.0f;
  }

  Engine::TweenSystem tweens;
};

TEST_F(OnlineLeaderboardPrefabTest, ThePanelIsHiddenOutsideItsStateAndFadesInAndOutWithIt) {
  StartRun(R"({"prefab": "prefabs/online_leaderboard.json",
               "components": [{"type": "Zolta.ObjectSpawner", "activeGameState": "PreGame"}]})");
  Advance(1);
  EXPECT_FLOAT_EQ(PanelAlpha(), 0.0f) << "shown during the run";
  ChangeState("PreGame");
  Advance(1);
  EXPECT_FLOAT_EQ(PanelAlpha(), 1.0f);
  ChangeState("Gameplay");
  Advance(1);
  EXPECT_FLOAT_EQ(PanelAlpha(), 0.0f);
}

}  // namespace
