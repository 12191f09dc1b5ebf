/*
 * Checks which contact notifications colliders send, to whom and how often. Scenes put a recorder
 * on the objects of interest, the tests move them by setting transforms and advance the clock,
 * then compare the recorded entries in full, so a repeated or missing enter fails as much as a
 * wrong one. Further tests look at the contact data itself and at objects that leave the world,
 * before contact or in the middle of a step's notifications.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "PhysicsTestScene.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

namespace {

using namespace PhysicsTest;

class ContactTest : public ContactFixture {
 protected:
  // Slides /Mover along x in steps of one fixed step each.
  void SlideMover(float toX, float stepLength = 0.25f) {
    Engine::Transform& t = Find("/Mover")->transform();
    while (std::abs(t.Position().x - toX) > 1e-4f) {
      float x = t.Position().x;
      // The clamp shortens the last move so that it lands on toX. From -3 to 3 at 0.25 this takes
      // 24 moves, small enough that unit boxes overlap on several steps instead of jumping past
      // each other.
      float next = x + std::clamp(toX - x, -stepLength, stepLength);
      t.SetPosition({next, t.Position().y, t.Position().z});
      Advance(0.02);
    }
  }
};

// Empty entries mean that side must hear nothing.
struct PairCase {
  const char* name;
  std::string mover;   // components of /Mover, which slides through /Target
  std::string target;  // components of /Target
  Entries moverHears;
  Entries targetHears;
};

class ContactPairTest : public ContactTest, public ::testing::WithParamInterface<PairCase> {};

TEST_P(ContactPairTest, BothSidesHearOneEnterOfTheRightKind) {
  const PairCase& c = GetParam();
  LoadScene(Scene({Object("Mover", "[-3, 0, 0]", c.mover + ", " + Recorder), Object("Target", "[0, 0, 0]", c.target + ", " + Recorder)}));
  // The mover starts clear of the target, passes through it and ends clear on the far side, so one
  // enter is due in all.
  SlideMover(3);
  EXPECT_EQ(Heard("/Mover"), c.moverHears);
  EXPECT_EQ(Heard("/Target"), c.targetHears);
}

// One trigger in the pair is enough to make it a trigger contact for both sides. Two colliders
// without a body stay silent even when one is moved through the other.
INSTANTIATE_TEST_SUITE_P(
    Pairs, ContactPairTest,
    ::testing::Values(PairCase{"KinematicIntoStaticTrigger", Kinematic + ", " + Box, Trigger, {"trigger Target"}, {"trigger Mover"}},
                      PairCase{"KinematicIntoKinematic", Kinematic + ", " + Box, Kinematic + ", " + Box, {"collision Target"}, {"collision Mover"}},
                      PairCase{"TriggerIntoTrigger", Kinematic + ", " + Trigger, Trigger, {"trigger Target"}, {"trigger Mover"}},
                      PairCase{"StaticIntoStatic", Box, Box, {}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ContactTest, DynamicBoxFallingOnTheGroundCollidesOnce) {
  LoadScene(Scene({Object("Box", "[0, 3, 0]", Dynamic + ", " + Box + ", " + Recorder),
                   Object("Ground", "[0, -0.5, 0]", R"({"type": "Engine.BoxCollider", "size": [10, 1, 10]}, )" + Recorder)}));
  // The box's underside starts at 2.5 and the ground's top is at 0, so there is time to fall, land
  // and rest without a second enter.
  Advance(2);
  ASSERT_EQ(Heard("/Box"), Entries{"collision Ground"});
  EXPECT_EQ(Heard("/Ground"), Entries{"collision Box"});

  const Engine::Collision& seenByBox = FindComponent<ContactRecorder>("/Box")->last;
  // The collision carries the other side's body, and the ground has none. Below, the ground's
  // record names the box's body.
  EXPECT_EQ(seenByBox.rigidbody, nullptr);
  ASSERT_GT(seenByBox.contactCount, 0u);
  // The normal points towards the listener: up for the box, down for the ground.
  EXPECT_NEAR(seenByBox.contacts[0].normal.y, 1, 1e-3);
  EXPECT_NEAR(seenByBox.contacts[0].point.y, 0, 0.1);  // within one step's fall
  EXPECT_GT(seenByBox.relativeVelocity.y, 5);  // the ground rushes up at the falling box
  const Engine::Collision& seenByGround = FindComponent<ContactRecorder>("/Ground")->last;
  EXPECT_EQ(seenByGround.rigidbody, FindComponent<Engine::Rigidbody>("/Box"));
  EXPECT_NEAR(seenByGround.contacts[0].normal.y, -1, 1e-3);
}

TEST_F(ContactTest, StayingInsideIsOneEnterAndComingBackIsAnother) {
  // The coin's recorder is disabled: notifications reach it all the same.
  LoadScene(Scene({Object("Mover", "[-3, 0, 0]", Kinematic + ", " + Box + ", " + Recorder),
                   Object("Coin", "[0, 0, 0]", Trigger + R"(, {"type": "Test.PhysicsContactRecorder", "enabled": false})")}));
  SlideMover(0);
  // Half a second is about 25 fixed steps of overlap, none of which may add an entry.
  Advance(0.5);
  EXPECT_EQ(Heard("/Coin"), Entries{"trigger Mover"});
  // The mover has to be stepped clear of the coin first; only then does the return count as a new
  // enter.
  SlideMover(-3);
  SlideMover(0);
  EXPECT_EQ(Heard("/Coin"), (Entries{"trigger Mover", "trigger Mover"}));
  EXPECT_EQ(Heard("/Mover"), (Entries{"trigger Coin", "trigger Coin"}));
}

// A static object the game moves after lying still for a while is met where it went, and
// no longer where it lay.
TEST_F(ContactTest, AStillCoinMovedByTheGameIsMetWhereItWent) {
  LoadScene(Scene({Object("Mover", "[0, 0, 5]", Kinematic + ", " + Box),
                   Object("Coin", "[0, 0, 0]", Trigger + ", " + Recorder)}));
  Engine::Transform& coin = Find("/Coin")->transform();
  // Lets the coin lie still, 5 away from the mover, before the game moves it.
  Advance(0.5);
  coin.SetPosition({0, 0, 5});
  Advance(0.5);
  EXPECT_EQ(Heard("/Coin"), Entries{"trigger Mover"});
  coin.SetPosition({0, 0, 10});
  // These steps end the contact, so coming back is a fresh enter, which a single step must then
  // report.
  Advance(0.5);
  coin.SetPosition({0, 0, 5});
  Advance(0.02);
  EXPECT_EQ(Heard("/Coin"), (Entries{"trigger Mover", "trigger Mover"}));
}

struct LeaveCase {
  const char* name;
  void (*leave)(Engine::GameObject& coin);
};

class LeaveWorldTest : public ContactTest, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(LeaveWorldTest, NoContactsAndNoHits) {
  LoadScene(Scene({Object("Mover", "[-3, 0, 0]", Kinematic + ", " + Box + ", " + Recorder),
                   Object("Coin", "[0, 0, 0]", Trigger + ", " + Recorder)}));
  // The coin leaves before the mover sets off, so no contact has begun yet.
  GetParam().leave(*Find("/Coin"));
  SlideMover(3);
  EXPECT_EQ(Heard("/Mover"), Entries{});
  EXPECT_EQ(Heard("/Coin"), Entries{});
  Engine::RaycastHit hit;
  // The ray goes down through the coin's place. The mover is at x = 3 by now, so only the coin
  // could be hit.
  EXPECT_FALSE(Engine::Physics::Raycast({0, 5, 0}, {0, -1, 0}, hit));
}

INSTANTIATE_TEST_SUITE_P(
    Ways, LeaveWorldTest,
    ::testing::Values(LeaveCase{"DisabledCollider", [](Engine::GameObject& coin) { coin.GetComponent<Engine::Collider>()->SetEnabled(false); }},
                      LeaveCase{"DeactivatedObject", [](Engine::GameObject& coin) { coin.SetActive(false); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ContactTest, AnObjectDeactivatedByAnEarlierHandlerHearsNothingMore) {
  LoadScene(Scene({Object("Mover", "[-3, 0, 0]",
                          Kinematic + R"(, {"type": "Engine.BoxCollider", "size": [1, 1, 3]}, )" + Recorder +
                              R"(, {"type": "Test.PhysicsDeactivateOnContact", "targets": ["/CoinA", "/CoinB"]})"),
                   Object("CoinA", "[0, 0, -1]", Trigger + ", " + Recorder),
                   Object("CoinB", "[0, 0, 1]", Trigger + ", " + Recorder)}));
  // The mover's box is 3 deep and spans z from -1.5 to 1.5, covering the centres of both coins at
  // -1 and 1.
  SlideMover(0, 3);  // one jump: both coins are entered in the same step
  const Entries& mover = Heard("/Mover");
  // The first contact deactivates both coins, so the second pair is dropped for the mover as well.
  ASSERT_EQ(mover.size(), 1u);
  // Only the coin of the first pair may have heard it (if its side came first).
  std::string other = mover[0] == "trigger CoinA" ? "/CoinB" : "/CoinA";
  EXPECT_EQ(Heard(other), Entries{});
  // The sum is 0 when the mover's side was told first and 1 when the coin's was.
  EXPECT_LE(Heard("/CoinA").size() + Heard("/CoinB").size(), 1u);
}

}  // namespace
