/*
 * Exercises the particle system on a real scene object: spawning, motion, fading, capacity, the
 * play cycle, stop actions and simulation space. Each test loads one effect from JSON with a few
 * fields of its own, usually turns off playing on awake so that Emit() alone decides the count,
 * and moves time with Advance(). The common lifetime of 0.5 seconds sets the times at which
 * particles are expected to be alive or gone.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "support/EngineFixture.h"

namespace {

using Engine::ParticleSystem;

class ParticleSystemTest : public Test::EngineFixture {
 protected:
  // One system on /Fx with the given extra fields (JSON members, leading comma included).
  ParticleSystem& Load(const std::string& fields) {
    // The object sits at x = 3, away from the origin, so positions held relative to the object can
    // be told from world positions.
    LoadScene(R"({"scene": "S", "objects": [{"name": "Fx", "position": [3, 0, 0], "components": [
      {"type": "Engine.ParticleSystem", "maxParticles": 20, "startLifetime": 0.5, "startSpeed": 2,
       "startSize": 0.3, "startColor": [1, 0.5, 0, 0.8])" +
              fields + "}]}]}");
    ParticleSystem* system = FindComponent<ParticleSystem>("/Fx");
    EXPECT_NE(system, nullptr);
    return *system;
  }
};

// The particles lie within 0.25 of zero although the object is at x = 3, so by default positions
// are stored relative to the object.
TEST_F(ParticleSystemTest, EmitSpawnsThatManyWithTheStartValues) {
  ParticleSystem& system = Load(R"(, "playOnAwake": false, "shapeRadius": 0.25)");
  EXPECT_FALSE(system.IsAlive());
  system.Emit(5);
  EXPECT_EQ(system.ParticleCount(), 5);
  EXPECT_TRUE(system.IsAlive());
  for (const Engine::Particle& p : system.Particles()) {
    EXPECT_LE(glm::length(p.position), 0.25f + 1e-5f);
    EXPECT_NEAR(glm::length(p.velocity), 2.0f, 1e-4f);
    EXPECT_FLOAT_EQ(p.size, 0.3f);
    EXPECT_EQ(p.color, Engine::Color(1, 0.5f, 0, 0.8f));
  }
}

TEST_F(ParticleSystemTest, ParticlesMoveFadeAndDieAfterTheirLifetime) {
  ParticleSystem& system = Load(R"(, "playOnAwake": false)");
  system.Emit(5);
  Advance(0.25);
  ASSERT_EQ(system.ParticleCount(), 5);
  for (const Engine::Particle& p : system.Particles()) {
    // Uses each particle's own age, not the time advanced, so the check holds whatever steps
    // Advance() takes. At age 0.25 the distance is 0.5 and the alpha 0.8 * (1 - 0.5) = 0.4.
    EXPECT_NEAR(glm::length(p.position), 2.0f * p.age, 1e-3f);
    EXPECT_NEAR(p.color.a, 0.8f * (1 - p.age / 0.5f), 1e-4f);
  }
  Advance(0.3);
  EXPECT_EQ(system.ParticleCount(), 0);
  EXPECT_FALSE(system.IsAlive());
}

// With no start speed, gravity is the only source of motion. Passing -2 within a quarter of a
// second takes a pull of more than 8 units per second squared.
TEST_F(ParticleSystemTest, GravityPullsParticlesDown) {
  ParticleSystem& system = Load(R"(, "playOnAwake": false, "startSpeed": 0, "gravityModifier": 1)");
  system.Emit(1);
  Advance(0.25);
  EXPECT_LT(system.Particles()[0].velocity.y, -2.0f);
  EXPECT_LT(system.Particles()[0].position.y, 0.0f);
}

TEST_F(ParticleSystemTest, EmittingBeyondCapacityKeepsTheSameStorage) {
  ParticleSystem& system = Load(R"(, "playOnAwake": false)");
  // Taken before anything is emitted, so the buffer must already have its full capacity after
  // loading. The two calls ask for 30 particles against a maximum of 20.
  const Engine::Particle* storage = system.Particles().data();
  system.Emit(15);
  system.Emit(15);
  EXPECT_EQ(system.ParticleCount(), 20);
  EXPECT_EQ(system.Particles().data(), storage);
}

// The burst comes with the load, before any time passes. At 0.6 seconds its particles have
// outlived their 0.5, and at 1.1 the one-second cycle is over too.
TEST_F(ParticleSystemTest, PlayOnAwakeBurstsAndStopsAfterItsDuration) {
  ParticleSystem& system = Load(R"(, "burstCount": 4, "duration": 1)");
  EXPECT_TRUE(system.IsPlaying());
  EXPECT_EQ(system.ParticleCount(), 4);
  Advance(0.6);
  EXPECT_EQ(system.ParticleCount(), 0);
  EXPECT_TRUE(system.IsAlive());  // still playing: the cycle lasts a second
  Advance(0.5);
  EXPECT_FALSE(system.IsPlaying());
  EXPECT_FALSE(system.IsAlive());
}

TEST_F(ParticleSystemTest, EmissionRateEmitsPerSecondOfGameTime) {
  // A lifetime of 5 outlasts both advances, so the count equals the number emitted: 10 a second
  // for a cycle of one second.
  ParticleSystem& system = Load(R"(, "emissionRate": 10, "startLifetime": 5, "duration": 1)");
  runtime->Clock().timeScale = 0.5f;
  Advance(1.0);
  EXPECT_NEAR(system.ParticleCount(), 10, 1);
  Advance(1.0);  // the cycle is over
  EXPECT_EQ(system.ParticleCount(), 10);
}

struct StopCase {
  const char* action;
  bool activeAfter;
  bool existsAfter;
};

// The base fixture already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second copy of that base.
class ParticleStopActionTest : public ParticleSystemTest, public ::testing::WithParamInterface<StopCase> {};

TEST_P(ParticleStopActionTest, AppliesWhenTheLastParticleIsGone) {
  const StopCase& c = GetParam();
  ParticleSystem& system = Load(std::string(R"(, "playOnAwake": false, "stopAction": ")") + c.action + "\"");
  system.Emit(5);
  Advance(0.4);
  ASSERT_TRUE(Find("/Fx")->ActiveSelf());
  Advance(0.3);
  // Looked up afresh because the Destroy case removes the object, which also leaves the system
  // reference above dangling. A disabled object must still be found.
  Engine::GameObject* object = Find("/Fx");
  EXPECT_EQ(object != nullptr, c.existsAfter);
  if (object) {
    EXPECT_EQ(object->ActiveSelf(), c.activeAfter);
  }
}

// The action doubles as the test name suffix, so each must be unique and made of characters gtest
// accepts in names.
INSTANTIATE_TEST_SUITE_P(Actions, ParticleStopActionTest,
                         ::testing::Values(StopCase{"None", true, true}, StopCase{"Disable", false, true},
                                           StopCase{"Destroy", false, false}),
                         [](const auto& info) { return std::string(info.param.action); });

TEST_F(ParticleSystemTest, ReactivatedEffectPlaysAgain) {
  // One second covers the 0.2 of the cycle and the 0.5 the last particles live, after which the
  // object switches itself off. Switching it on again must burst at once, with no time advanced.
  ParticleSystem& system = Load(R"(, "burstCount": 3, "duration": 0.2, "stopAction": "Disable")");
  Advance(1.0);
  ASSERT_FALSE(Find("/Fx")->ActiveSelf());
  EXPECT_EQ(system.ParticleCount(), 0);
  Find("/Fx")->SetActive(true);
  EXPECT_EQ(system.ParticleCount(), 3);
}

TEST_F(ParticleSystemTest, LocalParticlesMoveWithTheObjectWorldOnesStay) {
  for (const char* space : {"Local", "World"}) {
    ParticleSystem& system =
        Load(std::string(R"(, "playOnAwake": false, "startSpeed": 0, "simulationSpace": ")") + space + "\"");
    system.Emit(1);
    system.transform().SetPosition({10, 0, 0});
    // The w of 1 lets the matrix's translation apply. A local particle stays at 0 and is carried
    // to x = 10 by the moved object; a world particle was stored at x = 3 and stays there.
    const Engine::Vector3 world = system.SimulationToWorld() * Engine::Vector4(system.Particles()[0].position, 1);
    EXPECT_NEAR(world.x, std::string(space) == "Local" ? 10.0f : 3.0f, 1e-5f) << space;
    // Removes the effect so that the next pass finds its own /Fx and not this one.
    runtime->DestroyImmediate(Find("/Fx"));
  }
}

}  // namespace
