/*
 * Checks how the player's health appears as hearts, both in a meter of three and in a single
 * picture with a full and an empty sprite. The tests either call the meter directly or raise the
 * events of the player's Health component, then read fills, sprites, animator state and log lines.
 * Raising an event passes a value to the listeners without any damage being dealt, so the tests
 * choose the numbers freely.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/tween/Animator.h"
#include "engine/ui/CanvasGroup.h"
#include "flow/GameManager.h"
#include "ui/UiGameFixture.h"
#include "ui/hud/HealthHeart.h"
#include "ui/hud/HeartContainer.h"
#include "ui/hud/PlayerHealthMeter.h"
#include "vehicles/Health.h"
#include "vehicles/Player.h"

namespace {

// Each heart carries its own animator with a throb clip of 0.4 seconds, so one heart can be seen
// throbbing independently of its neighbours. The number in the name is what the meter's list and
// the lookup paths use.
std::string HeartObject(int i) {
  std::string name = "Heart " + std::to_string(i);
  return R"({"name": ")" + name + R"(", "components": [{"type": "Engine.Image"},
    {"type": "Engine.Animator", "clips": [{"name": "throb", "tracks": [
      {"property": "Scale", "keys": [{"time": 0, "value": 1}, {"time": 0.4, "value": 1.3}]}]}]},
    {"type": "Zolta.HeartContainer", "animator": "#Engine.Animator", "heartImage": "#Engine.Image"}]})";
}

// The player, a meter of three hearts, and a single heart picture watching the player's health.
class HeartsTest : public Test::UiGameFixture {
 protected:
  // A maximum of 6 matches three hearts worth two points each. The order in heartContainers
  // decides which heart empties first: the last one listed.
  HeartsTest() {
    LoadScene(R"({"scene": "Hearts", "objects": [
      {"name": "Player", "components": [{"type": "Zolta.Health", "maxHealth": 6}, {"type": "Zolta.Player"}]},
      {"name": "Canvas", "components": [{"type": "Engine.Canvas"}], "children": [
        {"name": "Meter", "components": [{"type": "Engine.CanvasGroup"},
          {"type": "Zolta.PlayerHealthMeter", "heartContainers": ["Heart 1", "Heart 2", "Heart 3"]}],
         "children": [)" + HeartObject(1) + ", " + HeartObject(2) + ", " + HeartObject(3) + R"(]},
        {"name": "Single", "components": [{"type": "Engine.Image"},
          {"type": "Zolta.HealthHeart", "health": "/Player#Zolta.Health", "heartImage": "#Engine.Image",
           "fullHeartSprite": "sprites/ring.png", "emptyHeartSprite": "sprites/panel.png"}]}]}]})");
    meter = FindComponent<Zolta::PlayerHealthMeter>("/Canvas/Meter");
  }
  // Hearts are numbered from 1 here, as in the scene's names.
  Zolta::HeartContainer& Heart(int i) { return *FindComponent<Zolta::HeartContainer>("/Canvas/Meter/Heart " + std::to_string(i)); }
  bool Throbbing(int i) {
    return FindComponent<Engine::Animator>("/Canvas/Meter/Heart " + std::to_string(i))->IsPlaying();
  }
  // Throbbing only asks whether the animator is playing, so a clip left over from the previous
  // case would count as a new throb. Waiting 0.5 seconds outlasts the 0.4 second clip.
  void ResetThrobs() {
    Advance(0.5);  // every throb clip has ended
  }

  Zolta::PlayerHealthMeter* meter;
};

TEST_F(HeartsTest, HealthIsShownInHalfHeartsAndOnlyTheEdgeHeartThrobs) {
  struct Case {
    int health;
    float fills[3];
    bool throbs[3];
  };
  // A heart stands for two points: health 5 fills 2 + 2 + 1, giving 1, 1 and 0.5. The throbbing
  // heart is the one at index health / 2, so 5 and 4 both pick the third and 3 picks the second.
  // At 6 that index is past the end and none throbs; 0 and -1 both empty the meter and throb the
  // first heart.
  const Case cases[] = {
      {6, {1, 1, 1}, {false, false, false}}, {5, {1, 1, 0.5f}, {false, false, true}},
      {4, {1, 1, 0}, {false, false, true}},  {3, {1, 0.5f, 0}, {false, true, false}},
      {0, {0, 0, 0}, {true, false, false}},  {-1, {0, 0, 0}, {true, false, false}},
      {1, {0.5f, 0, 0}, {true, false, false}},
  };
  Step();
  for (const Case& c : cases) {
    ResetThrobs();
    // A quarter is a fill that no case expects, so a heart that UpdateHearts failed to write would
    // show up.
    for (int i = 1; i <= 3; ++i) Heart(i).SetFill(0.25f);
    meter->UpdateHearts(c.health);
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(Heart(i + 1).Fill(), c.fills[i]) << "health " << c.health << ", heart " << i + 1;
      EXPECT_EQ(Throbbing(i + 1), c.throbs[i]) << "health " << c.health << ", heart " << i + 1;
    }
  }
}

// The meter is still invisible 0.95 seconds after the start and fully shown at 2 seconds, which
// fits a one second wait followed by the fade.
TEST_F(HeartsTest, TheMeterFadesInASecondAfterTheRunStartsAndFollowsHealthChanges) {
  Step();
  auto* group = FindComponent<Engine::CanvasGroup>("/Canvas/Meter");
  EXPECT_EQ(group->alpha, 0.0f);
  Zolta::GameManager::OnStartGame.Raise();
  Advance(0.95);
  EXPECT_EQ(group->alpha, 0.0f);
  Advance(1.05);
  EXPECT_EQ(group->alpha, 1.0f);
  Zolta::Player::Instance->GetHealth()->OnChangeHealth.Raise(3);
  EXPECT_EQ(Heart(2).Fill(), 0.5f);
  EXPECT_TRUE(log.Contains("Player change health to 3"));
  // The last value raised was 3, so the empty first heart can only come from the death event
  // itself.
  Zolta::Player::Instance->GetHealth()->OnDie.Raise();
  EXPECT_EQ(Heart(1).Fill(), 0.0f);
}

// This picture stands for two points only. A higher value logs a warning and changes nothing, 2
// shows the full sprite, 1 the empty one, and 0 deactivates the whole object. The 3 is raised
// again after the 2 to show that the sprite survives an out-of-range value.
TEST_F(HeartsTest, ASingleHeartEmptiesBelowTwoAndGoesAwayAtZero) {
  Step();
  Engine::GameObject* single = Find("/Canvas/Single");
  Zolta::Health& health = *Zolta::Player::Instance->GetHealth();
  health.OnChangeHealth.Raise(3);
  EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "Health is too high! 3"));
  auto* image = single->GetComponent<Engine::Image>();
  health.OnChangeHealth.Raise(2);
  EXPECT_EQ(SpritePath(*image), Full);
  health.OnChangeHealth.Raise(3);
  EXPECT_EQ(SpritePath(*image), Full);  // left as it was
  health.OnChangeHealth.Raise(1);
  EXPECT_EQ(SpritePath(*image), Empty);
  EXPECT_TRUE(single->ActiveSelf());
  health.OnChangeHealth.Raise(0);
  EXPECT_FALSE(single->ActiveSelf());
}

}  // namespace
