/*
 * Exercises the manager that shows a visual effect by moving an inactive scene object into place
 * and switching it on. Requests go through the static Instance, which the loaded scene provides,
 * and the tests read the result from the effect object itself or from the number of root objects.
 */
#include <gtest/gtest.h>

#include "engine/render/ParticleSystem.h"
#include "flow/GameManager.h"
#include "fx/VFXManager.h"
#include "support/EngineFixture.h"

namespace {

using Zolta::VFXManager;
using Zolta::VFXType;

class VFXManagerTest : public Test::EngineFixture {
 protected:
  void SetUp() override {
    LoadScene(R"({"scene": "Fx", "objects": [
      {"name": "Explosion", "active": false, "components": [{"type": "Engine.ParticleSystem", "startLifetime": 0.5, "duration": 0.1,
        "burstCount": 10, "stopAction": "Disable"}]},
      {"name": "Effects", "components": [{"type": "Zolta.VFXManager",
        "vfxEntries": [{"type": "BigExplosion", "effectObject": "/Explosion"}]}]}]})");
  }
  Engine::GameObject& Explosion() { return *Find("/Explosion"); }
};

TEST_F(VFXManagerTest, PlayMovesTheEffectAboveAndAheadAndSwitchesItOnUntilItsParticlesAreDone) {
  VFXManager::Instance->PlayVFX(VFXType::BigExplosion, {1, 0, 10});
  EXPECT_TRUE(Explosion().ActiveSelf());
  // The effect stands 1 above and 2 ahead of the requested point (1, 0, 10).
  EXPECT_EQ(Explosion().transform().Position(), Engine::Vector3(1, 1, 12));
  // The system emits for 0.1 s and its particles live 0.5 s, so all is over after about 0.6 s and
  // the Disable stop action switches the object off.
  Advance(1.0);
  EXPECT_FALSE(Explosion().ActiveSelf());
}

TEST_F(VFXManagerTest, ASecondRequestWhilePlayingOnlyMovesTheEffect) {
  VFXManager::Instance->PlayVFX(VFXType::BigExplosion, {0, 0, 0});
  // Late enough for the emission to be over, early enough for the burst to be alive, so a restart
  // would show in the count.
  Advance(0.3);
  auto& particles = *Explosion().GetComponent<Engine::ParticleSystem>();
  int alive = particles.ParticleCount();
  ASSERT_GT(alive, 0);
  VFXManager::Instance->PlayVFX(VFXType::BigExplosion, {0, 0, 50});
  EXPECT_EQ(particles.ParticleCount(), alive);
  EXPECT_FLOAT_EQ(Explosion().transform().Position().z, 52);
}

TEST_F(VFXManagerTest, UnknownTypesWarnAndShowNothing) {
  VFXManager::Instance->PlayVFX(VFXType::None, {0, 0, 0});
  EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "VFX type: None not found!"));
  EXPECT_FALSE(Explosion().ActiveSelf());
}

TEST_F(VFXManagerTest, WorldSetupWarmsUpCopiesThatAreGoneASecondLater) {
  size_t before = runtime->ActiveScene().roots.size();
  Zolta::GameManager::OnSetupWorld.Raise();
  // The copies are counted as root objects of the scene.
  EXPECT_EQ(runtime->ActiveScene().roots.size(), before + VFXManager::WarmUpCopies);
  Advance(1.1);
  EXPECT_EQ(runtime->ActiveScene().roots.size(), before);
}

}  // namespace
