// A body with nothing to do (its object deactivated or its last collider disabled) stays
// parked in Bullet, as pooled vehicles are between uses: parked, it is never hit, touched or
// reported and does not move; back, it meets others where its transform now is, once.
#include <gtest/gtest.h>

#include "PhysicsTestScene.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

namespace {

using namespace PhysicsTest;

// One kind of body paired with one way to park it; back must undo what leave did. body points at
// the JSON text that SetUp puts into the scene.
struct Case {
  const char* name;
  const std::string* body;
  void (*leave)(Engine::GameObject& car);
  void (*back)(Engine::GameObject& car);
};

// Dynamic but without gravity, so it stays at y = 0, level with the gate, however long a test
// runs.
const std::string Floating = R"({"type": "Engine.Rigidbody", "useGravity": false})";

void Deactivate(Engine::GameObject& car) { car.SetActive(false); }
void Activate(Engine::GameObject& car) { car.SetActive(true); }
void DisableCollider(Engine::GameObject& car) { car.GetComponent<Engine::Collider>()->SetEnabled(false); }
void EnableCollider(Engine::GameObject& car) { car.GetComponent<Engine::Collider>()->SetEnabled(true); }

class ParkedBodyTest : public ContactFixture, public ::testing::WithParamInterface<Case> {
 protected:
  // Unit boxes at z = 0, 10 and -3 do not touch, so nothing is heard until a test moves something.
  // The step lets the bodies be simulated once before they are parked.
  void SetUp() override {
    LoadScene(Scene({Object("Car", "[0, 0, 0]", *GetParam().body + ", " + Box + ", " + Recorder),
                     Object("Gate", "[0, 0, 10]", Trigger + ", " + Recorder),
                     Object("Crate", "[0, 0, -3]", Floating + ", " + Box)}));
    Step();
  }
};

TEST_P(ParkedBodyTest, ParkedItMeetsNothingAndBackItMeetsWhatIsWhereItNowIs) {
  Engine::GameObject& car = *Find("/Car");
  GetParam().leave(car);
  // Into the gate while parked: only the parking now keeps the two from reporting each other.
  car.transform().SetPosition({0, 0, 10});
  Advance(0.5);
  EXPECT_FALSE(RayDownHits("Car", 0));
  EXPECT_EQ(Heard("/Gate"), Entries{});

  GetParam().back(car);
  Advance(0.5);
  // Comparing the whole list also fails on a second enter for the same return.
  EXPECT_EQ(Heard("/Gate"), Entries{"trigger Car"});
  EXPECT_EQ(Heard("/Car"), Entries{"trigger Gate"});
  EXPECT_FALSE(RayDownHits("Car", 0));
  car.transform().SetPosition({0, 0, 20});
  EXPECT_TRUE(RayDownHits("Car", 20));
}

TEST_P(ParkedBodyTest, ParkedTwiceItComesBackEachTime) {
  Engine::GameObject& car = *Find("/Car");
  // Only the stops at z = 10 overlap the gate, so four rounds give two enters. The stops at 30 end
  // the contact in between.
  for (float z : {10.0f, 30.0f, 10.0f, 30.0f}) {
    GetParam().leave(car);
    car.transform().SetPosition({0, 0, z});
    Advance(0.1);
    GetParam().back(car);
    Advance(0.1);
  }
  EXPECT_EQ(Heard("/Gate"), (Entries{"trigger Car", "trigger Car"}));
  EXPECT_TRUE(RayDownHits("Car", 30));
}

TEST_P(ParkedBodyTest, NothingBumpsIntoItWhereItWasParked) {
  GetParam().leave(*Find("/Car"));
  FindComponent<Engine::Rigidbody>("/Crate")->SetVelocity({0, 0, 10});
  // At 10 m/s for 0.6 s the crate goes from z = -3 to about 3, through the car's place at 0. A car
  // still solid there would stop it near -1.
  Advance(0.6);
  EXPECT_NEAR(Find("/Crate")->transform().Position().z, 3.0f, 0.2f);
}

TEST_P(ParkedBodyTest, DestroyedWhileParkedLeavesNothingBehind) {
  Engine::GameObject& car = *Find("/Car");
  GetParam().leave(car);
  car.transform().SetPosition({0, 0, 10});
  // car dangles after this, so the object is looked up by path below.
  Engine::Runtime::Current().DestroyImmediate(&car);
  Advance(0.5);
  EXPECT_EQ(Find("/Car"), nullptr);
  EXPECT_EQ(Heard("/Gate"), Entries{});
}

INSTANTIATE_TEST_SUITE_P(Ways, ParkedBodyTest,
                         ::testing::Values(Case{"KinematicDeactivated", &Kinematic, Deactivate, Activate},
                                           Case{"KinematicColliderDisabled", &Kinematic, DisableCollider, EnableCollider},
                                           Case{"DynamicDeactivated", &Floating, Deactivate, Activate},
                                           Case{"DynamicColliderDisabled", &Floating, DisableCollider, EnableCollider}),
                         [](const auto& info) { return std::string(info.param.name); });

class ParkedDynamicBodyTest : public Test::EngineFixture {};

// Had gravity worked on it while parked, it would come back falling at ~10 m/s.
TEST_F(ParkedDynamicBodyTest, ItGathersNoSpeedWhileParkedAndFallsFromWhereItIsWhenBack) {
  LoadScene(Scene({Object("Crate", "[0, 5, 0]", Dynamic + ", " + Box)}));
  Engine::GameObject& crate = *Find("/Crate");
  Step();
  crate.GetComponent<Engine::Collider>()->SetEnabled(false);
  Advance(1.0);
  crate.transform().SetPosition({0, 3, 0});
  crate.GetComponent<Engine::Collider>()->SetEnabled(true);
  Advance(0.2);
  float y = crate.transform().Position().y;
  // From rest, 0.2 s of falling costs about 0.2 m, leaving y near 2.8. Speed gathered over the
  // parked second would take about 2 m more and break the lower bound.
  EXPECT_LT(y, 3.0f);
  EXPECT_GT(y, 2.0f);
}

}  // namespace
