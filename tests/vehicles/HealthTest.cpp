/*
 * Drives Health directly through TakeDamage and AddHealth and checks the health value, the events
 * raised and the log text. The same truck scene serves all tests, and the changes list fills from
 * OnChangeHealth. Refusals and added hearts are tables whose rows first bring the truck into a
 * state and then try one call. An accepted hit can start a hurt timeout that blocks the next one,
 * so tests that need several hits in a row use a damager that ignores pain.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "vehicles/Damager.h"
#include "vehicles/Health.h"
#include "vehicles/VehicleFixture.h"

namespace {

using Zolta::Damager;
using Zolta::Health;

// A truck with 6 half hearts and the damagers that hit it, called directly.
class HealthTest : public Test::VehicleFixture {
 protected:
  // The three damagers differ in the rule they meet: Cone is held back by the hurt timeout, Spike
  // passes through it, and Zero has nothing to deal.
  void SetUp() override {
    StartRun(R"({"name": "Truck", "components": [{"type": "Zolta.Health", "maxHealth": 6}]},
      {"name": "Cone", "components": [{"type": "Zolta.Damager", "damage": 2}]},
      {"name": "Zero", "components": [{"type": "Zolta.Damager", "damage": 0}]},
      {"name": "Spike", "components": [{"type": "Zolta.Damager", "damage": 2, "ignorePain": true}]})");
    Truck().OnChangeHealth.Subscribe(Engine::Delegate<int>::Bound(&changes, &Record));
  }
  static void Record(void* list, int value) { static_cast<std::vector<int>*>(list)->push_back(value); }

 public:  // the refusal cases arrange through these
  using VehicleFixture::ChangeState;
  Health& Truck() { return *FindComponent<Health>("/Truck"); }
  Damager& Hit(const char* name) { return *FindComponent<Damager>(std::string("/") + name); }

  // The values passed to OnChangeHealth since SetUp or the last clear, oldest first.
  std::vector<int> changes;
};

TEST_F(HealthTest, StartsFullAndAnnouncesItOnTheFirstFrame) {
  EXPECT_EQ(Truck().CurrentHealth(), 6);
  EXPECT_TRUE(Truck().HasFullHealth());
  // The first frame ran in SetUp, before the recorder listened; a fresh truck announces too.
  LoadScene(R"({"scene": "More", "objects": [{"name": "Van", "components": [{"type": "Zolta.Health", "maxHealth": 4}]}]})");
  auto& van = *FindComponent<Health>("/Van");
  // The listener has to be in place before the Step, because the announcement comes with the van's
  // first frame and is not repeated for late listeners.
  van.OnChangeHealth.Subscribe(Engine::Delegate<int>::Bound(&changes, &Record));
  Step();
  // The truck reports into the same list, so a lone 4 also shows that the truck does not announce
  // itself again on a later frame.
  EXPECT_EQ(changes, std::vector<int>{4});
}

TEST_F(HealthTest, AnAcceptedHitLowersHealthAnnouncesAndLogs) {
  int reported = 0;
  Damager* by = nullptr;
  // A delegate carries one context pointer, so the two targets are bundled in a struct.
  struct Capture {
    int* reported;
    Damager** by;
  } capture{&reported, &by};
  Truck().OnTakeDamage.Subscribe(Engine::Delegate<int, Damager&>::Bound(&capture, [](void* c, int health, Damager& d) {
    *static_cast<Capture*>(c)->reported = health;
    *static_cast<Capture*>(c)->by = &d;
  }));
  Truck().TakeDamage(Hit("Cone"));
  EXPECT_EQ(Truck().CurrentHealth(), 4);
  EXPECT_EQ(changes, std::vector<int>{4});
  // The event reports the health that is left, 6 - 2 = 4, and not the damage dealt.
  EXPECT_EQ(reported, 4);
  EXPECT_EQ(by, &Hit("Cone"));
  EXPECT_EQ(Truck().GetLastDamager(), &Hit("Cone"));
  EXPECT_TRUE(log.Contains("Truck take damage of 2 from Cone Health: 4"));
}

// One way for a hit to be refused. The state is set up by a function that takes the fixture,
// because the table is built before any test object exists.
struct RefusalCase {
  const char* name;
  std::function<void(HealthTest&)> arrange;
  const char* damager;
  const char* message;
};

class HealthRefusalTest : public HealthTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(HealthRefusalTest, ARefusedHitChangesNothingAndSaysWhy) {
  const RefusalCase& c = GetParam();
  c.arrange(*this);
  // Health is read after the arrangement, which may itself have dealt damage. The list and the log
  // are cleared for the same reason, so that those earlier hits do not count against the refused
  // one.
  int before = Truck().CurrentHealth();
  changes.clear();
  log.Clear();
  Truck().TakeDamage(Hit(c.damager));
  EXPECT_EQ(Truck().CurrentHealth(), before);
  EXPECT_TRUE(changes.empty());
  EXPECT_TRUE(log.Contains(c.message)) << c.message;
  EXPECT_FALSE(log.Contains("take damage of"));
}

// In the order the rules are tried: each case also meets the later rules' conditions where it can.
INSTANTIATE_TEST_SUITE_P(
    HealthRules, HealthRefusalTest,
    ::testing::Values(
        RefusalCase{"Disabled", [](HealthTest& t) { t.Truck().SetEnabled(false); t.ChangeState("PreGame"); }, "Zero",
                    "Truck is disabled. Cant take damage from Zero"},
        RefusalCase{"OutsideGameplay", [](HealthTest& t) { t.ChangeState("PreGame"); t.Truck().SetInvincible(true); },
                    "Cone", "Truck can only be damaged during gameplay state!"},
        RefusalCase{"Invincible", [](HealthTest& t) { t.Truck().TakeDamage(t.Hit("Cone")); t.Truck().SetInvincible(true); },
                    "Cone", "Truck is invincible."},
        RefusalCase{"InHurtTimeout", [](HealthTest& t) { t.Truck().TakeDamage(t.Hit("Cone")); }, "Zero",
                    "Truck is in hurt timeout."},
        RefusalCase{"NoDamage", [](HealthTest&) {}, "Zero", "Damager Zero has no damage: 0"},
        RefusalCase{"AlreadyDead",
                    [](HealthTest& t) {
                      // Three hits of 2 use up the 6 health. Cone would not do here, as its second
                      // hit would fall into the hurt timeout.
                      for (int i = 0; i < 3; ++i) t.Truck().TakeDamage(t.Hit("Spike"));
                    },
                    "Spike", "Truck is already dead."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HealthTest, TheHurtTimeoutLastsOneSecondUnlessTheDamagerIgnoresPain) {
  Truck().TakeDamage(Hit("Cone"));
  EXPECT_TRUE(Truck().IsHurting());
  Truck().TakeDamage(Hit("Spike"));  // ignores the timeout and starts none
  EXPECT_EQ(Truck().CurrentHealth(), 2);
  // The two waits bracket the one-second limit: at 0.9 s Cone is still refused and health stays at
  // 2, and at 0.9 + 0.15 = 1.05 s the timeout is over.
  Advance(0.9);
  Truck().TakeDamage(Hit("Cone"));
  EXPECT_EQ(Truck().CurrentHealth(), 2);
  Advance(0.15);
  EXPECT_FALSE(Truck().IsHurting());
  Truck().TakeDamage(Hit("Spike"));
  EXPECT_FALSE(Truck().IsHurting());
  EXPECT_EQ(Truck().CurrentHealth(), 0);
}

TEST_F(HealthTest, AHitThatEmptiesTheHealthDiesInsteadOfHurting) {
  int deaths = 0;
  int hurts = 0;
  Truck().OnDie.Subscribe(Engine::Delegate<>::Bound(&deaths, [](void* n) { ++*static_cast<int*>(n); }));
  Truck().OnTakeDamage.Subscribe(
      Engine::Delegate<int, Damager&>::Bound(&hurts, [](void* n, int, Damager&) { ++*static_cast<int*>(n); }));
  Truck().TakeDamage(Hit("Spike"));
  Truck().TakeDamage(Hit("Spike"));
  Truck().TakeDamage(Hit("Spike"));
  // The third hit takes health from 2 to 0. It still raises OnChangeHealth, but OnDie in place of
  // OnTakeDamage, which gives three changes, two hurts and one death.
  EXPECT_EQ(changes, (std::vector<int>{4, 2, 0}));
  EXPECT_EQ(hurts, 2);
  EXPECT_EQ(deaths, 1);
  EXPECT_TRUE(Truck().IsDead());
}

struct HeartCase {
  const char* name;
  int hitsFirst;  // of 1 half heart each
  bool disabled;
  bool gameplay;
  int gain;
  int expected;
  const char* message;
};

class AddHealthTest : public HealthTest, public ::testing::WithParamInterface<HeartCase> {};

// Full health is checked before the gain is added and the sum is not capped: with a maximum of 6,
// a gain of 2 at health 5 gives 7, while the same gain at 6 is refused.
TEST_P(AddHealthTest, HealthIsAddedWithoutUpperClampOrRefusedWithItsReason) {
  const HeartCase& c = GetParam();
  LoadScene(R"({"scene": "Extra", "objects": [
    {"name": "Nail", "components": [{"type": "Zolta.Damager", "damage": 1, "ignorePain": true}]}]})");
  // The hits must come before the truck is disabled or gameplay is left, since both would refuse
  // them and health would stay at 6 instead of the 5 that those rows expect.
  for (int i = 0; i < c.hitsFirst; ++i) Truck().TakeDamage(*FindComponent<Damager>("/Nail"));
  Truck().SetEnabled(!c.disabled);
  if (!c.gameplay) ChangeState("PreGame");
  Truck().AddHealth(c.gain);
  EXPECT_EQ(Truck().CurrentHealth(), c.expected);
  EXPECT_TRUE(log.Contains(c.message)) << c.message;
}

// The refusal outside gameplay is worded as for a hit, although health is being added here.
INSTANTIATE_TEST_SUITE_P(
    HealthHearts, AddHealthTest,
    ::testing::Values(HeartCase{"OneBelowFull", 1, false, true, 2, 7, "Truck add health of 2 Health: 7"},
                      HeartCase{"Full", 0, false, true, 2, 6, "Truck is already full health."},
                      HeartCase{"Nothing", 1, false, true, 0, 5, "Cannot add health of 0"},
                      HeartCase{"OutsideGameplay", 1, false, false, 2, 5, "Truck can only be damaged during gameplay state!"},
                      HeartCase{"Disabled", 1, true, true, 2, 5, "Truck is disabled. Cant add health"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
