/*
 * Exercises a ring of five particle systems, made from one template, that take turns to burst
 * where a coin is picked up. The fixture loads a scene with one generator and steps a frame; the
 * tests then raise the static pickup event and read the outcome from the generator's index and its
 * list of systems. The burst counts are read with no frame in between, so no particle has aged by
 * then.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Random.h"
#include "fx/PickupParticleGenerator.h"
#include "pickups/Pickup.h"
#include "support/EngineFixture.h"

namespace {

using Zolta::PickupParticleGenerator;
using Zolta::PickupType;

class PickupParticleGeneratorTest : public Test::EngineFixture {
 protected:
  void SetUp() override {
    LoadScene(R"({"scene": "Sparkles", "objects": [
      {"name": "Coin Sparkles", "components": [{"type": "Zolta.PickupParticleGenerator", "pickupType": "Coin",
        "particleSystemTemplate": "Template#Engine.ParticleSystem", "particleCount": 5, "emitCount": 10}],
       "children": [{"name": "Template", "components": [{"type": "Engine.ParticleSystem", "playOnAwake": false,
         "maxParticles": 40, "startLifetime": 0.5, "startSpeed": 2}]}]}]})");
    Step();
  }
  PickupParticleGenerator& Generator() { return *FindComponent<PickupParticleGenerator>("/Coin Sparkles"); }
  Engine::ParticleSystem& Ring(int i) { return *Generator().ParticleSystems()[static_cast<size_t>(i)]; }
};

TEST_F(PickupParticleGeneratorTest, TheRingIsMadeAtCreationAndTheTemplateGoes) {
  ASSERT_EQ(Generator().ParticleSystems().size(), 5u);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(Ring(i).gameObject().Name(), "Coin Pickup Particles " + std::to_string(i));
  EXPECT_EQ(Find("/Coin Sparkles/Template"), nullptr);
  EXPECT_EQ(Generator().Index(), 0);
}

TEST_F(PickupParticleGeneratorTest, SixCoinsOnARingOfFiveUseEntriesOneToFourThenZeroThenOne) {
  std::vector<int> used;
  for (int i = 0; i < 6; ++i) {
    Engine::Vector3 at(1, 0, 10.0f * static_cast<float>(i));
    Zolta::Pickup::OnPickupItem.Raise(PickupType::Coin, at);
    used.push_back(Generator().Index());
    EXPECT_EQ(Ring(Generator().Index()).transform().Position(), at + PickupParticleGenerator::Offset);
  }
  // The index moves on before the burst, so from 0 the first coin uses entry 1 and the fifth wraps
  // round to 0. The sixth returns to entry 1, whose second 10 particles join the first 10, still
  // within the template's limit of 40.
  EXPECT_EQ(used, (std::vector<int>{1, 2, 3, 4, 0, 1}));
  EXPECT_EQ(Ring(1).ParticleCount(), 20) << "entry 1 burst twice, the bursts still in flight";
  EXPECT_EQ(Ring(2).ParticleCount(), 10);
}

TEST_F(PickupParticleGeneratorTest, AHeartDoesNotSparkleTheCoinRing) {
  Zolta::Pickup::OnPickupItem.Raise(PickupType::Health, {0, 0, 5});
  Zolta::Pickup::OnPickupItem.Raise(PickupType::None, {0, 0, 5});
  EXPECT_EQ(Generator().Index(), 0);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(Ring(i).ParticleCount(), 0);
}

TEST_F(PickupParticleGeneratorTest, SparklesCreateNothingAndLeaveTheRunsRandomStreamAlone) {
  Engine::Random::InitState(3);
  const size_t objects = runtime->ActiveScene().roots.size();
  for (int i = 0; i < 12; ++i) Zolta::Pickup::OnPickupItem.Raise(PickupType::Coin, {0, 0, 0});
  Step();
  EXPECT_EQ(runtime->ActiveScene().roots.size(), objects);
  // The draw after twelve pickups and a frame must equal the first draw after the same seed, which
  // holds only if nothing in between drew from the shared stream.
  const uint32_t next = Engine::Random::NextUInt();
  Engine::Random::InitState(3);
  EXPECT_EQ(next, Engine::Random::NextUInt());
}

}  // namespace
